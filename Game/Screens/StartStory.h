#pragma once
// StartStory: the opening story scene. It moves on after 11 s or on the
// skip button: to the map when a hero is chosen, else to the character
// select. The back button returns to the first loading scene.
#include "Game/Screens/ClickEventBtn.h"

class StartStory : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kStorySeconds = 11.0f;

    Ref<ClickEventBtn> skipBtn;

    void Start();
    void OnDestroy();
    void OnSkipClick(Ref<ClickEventBtn>) { MoveToNextScene(nullptr); }
    void OnBackButtonPressed();
    void MoveToNextScene(Ref<System::Object> unused);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<StartStory>& b);

private:
    Ref<ClickEventBtn::ClickEventHandler> SkipHandler();
};
