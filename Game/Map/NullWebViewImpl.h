#pragma once
// NullWebViewImpl: the stand-in for a build with no native web view; each
// operation writes one log line.
#include "Game/Map/WebViewImpl.h"

class NullWebViewImpl final : public WebViewImpl
{
public:
    void SetCallback(Ref<System::String> gameObject, Ref<System::String> method) override;
    void Show(Ref<System::String> url, int32_t leftMargin, int32_t topMargin, int32_t rightMargin,
              int32_t bottomMargin) override;
    void ShowFromString(Ref<System::String> html, int32_t leftMargin, int32_t topMargin, int32_t rightMargin,
                        int32_t bottomMargin) override;
    void Hide() override;
};
