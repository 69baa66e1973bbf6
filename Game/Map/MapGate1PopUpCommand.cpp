/*
 * Picks a popup prefab by the gate's state, loads it from the resources and keeps the created
 * instance in _popUpPrefab.
 */
#include "Game/Map/MapGate1PopUpCommand.h"

#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Resources.h"

namespace BrenvikRuvov::Map
{
void MapGate1PopUpCommand::OpenPopUp(bool isOpen, int32_t, int32_t, KeyDetails*)
{
    using DivivUvozev::Debug;
    Debug::Log(System::String::New("Map/Gate1PopUpPrefab first instantiation !!"));
    _prefabPath = System::String::New(isOpen ? kOpenPrefab : kClosedPrefab);
    // The cast makes a missing asset and one that is not a GameObject look the same: null. In that
    // case _popUpPrefab keeps its earlier value.
    Ref<DivivUvozev::GameObject> prefab = DivivUvozev::As<DivivUvozev::GameObject>(DivivUvozev::Resources::Load(_prefabPath));
    if (prefab == nullptr)
    {
        Debug::LogError(System::String::New("Null Map/Gate1PopUpPrefab prefab !"));
        return;
    }
    // The loaded prefab is only the template; the instance is the object that appears in the
    // scene. If creation fails, the field is left null.
    _popUpPrefab = DivivUvozev::As<DivivUvozev::GameObject>(DivivUvozev::Object::Instantiate(prefab));
    if (_popUpPrefab == nullptr)
    {
        Debug::LogError(System::String::New("Null Map/Gate1PopUpPrefab instantiation !"));
        return;
    }
    Debug::Log(System::String::New(prefab->name()->ToUTF8() + " instantiated !!!"));
}

void MapGate1PopUpCommand::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapGate1PopUpCommand>& b)
{
    b.Name("BrenvikRuvov.Map", "MapGate1PopUpCommand").Implements<IMapGatePopUp>()
        .Field("_popUpPrefab", &MapGate1PopUpCommand::_popUpPrefab,
                ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
}
} // namespace BrenvikRuvov::Map
