/*
 * Creates the small textures that shaders and engine code fall back on, fills them on the CPU and
 * binds them to the device's builtin texture slots. InitializeBuiltinTextures builds the set once
 * into a process-wide state, registers the default-texture hook and then binds;
 * BindBuiltinTextures can be called again to fill the slots of another device. The getters read
 * the same state, so they have textures to give only between initialisation and
 * ForgetBuiltinTextures. Shared loops walk the texels, while small fill functions decide what each
 * one holds.
 */
#include "Runtime/Graphics/BuiltinTextures.h"

#include "Runtime/Core/Math/Rand.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/CreateTextureFromCode.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Graphics/LightAttenuation.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr int kAttenuationSize = 1024;
// The first twelve slots use consecutive vectors from here, 85 to 96. The last two slots lie
// outside that run and have constants of their own.
constexpr int kFirstTexelSizeVector = 85; // "white_TexelSize" .. "ruvov_LightmapThird_TexelSize"
constexpr int kDitherMaskTexelSizeVector = 99;
constexpr int kRandomRotationTexelSizeVector = 100;

struct BuiltinState
{
    bool initialized = false;
    Texture2D* bump = nullptr;
    Texture2D* white = nullptr;
    Texture2D* black = nullptr;
    Texture2D* randomRotation = nullptr;
    Texture2D* red = nullptr;
    Texture2D* gray = nullptr;
    Texture2D* grayRamp = nullptr;
    Texture2D* halo = nullptr;
    Texture2D* attenuation = nullptr;
    Texture2D* default2D = nullptr;
    PPtr<Texture3D> ditherMask;
    TextureID defaultIDs[kTexDimCount] = {};
    Rand random{0}; // seeded with 0 once per process
};

// A function-local static is built on first use, so other static initialisers may call in here
// without depending on link order.
BuiltinState& State()
{
    static BuiltinState state;
    return state;
}

// Clamps and rounds to the nearest step: 0.5 gives 128 and 1.0 gives 255. Negative values become
// 0, and so does NaN, because fmax returns its other argument.
uint8_t ToChannel(float c) { return c > 1.0f ? 255 : uint8_t(std::fmax(c, 0.0f) * 255.0f + 0.5f); }

void Store(uint8_t* p, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

// The colour sits in the template arguments, so that each instance has the plain fill signature
// and can be passed as a function pointer.
template<uint8_t R, uint8_t G, uint8_t B, uint8_t A> void Solid(Texture2D*, uint8_t* p, int, int, int, int)
{
    Store(p, R, G, B, A);
}

void RandomRotationPixel(Texture2D*, uint8_t* p, int, int, int, int)
{
    // Draws one number per texel, so the pattern depends on the fill order and on how far the
    // shared generator has advanced.
    const float angle = 2.0f * std::numbers::pi_v<float> * State().random.GetFloat();
    const float c = std::cos(angle), s = std::sin(angle);
    // Stores cos, -sin, sin, cos, the four entries of a 2 x 2 rotation, moved from -1..1 to 0..1.
    // Angle 0 gives 255, 128, 128, 255; a reader undoes the mapping with 2v - 1.
    Store(p, ToChannel(0.5f + 0.5f * c), ToChannel(0.5f - 0.5f * s), ToChannel(0.5f + 0.5f * s),
          ToChannel(0.5f + 0.5f * c));
}

void GrayRampPixel(Texture2D*, uint8_t* p, int x, int, int, int)
{
    // Relies on a width of at most 256. A wider texture would start the ramp again at 0.
    const uint8_t v = uint8_t(x);
    Store(p, v, v, v, v);
}

void HaloPixel(Texture2D*, uint8_t* p, int x, int y, int, int)
{
    // Distances are measured from texel 32 in units of 32 texels, and brightness falls with the
    // squared distance. At x 48, y 32 the square is 0.25, so the texel gets 191; the centre gets
    // 255 and the corners 0.
    const float e = float(y - 32) / 32.0f;
    const float f = float(x - 32) / 32.0f;
    const float r2 = e * e + f * f;
    *p = r2 > 1.0f ? 0 : uint8_t((1.0f - r2) * 255.0f + 0.5f);
}

// Texel x stands for x / 1024, so the table starts at 0 and its last texel is at 1023 / 1024, just
// short of 1.
float AttenuationAt(int x) { return CalculateLightAttenuation(float(x) / float(kAttenuationSize)); }
void Attenuation8Pixel(Texture2D*, uint8_t* p, int x, int, int, int) { *p = uint8_t(AttenuationAt(x) * 255.0f + 0.5f); }
void Attenuation16Pixel(Texture2D*, uint16_t* p, int x, int, int, int)
{
    *p = uint16_t(AttenuationAt(x) * 65535.0f + 0.5f);
}

void Default3DTexel(uint8_t* p, int, int, int, int, int, int) { Store(p, 128, 128, 128, 128); }
void DefaultCubeTexel(uint8_t* p, float, float, float) { Store(p, 128, 128, 128, 128); }

template<class Pixel, class Fill> void FillTexture2D(Texture2D& texture, Fill fill)
{
    const int width = texture.GetDataWidth();
    const int height = texture.GetDataHeight();
    // Odd pixel sizes step one byte less: 16-bit writers see whole words.
    const int bytes = GetBytesFromTextureFormat(texture.GetTextureFormat());
    // A 3-byte format steps by 2. A 1-byte format would step by 0, so 16-bit fills need a format
    // of at least two bytes.
    const int step = sizeof(Pixel) == 2 ? bytes & ~1 : bytes;
    // Rows follow one another without padding, so a single pointer runs through the whole level.
    uint8_t* p = texture.GetRawImageData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, p += step)
            fill(&texture, reinterpret_cast<Pixel*>(p), x, y, width, height);
}

