#pragma once
// WebViewImpl: what shows web pages over the game's view. Margins are whole
// screen pixels measured inward from each edge.
#include <cstdint>

#include "Platform/ScriptRuntime/String.h"

class WebViewImpl
{
public:
    virtual ~WebViewImpl() = default;
    // The game object (by name) and method that receive the page's callbacks.
    virtual void SetCallback(Ref<System::String> gameObject, Ref<System::String> method) = 0;
    // Opens a further web view and loads the address.
    virtual void Show(Ref<System::String> url, int32_t leftMargin, int32_t topMargin, int32_t rightMargin,
                      int32_t bottomMargin) = 0;
    // Opens a further web view and loads the text, with no base address.
    virtual void ShowFromString(Ref<System::String> html, int32_t leftMargin, int32_t topMargin, int32_t rightMargin,
                                int32_t bottomMargin) = 0;
    // Closes every web view opened so far.
    virtual void Hide() = 0;
};
