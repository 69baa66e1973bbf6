#pragma once
// IosWebViewImpl: forwards each operation, arguments unchanged, to the
// native web-view plug-in's entry of the same role. Each implementation
// resolves the entries anew on first use, so it follows the entry table of
// the run that made it.
#include "Game/Map/WebViewImpl.h"
#include "Sdk/Scripts/ZoltNativeCall.h"

class IosWebViewImpl final : public WebViewImpl
{
public:
    void SetCallback(Ref<System::String> gameObject, Ref<System::String> method) override;
    void Show(Ref<System::String> url, int32_t leftMargin, int32_t topMargin, int32_t rightMargin,
              int32_t bottomMargin) override;
    void ShowFromString(Ref<System::String> html, int32_t leftMargin, int32_t topMargin, int32_t rightMargin,
                        int32_t bottomMargin) override;
    void Hide() override;

private:
    template <class F>
    using Entry = Brenvik::Plugins::ZOLT::ZoltNativeCall<F>;

    Entry<void(const char*, const char*)> m_SetCallback{"ruvovWebViewIosPlugin_SetCallback"};
    Entry<void(const char*, int32_t, int32_t, int32_t, int32_t)> m_Show{"ruvovWebViewIosPlugin_Show"};
    Entry<void(const char*, int32_t, int32_t, int32_t, int32_t)> m_ShowFromString{"ruvovWebViewIosPlugin_ShowFromString"};
    Entry<void()> m_Hide{"ruvovWebViewIosPlugin_Hide"};
};
