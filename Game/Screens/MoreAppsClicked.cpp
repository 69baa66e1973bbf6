/*
 * Handles a click by showing the shelf only when its location is reported ready, and an overlay
 * message otherwise. The second class just has its empty Start and Update registered with the
 * script runtime here.
 */
#include "Game/Screens/MoreAppsClicked.h"

#include "Game/Kit/ZQUOverLayMsg.h"
#include "Game/Services/ZOLTWrapper.h"

void MoreAppsClicked::OnClick()
{
    if (ZOLTWrapper::IsAppShelfLocationReady(System::String::New("moreApps")))
        ZOLTWrapper::ShowAppShelf();
    else
        ZQUOverLayMsg::Instance()->Show(System::String::New("No Internet Connection!"), true, false);
}

void MoreAppsClicked::DescribeScriptClass(ScriptRuntime::ClassBuilder<MoreAppsClicked>& b)
{
    b.Name("", "MoreAppsClicked").Base<DivivUvozev::MonoBehaviour>().Method<&MoreAppsClicked::OnClick>("OnClick");
}

void MovingCameraWithFingerSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<MovingCameraWithFingerSc>& b)
{
    b.Name("", "MovingCameraWithFingerSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&MovingCameraWithFingerSc::Start>("Start")
        .Method<&MovingCameraWithFingerSc::Update>("Update");
}
