/*
 * Moves a procedural texture between a one-pixel placeholder, baked pixels from storage and pixels
 * rendered by the kit. An upload sends the pixels, marks the texture as on the device and then
 * records the new state. Baked and generated uploads also record size, mip count and format; a
 * later output is compared with these to choose between replacing the pixels and creating the
 * device texture again. A clone made for another material starts with the placeholder and takes
 * over the source's slots in that material at its first generated output.
 */
#include "Runtime/Substance/ProceduralTexture.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/TextureRegistry.h"
#include "Runtime/Image/ImageSizes.h"
#include "Runtime/PersistentManager/PersistentManager.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/SubstanceSystem.h"

#include <algorithm>

namespace
{
constexpr int kLargestBakedSide = 16384;
constexpr std::uint32_t kRecreateDeviceTexture = 1;
constexpr std::uint32_t kReplaceDevicePixels = 0;

bool IsThirtyTwoBitFormat(int format) { return format == kTexFormatRGBA32 || format == kTexFormatARGB32; }

// The bytes the parameters describe, or -1 when they describe no image.
long long BakedChainBytes(const TextureParameters& p)
{
    // The sides are checked first because the mip count is derived from them, and the format
    // before any size is computed from it. A 256 by 256 image with 10 levels is refused, as its
    // full chain has 9.
    if (p.width <= 0 || p.height <= 0 || p.width > kLargestBakedSide || p.height > kLargestBakedSide)
        return -1;
    if (p.mipLevels < 1 || p.mipLevels > CalculateMipMapCount3D(p.width, p.height, 1))
        return -1;
    if (p.textureFormat <= 0 || p.textureFormat >= kTexFormatCount || CalculateImageSize(1, 1, p.textureFormat) <= 0)
        return -1;
    return CalculateMipChainSize(p.width, p.height, p.textureFormat, p.mipLevels);
}
} // namespace

TextureFormat OutputFormatToTextureFormat(int format)
{
    switch (format)
    {
    case 0: return kTexFormatPVRTC_RGBA4;
    case 2: return kTexFormatPVRTC_RGB4;
    default: return kTexFormatRGBA32;
    }
}

ProceduralTexture::ProceduralTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

ProceduralTexture::~ProceduralTexture()
{
    // The owner pointer may never have been filled in, so it is looked up before the system is
    // asked to drop the texture's owner.
    if (m_OwnerMaterial == nullptr && !m_SubstanceMaterial.IsNull())
    {
        // Only an object already in memory may own the texture: nothing is loaded here.
        if (InstanceIDToObjectMap* table = GetInstanceIDToObjectMap())
        {
            auto it = table->find(m_SubstanceMaterial.GetInstanceID());
            if (it != table->end() && it->second.object != nullptr &&
                IsDerivedFromClassID(it->second.classID, ProceduralMaterial::kClassID))
                m_OwnerMaterial = static_cast<ProceduralMaterial*>(it->second.object);
        }
    }
    if (SubstanceSystem* system = GetSubstanceSystem())
    {
        ObjectCreationReleased released;
        system->RemoveTextureOwner(*this);
    }
    // The class is named because a virtual call in a destructor does not reach a derived class;
    // this way the code says so.
    ProceduralTexture::UnloadFromGfxDevice(false);
}

void ProceduralTexture::RegisterClass() { RegisterObjectClass<ProceduralTexture>("ProceduralTexture", false); }

void ProceduralTexture::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void ProceduralTexture::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void ProceduralTexture::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void ProceduralTexture::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void ProceduralTexture::AwakeFromLoadThreaded()
{
    // Woken again on the main thread after the loading thread: the format it
    // already holds is not written again while the generation worker reads it.
    if (const TextureFormat format = OutputFormatToTextureFormat(m_Format); m_TextureFormat != format)
        m_TextureFormat = format;
    // A second run changes nothing more: 3 becomes 4 the first time, and 4 is left alone.
    if (m_UsageMode == 3)
        m_UsageMode = 4;
}

