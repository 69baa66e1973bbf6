// Natives of Texture, Texture2D and RenderTexture.
#include <vector>
#include "Platform/ScriptRuntime/StateObject.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/CreateTextureFromCode.h"
#include "Runtime/Graphics/TextureFormatQueries.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Rendering/RenderingBindings.h"
#include "Runtime/ScriptBindings/Rendering/RenderingObjectConversion.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Rendering/Texture2D.h"

namespace
{
namespace S = DivivUvozev;

// Refused for the rest of the run once a download was used without
// authorization; kept in the runtime state, so a new run starts readable.
struct ScreenReadRefusal
{
    // False on creation, so a new record refuses nothing until SetScreenReadable writes to it.
    bool refused = false;
};

int32_t GetWidth(S::Texture* self) { return ScriptingObjectToTextureChecked(self).GetDataWidth(); }
int32_t GetHeight(S::Texture* self) { return ScriptingObjectToTextureChecked(self).GetDataHeight(); }
void SetFilterMode(S::Texture* self, S::FilterMode mode) { ScriptingObjectToTextureChecked(self).SetFilterMode(int(mode)); }
void SetWrapMode(S::Texture* self, S::TextureWrapMode mode) { ScriptingObjectToTextureChecked(self).SetWrapMode(int(mode)); }

// Texture2D: the pixel members need the pixels kept on the CPU.
Texture2D& Readable(S::Texture2D* self)
{
    // The raise does not come back, so a caller that gets the reference may use the pixels at
    // once.
    Texture2D& texture = ScriptingObjectToTexture2DChecked(self);
    if (!texture.IsReadable())
        RaiseRorodOzorirozo("Texture '%s' is not readable, the texture memory can not be accessed from scripts. You "
                            "can make the texture readable in the Texture Import Settings.",
                            texture.GetName());
    return texture;
}

// Makes the engine texture behind a new script object. A refused size or format raises, and self
// then stays unconnected.
void CreateTexture2D(S::Texture2D* self, int32_t width, int32_t height, S::TextureFormat format, bool mipmap,
                     bool linear, intptr_t nativeTex)
{
    Texture2D* texture = CreateTexture2DForScript(width, height, int(format), mipmap, linear, TextureHandle(nativeTex));
    if (!texture)
        RaiseRorodOzorirozo("%s", kTextureCreateFailedMessage);
    // Connected before AwakeFromLoad, so the wrapper is already in place when the texture wakes.
    // Without a self the texture is still made and woken.
    if (self)
        ConnectScriptingWrapperToObject(self, texture);
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

S::TextureFormat GetFormat(S::Texture2D* self)
{
    // A plain cast: the script enum and the engine's formats share their numbers.
    return S::TextureFormat(ScriptingObjectToTexture2DChecked(self).GetTextureFormat());
}

Ref<S::Texture2D> GetWhiteTexture() { return ScriptingWrapperFor<S::Texture2D>(GetBuiltinWhiteTexture()); }

S::Color GetPixelBilinear(S::Texture2D* self, float u, float v)
{
    const ColorRGBAf c = Readable(self).GetPixelBilinear(0, u, v);
    return {c.r, c.g, c.b, c.a};
}

void SetPixels(S::Texture2D* self, int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, System::Array* colors,
               int32_t miplevel)
{
    Texture2D& texture = Readable(self);
    // Views the script's colours as engine colours, so the two types must keep the same layout.
    // The element count goes along, which lets the texture refuse an array too short for the
    // block.
    std::span<ColorRGBAf> pixels = ScriptArrayElements<ColorRGBAf>(colors);
    texture.SetPixels(x, y, blockWidth, blockHeight, int(pixels.size()), pixels.data(), miplevel, 0);
}

void SetPixels32(S::Texture2D* self, System::Array* colors, int32_t miplevel)
{
    Texture2D& texture = Readable(self);
    // Valid levels run from 0 to mipCount - 1; a 16 x 4 texture with mips has five, so 4 is the
    // last one accepted.
    const int mipCount = texture.CountDataMipmaps();
    if (miplevel < 0 || miplevel >= mipCount)
    {
        ErrorString(Format("SetPixels32 failed: invalid miplevel, must be between 0 and %d", mipCount));
        return;
    }
    std::span<ColorRGBA32> pixels = ScriptArrayElements<ColorRGBA32>(colors);
    texture.SetPixels32(miplevel, pixels.data(), int(pixels.size()));
}

// The block's size is checked before the array is made: a negative or
// overflowing product is refused without allocating.
Ref<System::Array> GetPixels(S::Texture2D* self, int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight,
                             int32_t miplevel)
{
    Texture2D& texture = Readable(self);
    // Multiplied in 64 bits: 65536 x 65536 is 2^32, which would wrap to 0 in 32 bits and pass for
    // an empty block.
    const int64_t count = int64_t(blockWidth) * int64_t(blockHeight);
    // Each side is tested, not the product, because two negative sides multiply to a positive
    // count: -2 x -2 = 4.
    if (blockWidth < 0 || blockHeight < 0)
    {
        ErrorString("Width and height must be positive");
        return NewScriptArray<S::Color, ColorRGBAf>({});
    }
    // Bounds the allocation by the pixels of the full-size level. Position and mip level are not
    // looked at here: an 8 x 8 block at (4, 4) of an 8 x 8 texture passes with 64 and is refused
    // by the read below.
    if (count > int64_t(texture.GetDataWidth()) * int64_t(texture.GetDataHeight()))
    {
        ErrorString("Texture rectangle is out of bounds");
        return NewScriptArray<S::Color, ColorRGBAf>({});
    }
    // An uncompressed read writes every pixel or none, so the array's defaults
    // are needed only when it fails; a block-compressed one may stop part way.
    const bool compressed = IsCompressedTextureFormat(texture.GetTextureFormat());
    System::ArrayOf<S::Color> colors = compressed ? System::ArrayOf<S::Color>::New(size_t(count))
                                                  : System::ArrayOf<S::Color>::NewUninitialized(size_t(count));
    // After a failed uncompressed read the elements still hold whatever the memory held before, so
    // they are set to defaults before the script can see them. A compressed read started from
    // defaults and keeps the pixels it managed to decode.
    if (!texture.GetPixels(x, y, blockWidth, blockHeight, miplevel, reinterpret_cast<ColorRGBAf*>(colors.begin()), 0) &&
        !compressed)
        colors.Get()->InitializeElements();
    return Ref<System::Array>(colors.Get());
}

void Apply(S::Texture2D* self, bool updateMipmaps, bool makeNoLongerReadable)
{
    // Readability is checked first, so the call that gives it up succeeds and the next one raises.
    Readable(self).Apply(updateMipmaps, makeNoLongerReadable);
}

void ReadPixels(S::Texture2D* self, S::Rect* source, int32_t destX, int32_t destY, bool recalculateMipMaps)
{
    // Both refusals, for the texture and for the screen, come before the device is asked for
    // anything.
    Texture2D& texture = Readable(self);
    if (!IsScreenReadable())
        RaiseSecurityException("Reading from the screen is not allowed when you have used a downloaded texture without "
                               "proper crossdomain.xml authorization");
    // Tells the texture whether the device works with an inverted projection, so that the rows it
    // reads can be put the right way up.
    const bool flipped = GetGfxDevice()->GetInvertProjectionMatrix();
    // The casts drop the fraction: a left edge of 10.7 reads from column 10.
    texture.ReadPixels(0, int(source->m_XMin), int(source->m_YMin), int(source->m_Width), int(source->m_Height), destX,
                       destY, flipped, recalculateMipMaps);
}

Ref<System::Array> EncodeToPNG(S::Texture2D* self)
{
    // Called for its exception; the reference it returns is not needed.
    Readable(self);
    Texture2D* texture = ScriptingObjectToTexture2D(self);
    if (!texture)
        return nullptr;
    DynamicArray<uint8_t> bytes;
    // A format that cannot be written as PNG gives the script a null array and no exception.
    if (!texture->EncodeToPNG(bytes))
        return nullptr;
    return NewScriptArray<uint8_t, uint8_t>(std::span<const uint8_t>(bytes.data(), bytes.size()));
}

// RenderTexture: the setters act only before the device surfaces exist
// (the texture itself logs otherwise).
void CreateRenderTexture(S::RenderTexture* self)
{
    // Makes the engine object without size or format; the script sets those afterwards through the
    // setters below.
    auto* texture = static_cast<RenderTexture*>(Object::Produce(RenderTexture::kClassID, 0, kMemBaseObject,
                                                                kCreateObjectDefault));
    if (!texture)
        return;
    // Defaults first, then the wrapper, then AwakeFromLoad, so the object is filled in and
    // connected when it wakes.
    texture->Reset();
    if (self)
        ConnectScriptingWrapperToObject(self, texture);
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

// The conversion shared by the render texture members; unlike Readable it asks nothing about
// pixels on the CPU.
RenderTexture& Target(S::RenderTexture* self) { return ScriptingObjectToRenderTextureChecked(self); }
int32_t GetTargetWidth(S::RenderTexture* self) { return Target(self).GetDataWidth(); }
void SetTargetWidth(S::RenderTexture* self, int32_t value) { Target(self).SetWidth(value); }
int32_t GetTargetHeight(S::RenderTexture* self) { return Target(self).GetDataHeight(); }
void SetTargetHeight(S::RenderTexture* self, int32_t value) { Target(self).SetHeight(value); }
void SetSRGBReadWrite(S::RenderTexture* self, bool value) { Target(self).SetSRGBReadWrite(value); }
// Maps a bit count to one of three stored formats: below 1 gives 0, 1 to 16 gives 1, more gives 2.
// So 16 becomes 1, 17 and 24 become 2, and -5 becomes 0.
void SetDepth(S::RenderTexture* self, int32_t bits) { Target(self).SetDepthFormat(bits < 1 ? 0 : bits <= 16 ? 1 : 2); }
void SetFormat(S::RenderTexture* self, S::RenderTextureFormat format) { Target(self).SetColorFormat(int(format)); }
} // namespace

// Looks the record up without creating it; no record means that nothing was ever refused in this
// run.
bool IsScreenReadable()
{
    const ScreenReadRefusal* refusal = ScriptRuntime::FindStateObject<ScreenReadRefusal>();
    return !refusal || !refusal->refused;
}

void SetScreenReadable(bool readable)
{
    // Allowing is already the state when no record exists, so none is made for it. Test teardown
    // can therefore call this at any time.
    if (readable && !ScriptRuntime::FindStateObject<ScreenReadRefusal>())
        return;
    // Creates the record on first use. Later calls change the flag in place, in either direction.
    ScriptRuntime::StateObject<ScreenReadRefusal>().refused = !readable;
}

void RegisterTextureBindings()
{
    // The strings must match the script declarations exactly, and each function must have the
    // parameters its declaration passes. Texture and RenderTexture have separate width and height
    // entries, because the render texture goes through its own conversion.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Texture::Internal_GetWidth", &GetWidth},
        {"DivivUvozev.Texture::Internal_GetHeight", &GetHeight},
        {"DivivUvozev.Texture::set_filterMode", &SetFilterMode},
        {"DivivUvozev.Texture::set_wrapMode", &SetWrapMode},
        {"DivivUvozev.Texture2D::Internal_Create", &CreateTexture2D},
        {"DivivUvozev.Texture2D::get_format", &GetFormat},
        {"DivivUvozev.Texture2D::get_whiteTexture", &GetWhiteTexture},
        {"DivivUvozev.Texture2D::GetPixelBilinear", &GetPixelBilinear},
        {"DivivUvozev.Texture2D::SetPixels", &SetPixels},
        {"DivivUvozev.Texture2D::SetPixels32", &SetPixels32},
        {"DivivUvozev.Texture2D::GetPixels", &GetPixels},
        {"DivivUvozev.Texture2D::Apply", &Apply},
        {"DivivUvozev.Texture2D::INTERNAL_CALL_ReadPixels", &ReadPixels},
        {"DivivUvozev.Texture2D::EncodeToPNG", &EncodeToPNG},
        {"DivivUvozev.RenderTexture::Internal_CreateRenderTexture", &CreateRenderTexture},
        {"DivivUvozev.RenderTexture::Internal_GetWidth", &GetTargetWidth},
        {"DivivUvozev.RenderTexture::Internal_SetWidth", &SetTargetWidth},
        {"DivivUvozev.RenderTexture::Internal_GetHeight", &GetTargetHeight},
        {"DivivUvozev.RenderTexture::Internal_SetHeight", &SetTargetHeight},
        {"DivivUvozev.RenderTexture::Internal_SetSRGBReadWrite", &SetSRGBReadWrite},
        {"DivivUvozev.RenderTexture::set_depth", &SetDepth},
        {"DivivUvozev.RenderTexture::set_format", &SetFormat},
    };
    // Called once the table is complete; the table itself is local and ends with this function.
    RegisterInternalCalls(calls);
}
