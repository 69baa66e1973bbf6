#pragma once
// SceneMusic: the looping track of a scene whose own scripts stop the music
// manager as they start (the map, the stores). One frame after the scene
// starts it hands its track to the music manager, so the music switch mutes
// it like every other track and the next scene's track replaces it.
#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class SceneMusic : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::AudioClip> music;

    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SceneMusic>& b);

private:
    Ref<System::Collections::IEnumerator> PlayAfterStartCoro();
};
