#pragma once
// Brenvik.Plugins.ZOLT.ZoltYouTubeListnerService: re-raises the video player's notices of the event system for
// the game, on its own game object of that name.
#include "Sdk/Scripts/ZoltEventSystem.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltYouTubeListnerService : public ZoltSingleton<ZoltYouTubeListnerService>
{
public:
    DivivUvozev::ScriptEvent<ZoltNotice> onLoad;
    DivivUvozev::ScriptEvent<ZoltNotice> onError;
    DivivUvozev::ScriptEvent<ZoltNotice> onClose;
    DivivUvozev::ScriptEvent<ZoltImageNotice> onImageDownload;

    void OnLoad();
    void OnError();
    void OnClose();
    void OnImageDownload(Ref<System::String> videoId, Ref<System::String> srcPath, bool success) { onImageDownload.Invoke(videoId, srcPath, success); }
    Ref<System::String> Name() { return gameObject()->name(); }
    void Init() {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltYouTubeListnerService>& b);

protected:
    void Awake() override;
    void OnDestroy() override;
};
} // namespace Brenvik::Plugins::ZOLT