void ProceduralTexture::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // The converted pointer is thrown away; the line is there only to resolve the reference, and
    // it is skipped after a threaded load.
    if ((mode & kDidLoadThreaded) == 0)
        (void)static_cast<ProceduralMaterial*>(m_SubstanceMaterial);
    if (m_BakedParameters.width != 0 && !m_BakedData.empty())
    {
        // Generated pixels already on the device are not replaced by baked ones; only an empty
        // texture or a placeholder gives way.
        if (m_UploadState == kUploadedNothing || m_UploadState == kUploadedPlaceholder)
            UploadBakedData();
    }
    else if (m_UploadState == kUploadedNothing)
        UploadPlaceholder();
    AwakeFromLoadThreaded();
}

// UploadPlaceholder leaves the recorded size alone, so the single pixel is reported here and in
// the two getters below instead of being stored.
int ProceduralTexture::GetDataWidth() const { return m_UploadState == kUploadedPlaceholder ? 1 : m_UploadedWidth; }
int ProceduralTexture::GetDataHeight() const { return m_UploadState == kUploadedPlaceholder ? 1 : m_UploadedHeight; }
int ProceduralTexture::CountMipmaps() const { return m_UploadState == kUploadedPlaceholder ? 1 : m_UploadedMipCount; }

void ProceduralTexture::MarkOnDevice()
{
    RegisterTextureID(m_TexID, this);
    // UnloadFromGfxDevice does nothing without this flag, so each upload has to set it for its
    // device texture to be deleted later.
    m_UploadFlags |= kUploadFlagOnDevice;
}

void ProceduralTexture::UploadPlaceholder()
{
    // Unloading resets the state to nothing, so the new state must be set after it, as in the
    // other uploads.
    ProceduralTexture::UnloadFromGfxDevice(false);
    static const std::uint8_t kPixel[4] = {0xFF, 0x00, 0x00, 0xFF};
    if (GfxDevice* device = GetUncheckedRealGfxDevice())
        device->UploadTexture2D(m_TexID, 2, kPixel, 4, 1, 1, kTexFormatARGB32, 1, kRecreateDeviceTexture, 0, m_UsageMode, 0);
    MarkOnDevice();
    m_UploadState = kUploadedPlaceholder;
    m_TextureSettings.Apply(m_TexID, 2, false, 0);
}

void ProceduralTexture::UploadBakedData()
{
    // Stored pixels are outside input: a chain shorter than its parameters
    // would be read past its end, so the placeholder shows instead.
    TextureParameters sent = m_BakedParameters;
    const long long chain = BakedChainBytes(m_BakedParameters);
    // Baked data may hold only the first level, as copies made by UploadSubstanceOutput do. The
    // full parameters are still checked, but one level is sent: 256 by 256 at four bytes a pixel
    // needs 262144 bytes, against 349524 for all 9 levels.
    if (m_BakedDataIsFirstLevel && chain >= 0)
        sent.mipLevels = 1;
    const long long needed = m_BakedDataIsFirstLevel && chain >= 0
                                 ? CalculateImageSize(sent.width, sent.height, sent.textureFormat)
                                 : chain;
    if (needed < 0 || (long long)m_BakedData.size() < needed)
    {
        ErrorString(std::string("Procedural texture '") + GetName() +
                        "' has baked pixels that do not fill the size, format and mipmaps they give; they are not uploaded",
                    GetInstanceID());
        // Dropping the pixels keeps AwakeFromLoad from trying them again. A placeholder that is
        // already showing is left in place.
        m_BakedData.clear();
        if (m_UploadState != kUploadedPlaceholder)
            UploadPlaceholder();
        return;
    }
    ProceduralTexture::UnloadFromGfxDevice(false);
    const int colorSpace = GetActiveTextureColorSpace();
    if (GfxDevice* device = GetUncheckedRealGfxDevice())
        device->UploadTexture2D(m_TexID, 2, m_BakedData.data(), int(needed), sent.width, sent.height, sent.textureFormat,
                                sent.mipLevels, kRecreateDeviceTexture, 0, m_UsageMode, colorSpace);
    MarkOnDevice();
    m_UploadState = kUploadedBakedData;
    m_TextureSettings.Apply(m_TexID, 2, sent.mipLevels != 1, colorSpace);
    m_UploadedWidth = sent.width;
    m_UploadedHeight = sent.height;
    m_UploadedMipCount = sent.mipLevels;
    m_UploadedFormat = sent.textureFormat;
    // Once sent, the pixels are dropped, so a later UploadToGfxDevice finds none and reloads the
    // object from disk.
    m_BakedData.clear();
}

