#pragma once
// WebViewService: the game's one entry to the web views laid over the
// game's view, through an implementation chosen on first use; and the
// path or "file://" address of a streaming-assets file a web view can
// load. A file name that would leave the streaming-assets folder (an
// absolute name, or one with a ".." part) answers the empty text.
#include <cstdint>
#include <memory>

#include "Game/Map/WebViewImpl.h"

class WebViewService
{
public:
    static void SetCallback(Ref<System::String> gameObject, Ref<System::String> method);
    static void Show(Ref<System::String> url, int32_t leftMargin, int32_t topMargin, int32_t rightMargin,
                     int32_t bottomMargin);
    static void ShowFromString(Ref<System::String> html, int32_t leftMargin, int32_t topMargin, int32_t rightMargin,
                               int32_t bottomMargin);
    static void Hide();

    static Ref<System::String> GetFilePath(Ref<System::String> filename);
    static Ref<System::String> GetFileContents(Ref<System::String> filename);

    // Back to no implementation chosen (the game's statics reset).
    static void ResetStatics() { mImpl.reset(); }

private:
    static WebViewImpl& GetImpl();
    // The file's path, copied out of the package where the platform keeps
    // streaming assets inside it; empty for a name that leaves the folder.
    static std::string ResolveStreamingAsset(const Ref<System::String>& filename);

    static inline std::unique_ptr<WebViewImpl> mImpl;
};
