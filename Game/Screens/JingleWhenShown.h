#pragma once
// JingleWhenShown: a short jingle played once over the running track when a
// popup shows (the map's new power-up). It waits until the scene's own track
// has started, so that starting the track does not cut the jingle short; the
// track goes on silently under it and is heard again when the jingle ends.
#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class JingleWhenShown : public DivivUvozev::MonoBehaviour
{
public:
    // Frames a scene's track takes to start after the scene's first frame.
    static constexpr int kTrackStartFrames = 2;

    Ref<DivivUvozev::AudioClip> jingle;

    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<JingleWhenShown>& b);

private:
    Ref<System::Collections::IEnumerator> PlayOverTrackCoro();
};
