#pragma once
// MusicWhileShown: a popup's own track (the results, a store), played over
// the running music while the popup is shown. The running track goes on
// silently and is heard again when the popup goes; when no music ran
// before (a level's end stops it), the popup's track simply ends with it.
// A popup shown over another with the same track leaves that one playing.
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class MusicWhileShown : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::AudioClip> music;

    void OnEnable();
    void OnDisable();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MusicWhileShown>& b);

private:
    bool _playing = false;        // this popup's track is on
    bool _resumeRunning = false;  // a track ran under it and comes back after
};
