#pragma once
// FailedPopup: the failed popup variant with a picture per failure. Caught
// shows the busted picture and title, time up the time-up ones; an empty
// classroom keeps both as they are. The continue button row is shown in
// every case. A popup missing either picture is left as authored.
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/TextMesh.h"

class FailedPopup : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr const char* kTimesUpTitle = "TIMES UP!";
    static constexpr const char* kBustedTitle = "BUSTED!";

    Ref<DivivUvozev::GameObject> topPicBusted;
    Ref<DivivUvozev::GameObject> topPicTimesUp;
    Ref<DivivUvozev::TextMesh> title;
    Ref<DivivUvozev::GameObject> rewardedVideosContinueButton;

    void Start() { PopulateVisualElementsByPopupType(); }
    void OnEnable() { PopulateVisualElementsByPopupType(); }
    void PopulateVisualElementsByPopupType();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FailedPopup>& b);

private:
    void ShowPicture(bool timesUp, const char* titleText);
};
