#pragma once
// IosWebViewImpl: forwards each operation, arguments unchanged, to the
// native web-view plug-in's entry of the same role.
#include "Game/Map/WebViewImpl.h"

class IosWebViewImpl final : public WebViewImpl
{
public:
    void SetCallback(Ref<System::String> gameObject, Ref<System::String> method) override;
    void Show(Ref<System::String> url, int32_t leftMargin, int32_t topMargin, int32_t rightMargin,
              int32_t bottomMargin) override;
    void ShowFromString(Ref<System::String> html, int32_t leftMargin, int32_t topMargin, int32_t rightMargin,
                        int32_t bottomMargin) override;
    void Hide() override;
};
