/*
 * Holds what texture kinds have in common: the device texture ID, the sampler settings, and the
 * global mip and anisotropy limits. Setters for sampler values store a change and push the whole
 * settings block to the device through ApplySettings. Changing the master limit or reloading walks
 * the loaded textures, unloads and uploads them as asked, then calls the registered follow-ups.
 */
#include "Runtime/Graphics/Texture.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/TextureRegistry.h"
#include "Runtime/Interfaces/ColorSpace.h"

#include <vector>

namespace
{
int gMasterTextureLimit = 0;
int gAnisoMode = kAnisoEnable;
constexpr int kForcedMinAniso = 9;
constexpr int kMaxAniso = 16;
Texture::ReloadFollowUp gReloadFollowUps[Texture::kReloadFollowUpSlotCount] = {};

// Empty slots are skipped; the others run in slot order.
void RunReloadFollowUps(bool unload, bool load)
{
    for (Texture::ReloadFollowUp followUp : gReloadFollowUps)
        if (followUp != nullptr)
            followUp(unload, load);
}

// Collects into a separate list and leaves out objects of the procedural class ID, so the reload
// loops pass them by.
std::vector<Texture*> LoadedTextures(bool sorted)
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(Texture::kClassID, &objects, sorted);
    std::vector<Texture*> textures;
    textures.reserve(objects.size());
    for (Object* object : objects)
        if (object->GetClassID() != Texture::kProceduralTextureClassID)
            textures.push_back(static_cast<Texture*>(object));
    return textures;
}
} // namespace

Texture::Texture(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    // Without a device no ID is created, and the texture object exists all the same.
    if (GfxDevice* device = GetUncheckedRealGfxDevice())
        m_TexID = device->CreateTextureID();
}

Texture::~Texture() { Texture::MainThreadCleanup(); }

bool Texture::MainThreadCleanup()
{
    if (m_TexID != 0)
    {
        // The entry goes before the ID is freed, so a reused ID cannot find this texture. Setting
        // it to 0 lets the destructor's later call skip this block.
        UnregisterTextureID(m_TexID);
        if (GfxDevice* device = GetUncheckedRealGfxDevice())
            device->FreeTextureID(m_TexID);
        m_TexID = 0;
    }
    ClearTexEnvUsers();
    return true;
}

void Texture::Reset()
{
    Super::Reset();
    m_UsageMode = 0;
    m_ColorSpace = 0;
}

int Texture::GetActiveTextureColorSpace() const
{
    // The stored colour space counts only in linear mode; otherwise 0 reaches the device.
    return GetActiveColorSpace() == kLinearColorSpace ? m_ColorSpace : 0;
}

void Texture::ApplySettings()
{
    m_TextureSettings.Apply(m_TexID, GetDimension(), HasMipMap(), GetActiveTextureColorSpace());
    NotifyMipBiasChanged();
}

void Texture::SetFilterMode(int mode)
{
    if (m_TextureSettings.m_FilterMode == mode)
        return;
    m_TextureSettings.m_FilterMode = mode;
    ApplySettings();
}

void Texture::SetWrapMode(int mode)
{
    if (m_TextureSettings.m_WrapMode == mode)
        return;
    m_TextureSettings.m_WrapMode = mode;
    ApplySettings();
}

void Texture::SetMipBias(float bias)
{
    if (m_TextureSettings.m_MipBias == bias)
        return;
    m_TextureSettings.m_MipBias = bias;
    ApplySettings();
}

void Texture::SetAnisoLevel(int level)
{
    if (m_TextureSettings.m_Aniso == level)
        return;
    m_TextureSettings.m_Aniso = level;
    ApplySettings();
}

void Texture::SetUsageMode(int mode)
{
    if (m_UsageMode == mode)
        return;
    m_UsageMode = mode;
    ApplySettings();
}

void Texture::SetStoredColorSpace(int colorSpace)
{
    if (m_ColorSpace == colorSpace)
        return;
    m_ColorSpace = colorSpace;
    ApplySettings();
}

void Texture::SetUVScale(float x, float y)
{
    // Unlike the setters above, this notifies on each call, changed or not.
    m_UVScaleX = x;
    m_UVScaleY = y;
    NotifyUVScaleChanged();
}

int Texture::GetMasterTextureLimit() { return gMasterTextureLimit; }

void Texture::SetMasterTextureLimit(int limit, bool reloadTextures)
{
    if (limit == gMasterTextureLimit)
        return;
    // Stored before the reload so the uploads below can use the new limit.
    gMasterTextureLimit = limit;
    if (!reloadTextures)
        return;
    for (Texture* texture : LoadedTextures(false))
    {
        texture->UnloadFromGfxDevice(false);
        texture->UploadToGfxDevice();
    }
    RunReloadFollowUps(true, true);
}

int Texture::GetAnisoMode() { return gAnisoMode; }

void Texture::SetAnisoLimit(int mode, bool forceUpdate)
{
    if (mode == gAnisoMode && !forceUpdate)
        return;
    gAnisoMode = mode;
    if (mode == kAnisoDisable)
        GLTextureSettings::SetGlobalAnisoLimits(1, 1);
    else if (mode == kAnisoForceEnable)
        GLTextureSettings::SetGlobalAnisoLimits(kForcedMinAniso, kMaxAniso);
    else
        GLTextureSettings::SetGlobalAnisoLimits(1, kMaxAniso);

    // The limits are set before settings are applied again, since the applied anisotropy depends
    // on them. This loop also reaches procedural textures, which LoadedTextures leaves out.
    std::vector<Object*> objects;
    Object::FindObjectsOfType(kClassID, &objects, false);
    for (Object* object : objects)
        static_cast<Texture*>(object)->ApplySettings();
}

void Texture::ReloadAll(bool unload, bool load, bool forceUnloadAll)
{
    // unload and load work independently, so a caller can drop device textures in one call and
    // upload them in another.
    for (Texture* texture : LoadedTextures(true))
    {
        if (unload)
        {
            texture->UnloadFromGfxDevice(forceUnloadAll);
            texture->ClearTexEnvUsers();
        }
        if (load)
            texture->UploadToGfxDevice();
    }
    RunReloadFollowUps(unload, load);
}

// The slot indexes the array directly and must lie below kReloadFollowUpSlotCount; null empties
// it.
void Texture::SetReloadFollowUp(ReloadFollowUpSlot slot, ReloadFollowUp followUp) { gReloadFollowUps[slot] = followUp; }

void Texture::RegisterClass() { RegisterObjectClass<Texture>("Texture", true); }
