/*
 * Turns a click into a CreatePrefab request for the name in kStorePrefab; the button keeps no
 * state of its own.
 */
#include "Game/Map/MapStoreButton.h"

#include "Game/Screens/InstantiateGUIPrefab.h"

void MapStoreButton::OnClick() { InstantiateGUIPrefab::CreatePrefab(System::String::New(kStorePrefab)); }

void MapStoreButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapStoreButton>& b)
{
    b.Name("", "MapStoreButton").Base<DivivUvozev::MonoBehaviour>().Method<&MapStoreButton::OnClick>("OnClick");
}