template<class Pixel, class Fill>
Texture2D* MakeBuiltinTexture2D(int width, int height, int format, Fill fill, bool mipMaps)
{
    Texture2D* texture = CreateTexture2DFromCode(kInstantiateOrCreateFromCodeAwakeFromLoad);
    texture->SetHideFlags(kHideAndDontSave);
    texture->InitTexture(width, height, format, mipMaps ? uint32_t(kTextureInitMipMaps) : 0u, 1);
    texture->GetSettings().m_Aniso = 0;
    // Without CPU-side data the fill is skipped, but the texture is still updated and returned.
    if (texture->GetRawImageData() != nullptr)
        FillTexture2D<Pixel>(*texture, fill);
    // Only the base level has been filled, so a mipmapped texture takes the update that also deals
    // with the smaller levels.
    if (mipMaps)
        texture->UpdateImageData();
    else
        texture->UpdateImageDataDontTouchMipmap();
    return texture;
}

void ClampWrap(Texture& texture)
{
    texture.GetSettings().m_WrapMode = kTexWrapClamp;
    // Needed after the field is changed, because the texture was already created with its earlier
    // settings.
    texture.ApplySettings();
}

// Slice k of the 4 x 4 x 16 mask covers k of 16 texels for k < 8 and k + 1 after.
Texture3D* CreateDitherMaskTexture()
{
    // Rank at which each cell lights up. Eight cells hold 0 to 7 once each; the eight cells with 9
    // stay above every i and so light up only in the upper half.
    static constexpr int kOrder[16] = {0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5};
    Texture3D* mask = CreateTexture3DFromCode(kInstantiateOrCreateFromCodeAwakeFromLoad);
    mask->SetHideFlags(kHideAndDontSave);
    mask->InitTexture(4, 4, 16, kTexFormatAlpha8, false);
    mask->GetSettings().m_FilterMode = kTexFilterNearest;
    mask->GetSettings().m_Aniso = 0;
    mask->ApplySettings();
    uint8_t* data = mask->GetImageData();
    if (data != nullptr)
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 16; ++j)
            {
                // Slices i and 15 - i are exact complements. For i = 3, slice 3 lights the cells
                // ranked 0, 1 and 2, and slice 12 the other 13. Sixteen bytes make a slice, as
                // Alpha8 takes one byte per texel.
                data[i * 16 + j] = kOrder[j] < i ? 255 : 0;
                data[(15 - i) * 16 + j] = kOrder[j] >= i ? 255 : 0;
            }
    mask->UploadTexture(false);
    return mask;
}

Texture3D* DitherMask() { return State().ditherMask; }
} // namespace

// The fill gets a pointer to the first byte of a pixel and must write no more bytes than the
// format has, for instance four for RGBA32 and one for Alpha8.
Texture2D* CreateBuiltinTexture2D(int width, int height, int format, Texture2DPixelFunction fill, bool mipMaps)
{
    return MakeBuiltinTexture2D<uint8_t>(width, height, format, fill, mipMaps);
}

