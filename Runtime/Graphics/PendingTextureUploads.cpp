#include "Runtime/Graphics/PendingTextureUploads.h"

#include "Runtime/Base/Assert.h"

namespace
{
PendingTextureUploads* gPendingTextureUploads = nullptr;
}

void CreatePendingTextureUploads()
{
    RUVOV_ASSERT(gPendingTextureUploads == nullptr); // one start per cleanup
    if (gPendingTextureUploads == nullptr)
        gPendingTextureUploads = new PendingTextureUploads();
}

void DestroyPendingTextureUploads()
{
    delete gPendingTextureUploads;
    gPendingTextureUploads = nullptr;
}

PendingTextureUploads* GetPendingTextureUploadsIfExist() { return gPendingTextureUploads; }
