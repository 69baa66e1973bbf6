/*
 * Passes a level number to the level item view found on a given object, raising the null-reference
 * error before anything is changed if the object or its view is absent.
 */
#include "Game/Map/MapEditorInterfaceHelper.h"

#include "Game/Map/MapLevelItemView.h"

namespace BrenvikRuvov::Map
{
void MapEditorInterfaceHelper::InitializeLevelItem(Ref<DivivUvozev::GameObject> obj, int32_t level)
{
    if (obj == nullptr)
        ScriptRuntime::ThrowNullReference();
    Ref<MapLevelItemView> item = obj->GetComponent<MapLevelItemView>();
    if (item == nullptr)
        ScriptRuntime::ThrowNullReference();
    // The number goes to the view as given, with no range check here.
    item->SetLevelNumber(level);
}

void MapEditorInterfaceHelper::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapEditorInterfaceHelper>& b)
{
    b.Name("BrenvikRuvov.Map", "MapEditorInterfaceHelper").Base<DivivUvozev::MonoBehaviour>();
}
} // namespace BrenvikRuvov::Map
