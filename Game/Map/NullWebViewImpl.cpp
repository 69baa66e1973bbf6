/*
 * Implements the web view operations as log lines, with two local helpers doing the text
 * conversion and the writing. No state is kept, so calls may come in any order.
 */
#include "Game/Map/NullWebViewImpl.h"

#include <string>

#include "ScriptAPI/Core/Debug.h"

namespace
{
// A null string becomes empty text, so the log line can still be put together.
std::string NullWebViewText(const Ref<System::String>& text) { return text.Get() ? text->ToUTF8() : std::string(); }
void NullWebViewLog(const std::string& line) { DivivUvozev::Debug::Log(System::String::New(line)); }
} // namespace

void NullWebViewImpl::SetCallback(Ref<System::String> gameObject, Ref<System::String> method)
{
    NullWebViewLog("Setting callback; object=" + NullWebViewText(gameObject) + "; method=" + NullWebViewText(method));
}

void NullWebViewImpl::Show(Ref<System::String> url, int32_t, int32_t, int32_t, int32_t)
{
    NullWebViewLog("Showing " + NullWebViewText(url) + " in a webview");
}

// The html and the margins are ignored; not even the text's length is logged.
void NullWebViewImpl::ShowFromString(Ref<System::String>, int32_t, int32_t, int32_t, int32_t)
{
    NullWebViewLog("Showing local html in a webview");
}

void NullWebViewImpl::Hide() { NullWebViewLog("Webview is now hidden"); }
