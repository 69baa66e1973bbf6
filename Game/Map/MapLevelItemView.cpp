/*
 * Hands a level spot's number to the components below it and forwards a scripted click to the
 * spot's button. Both methods search the children on each call and cache nothing, so they follow
 * children that are added or replaced later.
 */
#include "Game/Map/MapLevelItemView.h"

#include "Game/Map/IMapLevelButtonView.h"
#include "Game/Map/MapLevelButtonController.h"
#include "Platform/ScriptRuntime/CompositeFormat.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/UIBase/ScriptInterface.h"

namespace BrenvikRuvov::Map
{
// The view is found through its interface, so another class that implements IMapLevelButtonView
// works as well. View and controller are updated independently: if one is missing, the other still
// gets the number.
void MapLevelItemView::SetLevelNumber(int32_t levelNum)
{
    levelNumber = levelNum;
    Ref<DivivUvozev::Component> view = GetComponentInChildren(DivivUvozev::TypeOf<IMapLevelButtonView>());
    if (auto* buttonView = DivivUvozev::UI::InterfaceOf<IMapLevelButtonView>(view.Get()))
        buttonView->SetLevelNumber(levelNum);
    if (Ref<MapLevelButtonController> button = GetComponentInChildren<MapLevelButtonController>(); button.Get())
        button->SetLevelNumber(levelNum);
}

// The log entry is written at error level on each call, before the button is looked up, so it
// appears even when there is no button to press. Click applies the controller's own checks, so
// this call may still open nothing.
void MapLevelItemView::ClickOnLevelButton()
{
    DivivUvozev::Debug::LogError(
        System::String::New("ClickOnLevelButton clicked " + ScriptRuntime::FloatToText(DivivUvozev::Time::time(), "")));
    if (Ref<MapLevelButtonController> button = GetComponentInChildren<MapLevelButtonController>(); button.Get())
        button->Click();
}

void MapLevelItemView::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapLevelItemView>& b)
{
    b.Name("BrenvikRuvov.Map", "MapLevelItemView")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("levelNumber", &MapLevelItemView::levelNumber)
        .Method<&MapLevelItemView::SetLevelNumber>("SetLevelNumber")
        .Method<&MapLevelItemView::ClickOnLevelButton>("ClickOnLevelButton")
        .Method<&MapLevelItemView::OnBecameInvisible>("OnBecameInvisible")
        .Method<&MapLevelItemView::OnBecameVisible>("OnBecameVisible");
}
} // namespace BrenvikRuvov::Map
