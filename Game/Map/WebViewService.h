#pragma once
// WebViewService: the game's entry to the native web view laid over the
// game's view. Here the two operations the services use: show a page from
// its text inside four pixel margins, and close every web view shown.
#include <cstdint>

#include "Platform/ScriptRuntime/String.h"

class WebViewService
{
public:
    static void ShowFromString(Ref<System::String> html, int32_t leftMargin, int32_t topMargin, int32_t rightMargin,
                               int32_t bottomMargin);
    static void Hide();
};