// The result's buffer is read but not freed here, so it stays with the caller. It must hold the
// whole mip chain in this texture's format, which DecodeOutputCacheHeader checks for restored
// outputs.
void ProceduralTexture::UploadSubstanceOutput(SubstanceTextureResult& result)
{
    int mips = result.mipmaps;
    if (mips == 0)
    {
        mips = CalculateMipMapCount3D(result.width, result.height, 1);
        // The resolved count is written back, so the caller's record no longer holds 0.
        result.mipmaps = std::uint8_t(mips);
    }
    const int format = m_TextureFormat;
    std::uint32_t uploadFlags = kReplaceDevicePixels;
    // Pixels can be replaced in place only when size, mip count and format all match the last
    // upload. Going from 256 by 256 to 512 by 512 deletes the device texture and creates it again.
    if (result.width != m_UploadedWidth || result.height != m_UploadedHeight || mips != m_UploadedMipCount ||
        format != m_UploadedFormat)
    {
        ProceduralTexture::UnloadFromGfxDevice(false);
        uploadFlags = kRecreateDeviceTexture;
    }
    const int colorSpace = GetActiveTextureColorSpace();
    const int bytes = CalculateMipChainSize(result.width, result.height, format, mips);
    // At least one level is kept whatever the global limit: with 3 levels and a limit of 5, 2 are
    // skipped.
    const int skip = std::min(GetMasterTextureLimit(), mips - 1);
    if (GfxDevice* device = GetUncheckedRealGfxDevice())
        device->UploadTexture2D(m_TexID, 2, static_cast<const std::uint8_t*>(result.buffer), bytes, result.width,
                                result.height, format, mips, uploadFlags, skip, m_UsageMode, colorSpace);
    MarkOnDevice();
    m_UploadedWidth = result.width;
    m_UploadedHeight = result.height;
    m_UploadedMipCount = mips;
    m_UploadedFormat = format;
    // The copy holds the first level only, while its parameters give the full mip count;
    // m_BakedDataIsFirstLevel tells UploadBakedData about the difference. The size is four bytes a
    // pixel, which is why other formats are left out.
    if (m_OwnerMaterial != nullptr && (m_OwnerMaterial->GetFlags() & ProceduralMaterial::kFlagKeepOutputCopies) != 0 &&
        IsThirtyTwoBitFormat(format))
    {
        const auto* pixels = static_cast<const std::uint8_t*>(result.buffer);
        m_BakedData.assign(pixels, pixels + std::size_t(result.width) * result.height * 4);
        m_BakedParameters = TextureParameters{result.width, result.height, mips, format};
        m_BakedDataIsFirstLevel = true;
    }
    // A clone takes over its material's slots only now, when it has pixels of its own to show.
    if ((m_UploadFlags & kUploadFlagRebindMaterial) != 0)
        RebindMaterialProperties();
    m_TextureSettings.Apply(m_TexID, 2, mips != 1, colorSpace);
    m_UploadState = kUploadedGenerated;
}

void ProceduralTexture::RebindMaterialProperties()
{
    if (m_OwnerMaterial != nullptr)
    {
        // The names are collected first because SetTexture works on the same material and could
        // change the table being walked. A slot matches when it still shows the texture the clone
        // was made from.
        std::vector<FastPropertyName> bound;
        for (const auto& entry : m_OwnerMaterial->GetOrBuildProperties().GetTexEnvs())
            if (entry.second.texEnv != nullptr && entry.second.texEnv->GetAssignedTextureID() == m_SourceTextureID)
                bound.push_back(entry.first);
        for (FastPropertyName name : bound)
            m_OwnerMaterial->SetTexture(name, this);
    }
    // The flag is cleared even without an owner, so the rebinding is tried once.
    m_UploadFlags &= ~unsigned(kUploadFlagRebindMaterial);
}