Texture2D* CreateBuiltinTexture2D16(int width, int height, int format, Texture2DPixel16Function fill, bool mipMaps)
{
    return MakeBuiltinTexture2D<uint16_t>(width, height, format, fill, mipMaps);
}

Texture3D* CreateBuiltinTexture3D(int width, int height, int depth, int format, Texture3DPixelFunction fill)
{
    Texture3D* texture = CreateTexture3DFromCode(kInstantiateOrCreateFromCodeAwakeFromLoad);
    texture->SetHideFlags(kHideAndDontSave);
    texture->InitTexture(width, height, depth, format, false);
    // Texels run along x, then y, then z without gaps. When there is no CPU-side data the fill is
    // skipped and the upload still happens.
    if (uint8_t* p = texture->GetImageData())
    {
        const int bytes = GetBytesFromTextureFormat(format);
        for (int z = 0; z < depth; ++z)
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x, p += bytes)
                    fill(p, x, y, z, width, height, depth);
    }
    texture->UploadTexture(false);
    return texture;
}

Cubemap* CreateBuiltinCubemap(int size, int format, CubemapPixelFunction fill)
{
    Cubemap* cube = CreateCubemapFromCode(kInstantiateOrCreateFromCodeAwakeFromLoad);
    cube->SetHideFlags(kHideAndDontSave);
    cube->InitTexture(size, size, format, 0, Cubemap::kFaceCount);
    if (uint8_t* data = cube->GetRawImageData())
    {
        // Per face (+X, -X, +Y, -Y, +Z, -Z): the major axis with its sign and
        // the axes the texel centres run along, in -1..1.
        struct FaceAxes
        {
            int major;
            float sign;
            int uAxis, vAxis;
        };
        // The first entry reads: x is fixed at +1, texel columns run along z and rows along y.
        static constexpr FaceAxes kFaces[Cubemap::kFaceCount] = {{0, 1, 2, 1}, {0, -1, 2, 1}, {1, 1, 0, 2},
                                                                 {1, -1, 0, 2}, {2, 1, 0, 1}, {2, -1, 0, 1}};
        const int bytes = GetBytesFromTextureFormat(format);
        for (int face = 0; face < Cubemap::kFaceCount; ++face)
        {
            // Faces lie one complete image apart. The product is widened so that large cubemaps do
            // not overflow int.
            uint8_t* p = data + ptrdiff_t(face) * cube->GetCompleteImageSize();
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x, p += bytes)
                {
                    float direction[3];
                    direction[kFaces[face].major] = kFaces[face].sign;
                    // Takes the texel centre, so the range ends are not reached: size 4 gives
                    // -0.75, -0.25, 0.25 and 0.75, and size 1 gives 0. The direction is not
                    // normalised; its major component stays at 1 or -1.
                    direction[kFaces[face].uAxis] = (float(x) + 0.5f) / float(size) * 2.0f - 1.0f;
                    direction[kFaces[face].vAxis] = (float(y) + 0.5f) / float(size) * 2.0f - 1.0f;
                    fill(p, direction[0], direction[1], direction[2]);
                }
        }
    }
    cube->UpdateImageDataDontTouchMipmap();
    ClampWrap(*cube);
    return cube;
}

