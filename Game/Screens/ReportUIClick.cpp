/*
 * Turns a tap into one report: both tap entry points call Report, which takes a fresh ClickData
 * snapshot, converts it to JSON, logs the text and hands it to ConnectionManager. Nothing is kept
 * between taps, so each report shows the game's state at that moment.
 */
#include "Game/Screens/ReportUIClick.h"

#include "Game/Classroom/GameController.h"
#include "Game/Data/ConnectionManager.h"
#include "Game/Data/JsonMapper.h"
#include "Game/Kit/KitText.h"
#include "Game/Services/ZOLTWrapper.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/PlayerPrefs.h"

Ref<ReportUIClick::ClickData> ReportUIClick::CurrentClick() const
{
    Ref<ClickData> click = MakeRef<ClickData>();
    // The reported level is one above the controller's: 0 is sent as 1.
    click->level = GameController::GetCurrentLevel() + 1;
    click->platform = System::String::New("iOS");
    // A device with no stored "LosePopupType" reports 0, the same as a stored 0.
    click->losePopupType = DivivUvozev::PlayerPrefs::GetInt(System::String::New("LosePopupType"), 0);
    click->button = buttonName;
    click->rvAvailable = ZOLTWrapper::Instance()->IsRewardedAdReady();
    return click;
}

Ref<System::String> ReportUIClick::ToJson(const Ref<ClickData>& click) { return JsonMapper::ToJson(click); }

void ReportUIClick::Report()
{
    // Converted once, so that the log and the server get the same text.
    const Ref<System::String> json = ToJson(CurrentClick());
    DivivUvozev::Debug::Log(KitText::Join("[REPORT] reporting ui click data: ", json));
    ConnectionManager::Instance()->ReportUIClick(json);
}

void ReportUIClick::ClickData::DescribeScriptClass(ScriptRuntime::ClassBuilder<ClickData>& b)
{
    // The slash marks ClickData as nested inside ReportUIClick.
    b.Name("", "ReportUIClick/ClickData")
        .Field("level", &ClickData::level, ScriptRuntime::kFieldPublic)
        .Field("platform", &ClickData::platform, ScriptRuntime::kFieldPublic)
        .Field("losePopupType", &ClickData::losePopupType, ScriptRuntime::kFieldPublic)
        .Field("button", &ClickData::button, ScriptRuntime::kFieldPublic)
        .Field("rvAvailable", &ClickData::rvAvailable, ScriptRuntime::kFieldPublic);
}

void ReportUIClick::DescribeScriptClass(ScriptRuntime::ClassBuilder<ReportUIClick>& b)
{
    b.Name("", "ReportUIClick")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("buttonName", &ReportUIClick::buttonName, ScriptRuntime::kFieldPublic)
        .Method<&ReportUIClick::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&ReportUIClick::OnClick>("OnClick");
}
