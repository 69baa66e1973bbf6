/*
 * Looks up a command for each configured key, hands it that key's own nested details, and passes
 * the outcome to the gate service, which opens the popup.
 */
#include "Game/Map/MapGate.h"

#include "ScriptAPI/Core/Debug.h"

namespace BrenvikRuvov::Map
{
bool MapGate::IsOpen()
{
    for (const auto& entry : *_keyDictParam)
    {
        IMapGateKey* key = _gateService->GetKeyCommand(entry.first);
        if (!key)
            continue;
        // The cast gives null when the entry's value is not a KeyDetails, and the key receives
        // that null.
        if (key->IsOpen(_gate, _level, dynamic_cast<KeyDetails*>(entry.second.Get())))
            return true;
    }
    return false;
}

// A closed gate always wants its popup; an open one only until OpenPopUp sets the static flag,
// which all gates share.
bool MapGate::ShouldOpenPopUp() { return !IsOpen() || !_alreadyOpenedOpenPopUp; }

void MapGate::OpenPopUp()
{
    const bool isOpen = IsOpen();
    if (isOpen)
        _alreadyOpenedOpenPopUp = true;
    _gateService->OpenPopUpForGate(isOpen, _gate, _level, _keyDictParam.Get());
}

IMapGateKey* MapGate::GetKeyCommand(const Ref<System::String>& keyName) { return _gateService->GetKeyCommand(keyName); }

Ref<KeyDetails> MapGate::GetKeyCommandDict(const Ref<System::String>& keyName)
{
    Ref<System::Object> details;
    // A null name skips the lookup and is logged as an error. A value of another type returns null
    // without a log line.
    if (keyName.Get() && _keyDictParam->TryGetValue(keyName, details))
        return Ref<KeyDetails>(dynamic_cast<KeyDetails*>(details.Get()));
    DivivUvozev::Debug::LogError(System::String::New("MapGate::GetKeyCommandDict Didn't find dictionary for key " +
                                                     (keyName.Get() ? keyName->ToUTF8() : std::string())));
    return nullptr;
}

void MapGate::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapGate>& b)
{
    b.Name("BrenvikRuvov.Map", "MapGate").Implements<IMapGate>()
        .Field("_keyDictParam", &MapGate::_keyDictParam,
                ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
}
} // namespace BrenvikRuvov::Map
