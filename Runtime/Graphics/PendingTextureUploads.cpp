#include "Runtime/Graphics/PendingTextureUploads.h"

namespace
{
PendingTextureUploads* gPendingTextureUploads = nullptr;
}

void CreatePendingTextureUploads()
{
    if (gPendingTextureUploads == nullptr)
        gPendingTextureUploads = new PendingTextureUploads();
}

void DestroyPendingTextureUploads()
{
    delete gPendingTextureUploads;
    gPendingTextureUploads = nullptr;
}

PendingTextureUploads* GetPendingTextureUploadsIfExist() { return gPendingTextureUploads; }