void ProceduralTexture::UnloadFromGfxDevice(bool)
{
    // A second call finds the flag cleared and does not delete the texture twice. The recorded
    // size and format are left as they were; ResetUploadedFormat clears those.
    if ((m_UploadFlags & kUploadFlagOnDevice) == 0)
        return;
    if (GfxDevice* device = GetUncheckedRealGfxDevice())
        device->DeleteTexture(m_TexID);
    m_UploadFlags &= ~unsigned(kUploadFlagOnDevice);
    m_UploadState = kUploadedNothing;
}

void ProceduralTexture::UploadToGfxDevice()
{
    // A width of 0 means that no baked image was ever described, so there is nothing to send or
    // reload.
    if (m_BakedParameters.width == 0)
        return;
    if (!m_BakedData.empty())
        UploadBakedData();
    else if (PersistentManager* manager = GetPersistentManager())
        manager->ReloadFromDisk(*this);
}

void ProceduralTexture::SetOwnerMaterial(ProceduralMaterial* material)
{
    // The first owner stays; later calls have no effect.
    if (m_OwnerMaterial == nullptr)
        m_OwnerMaterial = material;
}

void ProceduralTexture::SetBakedData(std::vector<std::uint8_t> data, const TextureParameters& parameters)
{
    m_BakedData = std::move(data);
    m_BakedParameters = parameters;
    // Data given here has to hold every level its parameters name. Nothing is sent yet: the next
    // UploadToGfxDevice or AwakeFromLoad checks and uploads it.
    m_BakedDataIsFirstLevel = false;
}

void ProceduralTexture::ResetUploadedFormat()
{
    // No output has these values, so the next UploadSubstanceOutput is sure to create the device
    // texture again. A width of 0 also makes PushOutputs request the texture.
    m_UploadedWidth = 0;
    m_UploadedHeight = 0;
    m_UploadedMipCount = 0;
    m_UploadedFormat = kTexFormatCount;
}

ProceduralTexture* ProceduralTexture::CloneForMaterial(const ProceduralTexture& source, ProceduralMaterial* material)
{
    // Creation also wakes the object, so the clone already shows a placeholder when the fields are
    // copied. Baked pixels and the uploaded size are not copied, and the clone gets its content
    // from its own material's render.
    ProceduralTexture* copy = CreateProceduralTextureFromCode(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    if (copy == nullptr)
        return nullptr;
    copy->m_SubstanceMaterial = PPtr<ProceduralMaterial>(material);
    copy->m_OwnerMaterial = material;
    copy->m_SubstanceTextureUID = source.m_SubstanceTextureUID;
    copy->m_Type = source.m_Type;
    copy->m_AlphaSource = source.m_AlphaSource;
    copy->m_AlphaSourceUID = source.m_AlphaSourceUID;
    copy->m_AlphaSourceIsGrayscale = source.m_AlphaSourceIsGrayscale;
    copy->m_Mipmaps = source.m_Mipmaps;
    copy->m_Format = source.m_Format;
    copy->m_TextureFormat = source.m_TextureFormat;
    // RebindMaterialProperties compares the material's slots with this ID to find those that still
    // show the source.
    copy->m_SourceTextureID = source.GetTextureID();
    copy->SetName(source.GetName());
    copy->m_UploadFlags |= kUploadFlagRebindMaterial;
    copy->SetUsageMode(source.m_UsageMode);
    copy->SetStoredColorSpace(source.m_ColorSpace);
    return copy;
}

ProceduralTexture* CreateProceduralTextureFromCode(AwakeFromLoadMode mode, MemoryLabel label)
{
    auto* texture = static_cast<ProceduralTexture*>(Object::Produce(ProceduralTexture::kClassID, 0, label, kCreateObjectDefault));
    if (texture == nullptr)
        return nullptr;
    // Fields get their default values before waking, because AwakeFromLoad decides from them what
    // to upload.
    texture->Reset();
    texture->AwakeFromLoad(mode);
    return texture;
}
