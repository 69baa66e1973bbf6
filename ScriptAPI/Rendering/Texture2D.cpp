#include "ScriptAPI/Rendering/Texture2D.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"

namespace DivivUvozev
{
namespace
{
using Array = System::Array;
using T2 = Texture2D;
InternalCall<void(T2*, int32_t, int32_t, TextureFormat, bool, bool, intptr_t)> s_Texture2DCreate{
    "DivivUvozev.Texture2D::Internal_Create(DivivUvozev.Texture2D,System.Int32,System.Int32,DivivUvozev.TextureFormat,"
    "System.Boolean,System.Boolean,System.IntPtr)"};
InternalCall<TextureFormat(T2*)> s_Texture2DGetFormat{"DivivUvozev.Texture2D::get_format()"};
InternalCall<Ref<T2>()> s_Texture2DGetWhiteTexture{"DivivUvozev.Texture2D::get_whiteTexture()"};
InternalCall<Color(T2*, float, float)> s_Texture2DGetPixelBilinear{
    "DivivUvozev.Texture2D::GetPixelBilinear(System.Single,System.Single)"};
InternalCall<void(T2*, int32_t, int32_t, int32_t, int32_t, Array*, int32_t)> s_Texture2DSetPixels{
    "DivivUvozev.Texture2D::SetPixels(System.Int32,System.Int32,System.Int32,System.Int32,DivivUvozev.Color[],System.Int32)"};
InternalCall<void(T2*, Array*, int32_t)> s_Texture2DSetPixels32{"DivivUvozev.Texture2D::SetPixels32(DivivUvozev.Color32[],System.Int32)"};
InternalCall<Ref<Array>(T2*, int32_t, int32_t, int32_t, int32_t, int32_t)> s_Texture2DGetPixels{
    "DivivUvozev.Texture2D::GetPixels(System.Int32,System.Int32,System.Int32,System.Int32,System.Int32)"};
InternalCall<void(T2*, bool, bool)> s_Texture2DApply{"DivivUvozev.Texture2D::Apply(System.Boolean,System.Boolean)"};
InternalCall<void(T2*, Rect*, int32_t, int32_t, bool)> s_Texture2DReadPixels{
    "DivivUvozev.Texture2D::INTERNAL_CALL_ReadPixels(DivivUvozev.Texture2D,DivivUvozev.Rect&,System.Int32,System.Int32,"
    "System.Boolean)"};
InternalCall<Ref<Array>(T2*)> s_Texture2DEncodeToPNG{"DivivUvozev.Texture2D::EncodeToPNG()"};

InternalCallSlot* const kTexture2DSlots[] = {&s_Texture2DCreate, &s_Texture2DGetFormat, &s_Texture2DGetWhiteTexture,
                                             &s_Texture2DGetPixelBilinear, &s_Texture2DSetPixels,
                                             &s_Texture2DSetPixels32, &s_Texture2DGetPixels, &s_Texture2DApply,
                                             &s_Texture2DReadPixels, &s_Texture2DEncodeToPNG};

int32_t MipSize(int32_t size, int32_t miplevel)
{
    const int32_t shifted = size >> (uint32_t(miplevel) % 32u);
    return shifted < 1 ? 1 : shifted;
}
} // namespace

InternalCallList Texture2DInternalCalls() { return kTexture2DSlots; }

Ref<Texture2D> Texture2D::New(int32_t width, int32_t height) { return New(width, height, TextureFormat::ARGB32, true); }

Ref<Texture2D> Texture2D::New(int32_t width, int32_t height, TextureFormat format, bool mipmap)
{
    Ref<Texture2D> created = MakeRef<Texture2D>();
    Internal_Create(created, width, height, format, mipmap, false, 0);
    return created;
}

void Texture2D::Internal_Create(Ref<Texture2D> mono, int32_t width, int32_t height, TextureFormat format, bool mipmap,
                                bool linear, intptr_t nativeTex)
{
    s_Texture2DCreate(mono.Get(), width, height, format, mipmap, linear, nativeTex);
}

TextureFormat Texture2D::format() { return s_Texture2DGetFormat(this); }
Ref<Texture2D> Texture2D::whiteTexture() { return s_Texture2DGetWhiteTexture(); }
Color Texture2D::GetPixelBilinear(float u, float v) { return s_Texture2DGetPixelBilinear(this, u, v); }

int32_t Texture2D::MipWidth(int32_t miplevel) { return MipSize(width(), miplevel); }
int32_t Texture2D::MipHeight(int32_t miplevel) { return MipSize(height(), miplevel); }

void Texture2D::SetPixels(System::ArrayOf<Color> colors) { SetPixels(std::move(colors), 0); }

void Texture2D::SetPixels(System::ArrayOf<Color> colors, int32_t miplevel)
{
    const int32_t w = MipWidth(miplevel), h = MipHeight(miplevel);
    SetPixels(0, 0, w, h, std::move(colors), miplevel);
}

void Texture2D::SetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, System::ArrayOf<Color> colors)
{
    SetPixels(x, y, blockWidth, blockHeight, std::move(colors), 0);
}

void Texture2D::SetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, System::ArrayOf<Color> colors,
                          int32_t miplevel)
{
    s_Texture2DSetPixels(this, x, y, blockWidth, blockHeight, colors.Get(), miplevel);
}

void Texture2D::SetPixels32(System::ArrayOf<Color32> colors) { SetPixels32(std::move(colors), 0); }
void Texture2D::SetPixels32(System::ArrayOf<Color32> colors, int32_t miplevel) { s_Texture2DSetPixels32(this, colors.Get(), miplevel); }
System::ArrayOf<Color> Texture2D::GetPixels() { return GetPixels(0); }

System::ArrayOf<Color> Texture2D::GetPixels(int32_t miplevel)
{
    const int32_t w = MipWidth(miplevel), h = MipHeight(miplevel);
    return GetPixels(0, 0, w, h, miplevel);
}

System::ArrayOf<Color> Texture2D::GetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight)
{
    return GetPixels(x, y, blockWidth, blockHeight, 0);
}

System::ArrayOf<Color> Texture2D::GetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, int32_t miplevel)
{
    return System::ArrayOf<Color>(s_Texture2DGetPixels(this, x, y, blockWidth, blockHeight, miplevel));
}

void Texture2D::Apply() { Apply(true, false); }
void Texture2D::Apply(bool updateMipmaps) { Apply(updateMipmaps, false); }
void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) { s_Texture2DApply(this, updateMipmaps, makeNoLongerReadable); }
void Texture2D::ReadPixels(Rect source, int32_t destX, int32_t destY) { ReadPixels(source, destX, destY, true); }

void Texture2D::ReadPixels(Rect source, int32_t destX, int32_t destY, bool recalculateMipMaps)
{
    s_Texture2DReadPixels(this, &source, destX, destY, recalculateMipMaps);
}

System::ArrayOf<uint8_t> Texture2D::EncodeToPNG()
{
    Ref<System::Array> bytes = s_Texture2DEncodeToPNG(this);
    return bytes.Get() ? System::ArrayOf<uint8_t>(std::move(bytes)) : System::ArrayOf<uint8_t>();
}

void Texture2D::DescribeScriptClass(ScriptRuntime::ClassBuilder<Texture2D>& b)
{
    b.Name("DivivUvozev", "Texture2D").Base<Texture>();
}
} // namespace DivivUvozev
