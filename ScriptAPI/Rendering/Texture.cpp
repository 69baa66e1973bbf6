#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Rendering/QualitySettings.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<int32_t(Texture*)> s_GetWidth{"DivivUvozev.Texture::Internal_GetWidth(DivivUvozev.Texture)"};
InternalCall<int32_t(Texture*)> s_GetHeight{"DivivUvozev.Texture::Internal_GetHeight(DivivUvozev.Texture)"};
InternalCall<void(Texture*, FilterMode)> s_SetFilterMode{"DivivUvozev.Texture::set_filterMode(DivivUvozev.FilterMode)"};
InternalCall<void(Texture*, TextureWrapMode)> s_SetWrapMode{
    "DivivUvozev.Texture::set_wrapMode(DivivUvozev.TextureWrapMode)"};

using RT = RenderTexture;
InternalCall<void(RT*)> s_CreateRenderTexture{
    "DivivUvozev.RenderTexture::Internal_CreateRenderTexture(DivivUvozev.RenderTexture)"};
InternalCall<int32_t(RT*)> s_RTGetWidth{"DivivUvozev.RenderTexture::Internal_GetWidth(DivivUvozev.RenderTexture)"};
InternalCall<void(RT*, int32_t)> s_RTSetWidth{
    "DivivUvozev.RenderTexture::Internal_SetWidth(DivivUvozev.RenderTexture,System.Int32)"};
InternalCall<int32_t(RT*)> s_RTGetHeight{"DivivUvozev.RenderTexture::Internal_GetHeight(DivivUvozev.RenderTexture)"};
InternalCall<void(RT*, int32_t)> s_RTSetHeight{
    "DivivUvozev.RenderTexture::Internal_SetHeight(DivivUvozev.RenderTexture,System.Int32)"};
InternalCall<void(RT*, bool)> s_RTSetSRGBReadWrite{
    "DivivUvozev.RenderTexture::Internal_SetSRGBReadWrite(DivivUvozev.RenderTexture,System.Boolean)"};
InternalCall<void(RT*, int32_t)> s_RTSetDepth{"DivivUvozev.RenderTexture::set_depth(System.Int32)"};
InternalCall<void(RT*, RenderTextureFormat)> s_RTSetFormat{
    "DivivUvozev.RenderTexture::set_format(DivivUvozev.RenderTextureFormat)"};

InternalCall<ColorSpace()> s_GetActiveColorSpace{"DivivUvozev.QualitySettings::get_activeColorSpace()"};

InternalCallSlot* const kTextureSlots[] = {&s_GetWidth, &s_GetHeight, &s_SetFilterMode, &s_SetWrapMode,
                                           &s_CreateRenderTexture, &s_RTGetWidth, &s_RTSetWidth, &s_RTGetHeight,
                                           &s_RTSetHeight, &s_RTSetSRGBReadWrite, &s_RTSetDepth, &s_RTSetFormat,
                                           &s_GetActiveColorSpace};

RenderTexture* AsRenderTexture(Texture* texture) { return dynamic_cast<RenderTexture*>(texture); }
} // namespace

InternalCallList TextureInternalCalls() { return kTextureSlots; }

int32_t Texture::width()
{
    if (RenderTexture* target = AsRenderTexture(this))
        return target->width();
    return s_GetWidth(this);
}

int32_t Texture::height()
{
    if (RenderTexture* target = AsRenderTexture(this))
        return target->height();
    return s_GetHeight(this);
}

void Texture::set_width(int32_t value)
{
    if (RenderTexture* target = AsRenderTexture(this))
        return target->set_width(value);
    ScriptRuntime::Raise<System::Exception>("not implemented");
}

void Texture::set_height(int32_t value)
{
    if (RenderTexture* target = AsRenderTexture(this))
        return target->set_height(value);
    ScriptRuntime::Raise<System::Exception>("not implemented");
}

void Texture::set_filterMode(FilterMode value) { s_SetFilterMode(this, value); }
void Texture::set_wrapMode(TextureWrapMode value) { s_SetWrapMode(this, value); }

Ref<RenderTexture> RenderTexture::New(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format)
{
    Ref<RenderTexture> created = MakeRef<RenderTexture>();
    s_CreateRenderTexture(created.Get());
    created->set_width(width);
    created->set_height(height);
    created->set_depth(depth);
    created->set_format(format);
    s_RTSetSRGBReadWrite(created.Get(), QualitySettings::activeColorSpace() == ColorSpace::Linear);
    return created;
}

int32_t RenderTexture::width() { return s_RTGetWidth(this); }
void RenderTexture::set_width(int32_t value) { s_RTSetWidth(this, value); }
int32_t RenderTexture::height() { return s_RTGetHeight(this); }
void RenderTexture::set_height(int32_t value) { s_RTSetHeight(this, value); }
void RenderTexture::set_depth(int32_t bits) { s_RTSetDepth(this, bits); }
void RenderTexture::set_format(RenderTextureFormat value) { s_RTSetFormat(this, value); }

ColorSpace QualitySettings::activeColorSpace() { return s_GetActiveColorSpace(); }

void QualitySettings::DescribeScriptClass(ScriptRuntime::ClassBuilder<QualitySettings>& b)
{
    b.Name("DivivUvozev", "QualitySettings");
}
} // namespace DivivUvozev
