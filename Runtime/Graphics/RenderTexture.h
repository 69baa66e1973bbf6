#pragma once
// A texture the device renders into. It holds no pixels: its contents live
// in device surfaces (colour, a resolve surface when multisampled, depth)
// that Create makes after the capability checks. Also owns binding the
// current render target (SetActive).
#include "Runtime/Graphics/Texture.h"

struct RenderSurfaceBase;

enum RenderTextureFormat
{
    kRTFormatARGB32 = 0,
    kRTFormatDepth = 1,
    kRTFormatARGBHalf = 2,
    kRTFormatShadowMap = 3,
    kRTFormatRGB565 = 4,
    kRTFormatDefault = 7,
    kRTFormatDefaultHDR = 9,
    kRTFormatRGHalf = 13,
    kRTFormatRHalf = 15,
    kRTFormatCount = 21,
};

enum DepthBufferFormat
{
    kDepthFormatNone = 0,
    kDepthFormat16 = 1,
    kDepthFormat24 = 2,
};

bool IsDepthRTFormat(int format);
bool IsHalfOrDepthRTFormat(int format);
// Colour bytes per pixel of the memory estimate (depth formats: 0 when the
// device samples them natively).
int GetRenderTextureColorBytes(int format);

class RenderTexture final : public Texture
{
public:
    using Super = Texture;
    static constexpr int kClassID = 84;

    RenderTexture(MemoryLabel label, ObjectCreationMode mode);
    ~RenderTexture() override;
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    int GetRuntimeMemorySize() const override;

    int GetDimension() const override { return m_Dimension; }
    bool ExtractImage(ImageReference&, int = 0) const override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override { return 1; }
    void ApplySettings() override;
    // Render textures are re-created by their users.
    void UnloadFromGfxDevice(bool) override {}
    void UploadToGfxDevice() override {}

    bool Create();
    // Reports releasing the active target, which becomes the back buffer.
    void Release();
    bool IsCreated() const { return m_ColorSurface != nullptr || m_DepthSurface != nullptr; }
    // Binds this texture to the named texture of the global property sheet
    // with an identity texture matrix; returns that texture environment.
    ZudadoDor::TexEnv* SetGlobalShaderProperty(FastPropertyName name);
    static void ReleaseAll();
    static bool IsEnabled();

    // Each refuses a created render texture with an error.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetDepthFormat(int format);
    void SetColorFormat(int format);
    void SetDimension(int dimension);
    void SetAntiAliasing(int samples);
    void SetMipMap(bool mipMap);
    void SetSRGBReadWrite(bool sRGB);
    void SetVolumeDepth(int depth) { m_VolumeDepth = depth; }
    void SetGenerateMips(bool generate) { m_GenerateMips = generate; }
    void SetDepthSurfaceOption(bool option) { m_DepthSurfaceOption = option; }

    int GetAntiAliasing() const { return m_AntiAliasing; }
    int GetColorFormat() const { return m_ColorFormat; }
    int GetDepthFormat() const { return m_DepthFormat; }
    bool GetSRGBReadWrite() const { return m_SRGB; }
    bool HasDepthTexture() const { return m_HasDepthTexture; }
    bool GetDepthSurfaceOption() const { return m_DepthSurfaceOption; }
    TextureID GetDepthTextureID() const { return m_DepthTexID; }
    RenderSurfaceBase* GetColorSurface() const { return m_ColorSurface; }
    RenderSurfaceBase* GetResolveSurface() const { return m_ResolveSurface; }
    RenderSurfaceBase* GetDepthSurface() const { return m_DepthSurface; }
    int GetRegisteredSize() const { return m_RegisteredSize; }

    // Bytes of every created render texture.
    static int64_t GetRenderTextureMemoryTotal();

    static RenderTexture* GetActive();
    // The render texture when it can be a target (created on demand), else null.
    static RenderTexture* EnsureCreated(RenderTexture* texture);
    // True when the target changed. Flags: bit 0 keep the viewport, bit 1
    // force the switch, bits 2-3 device flags.
    static bool SetActive(RenderTexture* texture, int mipLevel = 0, int cubeFace = -1, uint32_t flags = 0);
    static bool SetActiveSurfaces(int count, RenderSurfaceBase** colors, RenderSurfaceBase* depth,
                                  RenderTexture* texture, int mipLevel, int cubeFace, uint32_t flags);
    static void SetSRGBWriteForTarget(const RenderTexture* texture);
    // Null: the back buffer's surfaces.
    static void DiscardContents(RenderTexture* texture, bool color, bool depth);

    void DiscardContents();
    void GrabPixels(int x, int y, int width, int height);
    void ResolveAntiAliasedSurface();
    bool CorrectVerticalTexelSize(bool positive);
    void UpdateTexelSizeAndUVScale();

    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "RenderTexture"; }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    static void RegisterClass();

private:
    int GetMemoryEstimate() const;
    bool UsesMipMaps(int samples) const;
    bool FitSizeToDevice();
    void ReleaseSurfaces();
    bool RefuseWhenCreated(const char* message) const;

    int m_Width = 256;
    int m_Height = 256;
    int m_AntiAliasing = 1;
    int m_VolumeDepth = 1;
    int m_ColorFormat = kRTFormatARGB32;
    int m_DepthFormat = kDepthFormat24;
    int m_Dimension = kTexDim2D;
    bool m_MipMap = false;
    bool m_GenerateMips = true;
    bool m_SRGB = false;
    bool m_DepthSurfaceOption = false;
    TextureID m_DepthTexID = 0;
    RenderSurfaceBase* m_ColorSurface = nullptr;
    RenderSurfaceBase* m_ResolveSurface = nullptr;
    RenderSurfaceBase* m_DepthSurface = nullptr;
    int m_RegisteredSize = 0;
    bool m_HasDepthTexture = false;
};

template<class TransferFunction> void RenderTexture::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_AntiAliasing, "m_AntiAliasing");
    transfer.Transfer(m_DepthFormat, "m_DepthFormat");
    transfer.Transfer(m_ColorFormat, "m_ColorFormat");
    transfer.Transfer(m_MipMap, "m_MipMap");
    transfer.Transfer(m_GenerateMips, "m_GenerateMips");
    transfer.Transfer(m_SRGB, "m_SRGB");
    transfer.Align();
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
}
