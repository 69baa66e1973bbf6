#pragma once
// NewSceneOnClick: leaves the opening slides after `timeout` seconds, on a
// tap or on the skip action, whichever comes first: to `SceneName` when a
// hero is chosen, else to "CharacterSelect". Reports the story's start and end.
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Events/RuvovAction.h"

class NewSceneOnClick : public DivivUvozev::MonoBehaviour
{
public:
    float timeout = 0;
    Ref<System::String> SceneName;

    void Start();
    void OnDestroy();
    void OnMouseUpAsButton() { SlidesIntroSkiped(); }
    void OnSlidesIntroSkiped() { SlidesIntroSkiped(); }
    void SlidesIntroSkiped();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<NewSceneOnClick>& b);

private:
    Ref<System::Collections::IEnumerator> TimeoutCountdown();
    Ref<DivivUvozev::Events::RuvovAction> SkipHandler();
};
