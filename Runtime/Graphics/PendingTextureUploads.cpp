#include "Runtime/Graphics/PendingTextureUploads.h"

#include "Runtime/Base/ManagerSlot.h"

namespace
{
ManagerSlot<PendingTextureUploads> gPendingTextureUploads;
}

void CreatePendingTextureUploads()
{
    if (!gPendingTextureUploads.Exists())
        gPendingTextureUploads.Create();
}

void DestroyPendingTextureUploads()
{
    gPendingTextureUploads.Destroy();
}

PendingTextureUploads* GetPendingTextureUploadsIfExist() { return gPendingTextureUploads.GetIfExists(); }
