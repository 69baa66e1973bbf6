#include "Game/Map/IosWebViewImpl.h"

using Brenvik::Plugins::ZOLT::NativeText;

void IosWebViewImpl::SetCallback(Ref<System::String> gameObject, Ref<System::String> method)
{
    const NativeText object(gameObject), name(method);
    m_SetCallback(object.get(), name.get());
}

void IosWebViewImpl::Show(Ref<System::String> url, int32_t leftMargin, int32_t topMargin, int32_t rightMargin,
                          int32_t bottomMargin)
{
    const NativeText text(url);
    m_Show(text.get(), leftMargin, topMargin, rightMargin, bottomMargin);
}

void IosWebViewImpl::ShowFromString(Ref<System::String> html, int32_t leftMargin, int32_t topMargin,
                                    int32_t rightMargin, int32_t bottomMargin)
{
    const NativeText text(html);
    m_ShowFromString(text.get(), leftMargin, topMargin, rightMargin, bottomMargin);
}

void IosWebViewImpl::Hide() { m_Hide(); }
