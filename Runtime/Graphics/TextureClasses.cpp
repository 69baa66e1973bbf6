#include "Runtime/Graphics/TextureClasses.h"

#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/PendingTextureUploads.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/RenderTextureList.h"
#include "Runtime/Graphics/SparseTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Graphics/TextureRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
// After a context loss the device reloads every texture, and releases the
// render textures, which are made again when next used.
bool ReloadTextures()
{
    Texture::ReloadAll(true, true, false);
    return true;
}

bool ReleaseRenderTextures()
{
    RenderTexture::ReleaseAll();
    return true;
}

void StartTextures()
{
    CreateTextureRegistry();
    CreatePendingTextureUploads();
    SetDeviceResourceReloadStep(kReloadTextures, &ReloadTextures);
    SetDeviceResourceReloadStep(kReloadRenderTextures, &ReleaseRenderTextures);
}

void StopTextures()
{
    SetDeviceResourceReloadStep(kReloadTextures, nullptr);
    SetDeviceResourceReloadStep(kReloadRenderTextures, nullptr);
    // The next start reads a fresh process's limits until its quality
    // settings apply their own.
    Texture::SetMasterTextureLimit(0, false);
    Texture::SetAnisoLimit(kAnisoEnable, false);
    DestroyPendingTextureUploads();
    DestroyTextureRegistry();
}
} // namespace

ClassImplementation GetRenderTextureClassImplementation()
{
    return MakeClassImplementation<RenderTexture>(&CreateRenderTextureList, nullptr, &DestroyRenderTextureList);
}

std::vector<ClassImplementation> GetTextureClassImplementations()
{
    return {MakeClassImplementation<Texture2D>(&StartTextures, nullptr, &StopTextures),
            GetRenderTextureClassImplementation(),
            MakeClassImplementation<Texture3D>(), MakeClassImplementation<SparseTexture>(),
            MakeClassImplementation<Cubemap>()};
}
