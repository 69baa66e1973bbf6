/*
 * Keeps the upload queue in a single manager slot; creating it again keeps the existing queue, and
 * lookup never creates one.
 */
#include "Runtime/Graphics/PendingTextureUploads.h"

#include "Runtime/Base/ManagerSlot.h"

namespace
{
ManagerSlot<PendingTextureUploads> gPendingTextureUploads;
}

void CreatePendingTextureUploads()
{
    gPendingTextureUploads.GetOrCreate();
}

void DestroyPendingTextureUploads()
{
    gPendingTextureUploads.Destroy();
}

PendingTextureUploads* GetPendingTextureUploadsIfExist() { return gPendingTextureUploads.GetIfExists(); }
