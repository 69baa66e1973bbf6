/*
 * Holds the scene's lightmap list and, beside it, a parallel cache of device texture IDs.
 * SetLightmaps and AppendLightmaps rebuild the cache as they change the list, whereas reading
 * stored data fills the list alone, so AwakeFromLoad must follow before the cache is used. The
 * probe reference stays a bare instance ID that is resolved and type-checked on each request.
 */
#include "Runtime/Graphics/Lightmaps/LightmapSettings.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"

#include <algorithm>

LightmapSettings::LightmapSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

void LightmapSettings::RegisterClass() { RegisterObjectClass<LightmapSettings>("LightmapSettings", false); }

void LightmapSettings::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void LightmapSettings::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void LightmapSettings::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void LightmapSettings::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void LightmapSettings::AwakeFromLoad(AwakeFromLoadMode) { UpdateTextureIDCache(); }

namespace
{
TextureID TextureIDOf(const PPtr<Texture2D>& reference)
{
    // The conversion resolves the reference; a null result becomes ID 0, so the lightmap keeps its
    // cache entry.
    const Texture2D* texture = reference;
    return texture != nullptr ? texture->GetTextureID() : TextureID(0);
}
} // namespace

void LightmapSettings::UpdateTextureIDCache()
{
    // Rebuilding the whole cache keeps entry i matched to m_Lightmaps[i]. The IDs are copies, so a
    // texture that gets another ID later needs a further call.
    m_TextureIDs.assign(m_Lightmaps.size(), TextureIDs{});
    for (size_t i = 0; i < m_Lightmaps.size(); ++i)
        m_TextureIDs[i] = {TextureIDOf(m_Lightmaps[i].m_Lightmap), TextureIDOf(m_Lightmaps[i].m_IndirectLightmap),
                           TextureIDOf(m_Lightmaps[i].m_ThirdLightmap)};
}

void LightmapSettings::SetLightmaps(const std::vector<LightmapData>& lightmaps)
{
    m_Lightmaps = lightmaps;
    UpdateTextureIDCache();
}

void LightmapSettings::AppendLightmaps(const std::vector<LightmapData>& lightmaps)
{
    const int count = int(m_Lightmaps.size());
    int n = int(lightmaps.size());
    if (count + n > kMaxLightmaps)
    {
        // Neither loading nor SetLightmaps applies the limit, so count may already be above it;
        // the surplus is then 0 and not negative. With 250 present and 10 offered, allowed is 4
        // and the first four are kept.
        const int allowed = count < kMaxLightmaps ? kMaxLightmaps - count : 0;
        ErrorString(Format("Can't append %i lightmaps, since that would exceed the %i lightmaps limit. Appending only "
                           "%i lightmaps. Objects that use lightmaps past that limit won't get proper lightmaps.",
                           n, kMaxLightmaps, allowed));
        n = allowed;
    }
    if (n <= 0)
        return;
    m_Lightmaps.insert(m_Lightmaps.end(), lightmaps.begin(), lightmaps.begin() + n);
    UpdateTextureIDCache();
}

Object* LightmapSettings::GetLightProbes() const
{
    if (m_LightProbes.instanceID == 0)
        return nullptr;
    // The ID may name an object of another class, so the class is checked before it is handed out.
    Object* object = PPtr<Object>(m_LightProbes.instanceID);
    return object != nullptr && object->IsDerivedFrom(kLightProbesClassID) ? object : nullptr;
}

LightmapSettings& GetLightmapSettings()
{
    return static_cast<LightmapSettings&>(GetManagerFromContext(ManagerContext::kLightmapSettings));
}

LightmapSettings* TryGetLightmapSettings()
{
    return static_cast<LightmapSettings*>(GetManagerPtrFromContext(ManagerContext::kLightmapSettings));
}

const char* GetLightmapsModeName(int mode)
{
    switch (mode)
    {
    case kSingleLightmapsMode: return "Single Lightmaps";
    case kDualLightmapsMode: return "Dual Lightmaps";
    case kDirectionalLightmapsMode: return "Directional Lightmaps";
    case kRNMMode: return "RNM";
    // The stored mode is a plain int that is not range-checked, so other values can arrive here.
    default: return "Unknown";
    }
}
