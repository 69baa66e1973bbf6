#pragma once
// EndStory: the closing story scene. Plays its music once and moves on to
// the first loading scene after 8 s; EndStorySkipBtn moves on at once.
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class EndStory : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kStorySeconds = 8.0f;

    Ref<DivivUvozev::AudioClip> music;

    void Start();
    // Stops the music and loads the first loading scene.
    static void MoveToNextScene();
    void MoveToNextSceneCall(Ref<System::Object>) { MoveToNextScene(); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<EndStory>& b);
};

class EndStorySkipBtn : public DivivUvozev::MonoBehaviour
{
public:
    void OnMouseUpAsButton() { EndStory::MoveToNextScene(); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<EndStorySkipBtn>& b)
    {
        b.Name("", "EndStorySkipBtn")
            .Base<DivivUvozev::MonoBehaviour>()
            .template Method<&EndStorySkipBtn::OnMouseUpAsButton>("OnMouseUpAsButton");
    }
};
