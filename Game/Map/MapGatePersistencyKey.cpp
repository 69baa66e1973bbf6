/*
 * Turns a gate's parameters into a preference flag name and reads or writes that flag. IsOpen
 * leaves the name in the static lastKeyChecked, and OpenKey, which takes no arguments, sets that
 * name; the flag opened is thus the one from the latest evaluation in any instance. CloseKey
 * builds names from its own parameters and leaves lastKeyChecked alone.
 */
#include "Game/Map/MapGatePersistencyKey.h"

#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "ScriptAPI/Core/Debug.h"

namespace BrenvikRuvov::Map
{
namespace
{
// A null value adds nothing to the name: "friend" with null gives "MapGatePersistencyKey_friend".
Ref<System::String> PersistencyFlagName(const Ref<System::String>& name, const Ref<System::Object>& value)
{
    const std::string text = value.Get() ? DivivUvozev::ScriptToString(value)->ToUTF8() : std::string();
    return System::String::New("MapGatePersistencyKey_" + name->ToUTF8() + text);
}
} // namespace

bool MapGatePersistencyKey::IsOpen(int32_t, int32_t, KeyDetails* keyDetails)
{
    // Returning here keeps the name remembered from an earlier evaluation.
    if (!keyDetails || keyDetails->Count() == 0)
        return false;
    for (const auto& entry : *keyDetails)
        lastKeyChecked = PersistencyFlagName(entry.first, entry.second);
    return ZQUPlayerPrefsWrapperSc::GetValue(lastKeyChecked, false);
}

void MapGatePersistencyKey::OpenKey()
{
    if (!lastKeyChecked.Get())
    {
        DivivUvozev::Debug::LogWarning(
            System::String::New("MapGatePersistencyKey.OpenKey: no persistency key was evaluated yet"));
        return;
    }
    ZQUPlayerPrefsWrapperSc::SetValue(lastKeyChecked, true);
}

void MapGatePersistencyKey::CloseKey(KeyDetails* keyDetails)
{
    if (!keyDetails)
        return;
    for (const auto& entry : *keyDetails)
        ZQUPlayerPrefsWrapperSc::SetValue(PersistencyFlagName(entry.first, entry.second), false);
}

void MapGatePersistencyKey::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapGatePersistencyKey>& b)
{
    b.Name("BrenvikRuvov.Map", "MapGatePersistencyKey").Implements<IMapGateKey>();
}
} // namespace BrenvikRuvov::Map
