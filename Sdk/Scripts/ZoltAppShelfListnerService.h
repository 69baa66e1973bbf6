#pragma once
// Brenvik.Plugins.ZOLT.ZoltAppShelfListnerService: re-raises the cross-promotion shelf's notices (its sound, the end of its start animation) of the event system for
// the game, on its own game object of that name.
#include "Sdk/Scripts/ZoltEventSystem.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltAppShelfListnerService : public ZoltSingleton<ZoltAppShelfListnerService>
{
public:
    DivivUvozev::ScriptEvent<ZoltClipNotice> onPlaySoundEvent;
    DivivUvozev::ScriptEvent<ZoltNotice> onStartAnimationEndedEvent;

    void onPlaySound(Ref<DivivUvozev::AudioClip> clip) { onPlaySoundEvent.Invoke(clip); }
    void onStartAnimationEnded() { onStartAnimationEndedEvent.Invoke(); }
    Ref<System::String> Name() { return gameObject()->name(); }
    void Init() {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltAppShelfListnerService>& b);

protected:
    void Awake() override;
    void OnDestroy() override;
};
} // namespace Brenvik::Plugins::ZOLT
