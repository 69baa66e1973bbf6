#include "Game/Map/MapLevelItemView.h"

#include "Game/Map/IMapLevelButtonView.h"
#include "Game/Map/MapLevelButtonController.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/UIBase/ScriptInterface.h"

namespace BrenvikRuvov::Map
{
void MapLevelItemView::SetLevelNumber(int32_t levelNum)
{
    levelNumber = levelNum;
    Ref<DivivUvozev::Component> view = GetComponentInChildren(DivivUvozev::TypeOf<IMapLevelButtonView>());
    if (auto* buttonView = DivivUvozev::UI::InterfaceOf<IMapLevelButtonView>(view.Get()))
        buttonView->SetLevelNumber(levelNum);
    if (Ref<MapLevelButtonController> button = GetComponentInChildren<MapLevelButtonController>(); button.Get())
        button->SetLevelNumber(levelNum);
}

void MapLevelItemView::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapLevelItemView>& b)
{
    b.Name("BrenvikRuvov.Map", "MapLevelItemView")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("levelNumber", &MapLevelItemView::levelNumber)
        .Method<&MapLevelItemView::SetLevelNumber>("SetLevelNumber");
}
} // namespace BrenvikRuvov::Map