void InitializeBuiltinTextures()
{
    BuiltinState& state = State();
    if (state.initialized)
        return;
    // Set before anything is created, so a nested call during creation returns at once instead of
    // building a second set.
    state.initialized = true;
    const GraphicsCaps& caps = GetGraphicsCaps();
    // A flat normal map: after 2v - 1 the value 127 is about 0 and 255 is 1, which points along z.
    state.bump = CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, &Solid<127, 127, 255, 127>, false);
    state.white = CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, &Solid<255, 255, 255, 255>, false);
    state.black = CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, &Solid<0, 0, 0, 0>, false);
    state.randomRotation = CreateBuiltinTexture2D(16, 16, kTexFormatRGBA32, &RandomRotationPixel, false);
    // The one builtin 2D texture here that is made with mipmaps. Its alpha is 0, unlike that of
    // the white texture.
    state.red = CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, &Solid<255, 0, 0, 0>, true);
    state.gray = CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, &Solid<127, 127, 127, 127>, false);
    state.grayRamp = CreateBuiltinTexture2D(256, 2, kTexFormatRGBA32, &GrayRampPixel, false);
    ClampWrap(*state.grayRamp);
    state.halo = CreateBuiltinTexture2D(64, 64, kTexFormatAlpha8, &HaloPixel, false);
    ClampWrap(*state.halo);
    // Sixteen bits give the falloff 65536 steps where the device can sample the format; otherwise
    // the same curve is stored in 256.
    if (caps.supportsTextureFormat[kTexFormatAlphaLum16])
        state.attenuation =
            CreateBuiltinTexture2D16(kAttenuationSize, 1, kTexFormatAlphaLum16, &Attenuation16Pixel, false);
    else
        state.attenuation = CreateBuiltinTexture2D(kAttenuationSize, 1, kTexFormatAlpha8, &Attenuation8Pixel, false);
    ClampWrap(*state.attenuation);
    state.default2D = CreateBuiltinTexture2D(16, 16, kTexFormatRGBA32, &Solid<128, 128, 128, 128>, false);
    state.defaultIDs[kTexDim2D] = state.default2D->GetTextureID();
    // Without 3D support the entry stays 0. The default 3D and cube textures are remembered by
    // their IDs alone, as no pointer to them is kept.
    if (caps.has3DTexture)
        state.defaultIDs[kTexDim3D] =
            CreateBuiltinTexture3D(1, 1, 1, kTexFormatRGBA32, &Default3DTexel)->GetTextureID();
    state.defaultIDs[kTexDimCube] = CreateBuiltinCubemap(1, kTexFormatRGBA32, &DefaultCubeTexel)->GetTextureID();
    if (caps.has3DTexture)
        state.ditherMask = CreateDitherMaskTexture();
    // Must follow the assignment of the 2D entry, which it copies.
    state.defaultIDs[kTexDimAny] = state.defaultIDs[kTexDim2D];
    GetEngineHooks().defaultTextureID = &GetBuiltinDefaultTextureID;
    // Comes last because it reads the pointers set above.
    BindBuiltinTextures();
}

void ForgetBuiltinTextures()
{
    BuiltinState& state = State();
    if (!state.initialized)
        return;
    // The generator outlives the reset, so a later initialisation continues its sequence instead
    // of repeating the first rotation texture.
    Rand random = state.random;
    // Drops the pointers and IDs without destroying the textures, and clears the initialized flag
    // so that the set can be built again.
    state = BuiltinState();
    state.random = random;
    GetEngineHooks().defaultTextureID = nullptr;
}

void BindBuiltinTextures()
{
    BuiltinState& state = State();
    GfxDevice* device = GetUncheckedGfxDevice();
    // With no device there are no slots to fill; binding has to be repeated once one exists.
    if (device == nullptr)
        return;
    // The position in this list is the builtin slot number and also selects the texel size vector
    // below, so entries cannot be reordered on their own. Without 3D textures the dither mask
    // entry is null.
    Texture* const textures[kShaderTexEnvBuiltinCount] = {
        state.white, state.black, state.red, state.gray, state.gray, state.grayRamp, state.grayRamp, state.bump,
        state.black, state.black, state.black, state.black, DitherMask(), state.randomRotation,
    };
    BuiltinShaderParamValues& values = device->GetBuiltinParamValues();
    for (int i = 0; i < kShaderTexEnvBuiltinCount; ++i)
    {
        // Slot 7, the bump texture, gets vector 85 + 7 = 92; slot 12 gets 99 and slot 13 gets 100.
        const int vector = i < 12 ? kFirstTexelSizeVector + i : i == 12 ? kDitherMaskTexelSizeVector
                                                                         : kRandomRotationTexelSizeVector;
        // Into this device's own store, current device or not.
        values.GetTexEnvParam(i).SetTextureWithTexelSize(textures[i], &values.GetWritableVectorParam(vector), -1);
    }
}

Texture2D* GetBuiltinWhiteTexture() { return State().white; }
Texture2D* GetBuiltinBlackTexture() { return State().black; }
Texture2D* GetBuiltinAttenuationTexture() { return State().attenuation; }
Texture2D* GetBuiltinHaloTexture() { return State().halo; }
Texture2D* GetBuiltinRandomRotationTexture() { return State().randomRotation; }
Texture3D* GetBuiltinDitherMaskTexture() { return DitherMask(); }

TextureID GetBuiltinDefaultTextureID(int dimension)
{
    // Dimensions outside the table answer 0, the same as those for which no default was made.
    return dimension >= 0 && dimension < kTexDimCount ? State().defaultIDs[dimension] : 0;
}

// Can be called before initialisation, when the texture is still null, and then answers 0.
TextureID GetBuiltinBlackTextureID() { return State().black ? State().black->GetTextureID() : 0; }
