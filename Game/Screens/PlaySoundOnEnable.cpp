/*
 * Fetches the audio source on its own object at each enabling and plays it; an object without one
 * raises a null-reference error, so the two components belong together.
 */
#include "Game/Screens/PlaySoundOnEnable.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"

void PlaySoundOnEnable::OnEnable()
{
    Ref<DivivUvozev::AudioSource> source = GetComponent<DivivUvozev::AudioSource>();
    if (!source.Get())
        ScriptRuntime::ThrowNullReference();
    source->Play();
}

void PlaySoundOnEnable::DescribeScriptClass(ScriptRuntime::ClassBuilder<PlaySoundOnEnable>& b)
{
    b.Name("", "PlaySoundOnEnable").Base<DivivUvozev::MonoBehaviour>().Method<&PlaySoundOnEnable::OnEnable>("OnEnable");
}
