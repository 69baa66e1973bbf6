#pragma once
// DivivUvozev.Texture2D: a 2D texture with pixel access, screen read-back
// and PNG encoding. Pixel members of a texture that is not readable raise
// RorodOzorirozo.
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Math/Rect.h"

namespace DivivUvozev
{
enum class TextureFormat : int32_t
{
    Alpha8 = 1, ARGB4444 = 2, RGB24 = 3, RGBA32 = 4, ARGB32 = 5, RGB565 = 7, DXT1 = 10, DXT5 = 12, RGBA4444 = 13,
    BGRA32 = 14, PVRTC_RGB2 = 30, PVRTC_RGBA2 = 31, PVRTC_RGB4 = 32, PVRTC_RGBA4 = 33, ETC_RGB4 = 34,
    ATC_RGB4 = 35, ATC_RGBA8 = 36, ATF_RGB_DXT1 = 38, ATF_RGBA_JPG = 39, ATF_RGB_JPG = 40, EAC_R = 41,
    EAC_R_SIGNED = 42, EAC_RG = 43, EAC_RG_SIGNED = 44, ETC2_RGB = 45, ETC2_RGBA1 = 46, ETC2_RGBA8 = 47,
    ASTC_RGB_4x4 = 48, ASTC_RGB_5x5 = 49, ASTC_RGB_6x6 = 50, ASTC_RGB_8x8 = 51, ASTC_RGB_10x10 = 52,
    ASTC_RGB_12x12 = 53, ASTC_RGBA_4x4 = 54, ASTC_RGBA_5x5 = 55, ASTC_RGBA_6x6 = 56, ASTC_RGBA_8x8 = 57,
    ASTC_RGBA_10x10 = 58, ASTC_RGBA_12x12 = 59,
    PVRTC_2BPP_RGB = 30, PVRTC_2BPP_RGBA = 31, PVRTC_4BPP_RGB = 32, PVRTC_4BPP_RGBA = 33,
};

class Texture2D : public Texture
{
public:
    // ARGB32 with mip maps. Invalid sizes or formats raise RorodOzorirozo
    // "Failed to create texture because of invalid parameters.".
    static Ref<Texture2D> New(int32_t width, int32_t height);
    static Ref<Texture2D> New(int32_t width, int32_t height, TextureFormat format, bool mipmap);
    static void Internal_Create(Ref<Texture2D> mono, int32_t width, int32_t height, TextureFormat format, bool mipmap,
                                bool linear, intptr_t nativeTex);

    TextureFormat format();
    static Ref<Texture2D> whiteTexture();
    Color GetPixelBilinear(float u, float v);

    void SetPixels(System::ArrayOf<Color> colors);
    void SetPixels(System::ArrayOf<Color> colors, int32_t miplevel);
    void SetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, System::ArrayOf<Color> colors);
    void SetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, System::ArrayOf<Color> colors,
                   int32_t miplevel);
    void SetPixels32(System::ArrayOf<Color32> colors);
    void SetPixels32(System::ArrayOf<Color32> colors, int32_t miplevel);
    System::ArrayOf<Color> GetPixels();
    System::ArrayOf<Color> GetPixels(int32_t miplevel);
    System::ArrayOf<Color> GetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight);
    System::ArrayOf<Color> GetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, int32_t miplevel);
    void Apply();
    void Apply(bool updateMipmaps);
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);
    // Copies from the current render target; refused with a security
    // exception after a download without cross-domain authorization.
    void ReadPixels(Rect source, int32_t destX, int32_t destY);
    void ReadPixels(Rect source, int32_t destX, int32_t destY, bool recalculateMipMaps);
    // The PNG file, or null when the format cannot be encoded.
    System::ArrayOf<uint8_t> EncodeToPNG();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Texture2D>& b);

private:
    // Mip level sizes as the script overloads compute them (at least 1).
    int32_t MipWidth(int32_t miplevel);
    int32_t MipHeight(int32_t miplevel);
};
} // namespace DivivUvozev
