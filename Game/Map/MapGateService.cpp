/*
 * Builds the map's gates from the "MapGates" configuration object and finds them by gate number or
 * by level. New loads the configuration and passes it to BuildGates, which reads each entry
 * through ReadGateEntry; the helpers below throw GateFormatError on a broken rule and BuildGates
 * catches it. Both gate maps share the same MapGate objects. Key and popup commands sit in
 * separate registries filled by the Register calls, and rebuilding the gates leaves those
 * registries as they are.
 */
#include "Game/Map/MapGateService.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "Game/Kit/ZQULocalConfig.h"
#include "Game/Map/MapConvert.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Debug.h"

namespace BrenvikRuvov::Map
{
namespace
{
using GateText = Ref<System::String>;

GateText GateName(const char* text) { return System::String::New(text); }

// A broken format rule, named by its message.
struct GateFormatError
{
    std::string rule;
};

// The whole number of a configuration member: a JSON number or numeric
// text within 32 bits; anything else breaks the format.
int32_t GateWholeNumber(System::Object* value, const std::string& what)
{
    // Null or a value of another type skips the conversion and ends at the throw below, as does a
    // ScriptException from ToInt32, so callers see one error type for each bad number.
    const bool number = value && (ScriptRuntime::Unbox<int64_t>(value) || ScriptRuntime::Unbox<double>(value) ||
                                  dynamic_cast<System::String*>(value));
    try
    {
        if (number)
            return MapConvert::ToInt32(value);
    }
    catch (const ScriptRuntime::ScriptException&)
    {
    }
    throw GateFormatError{what + " is not a 32-bit whole number"};
}

// The numeric parameters the key commands read must read as numbers.
void CheckKeyNumbers(const std::string& keyName, KeyDetails& details, const std::string& where)
{
    struct KeyNumbers
    {
        std::string_view key;
        std::array<std::string_view, 3> names;  // empty names end the list
    };
    // Keys without a row here pass unchecked. For the listed ones only parameters that are present
    // are tested, so a "CreditsKey" without "RequiredCredits" is accepted at this stage.
    static constexpr KeyNumbers kNumbers[] = {{"CreditsKey", {"RequiredCredits"}},
                                              {"8APlusGrades", {"fromLevel", "Level", "required"}}};
    const auto found = std::find_if(std::begin(kNumbers), std::end(kNumbers),
                                    [&](const KeyNumbers& numbers) { return numbers.key == keyName; });
    if (found == std::end(kNumbers))
        return;
    for (const auto& entry : details)
        for (std::string_view name : found->names)
            if (!name.empty() && entry.first->ToUTF8() == name)
                GateWholeNumber(entry.second.Get(),
                                "\"" + std::string(name) + "\" of key \"" + keyName + "\" of " + where);
}

void CopyGateKeys(System::Object* keys, MapGate& gate, const std::string& where)
{
    auto* keyObject = dynamic_cast<KeyDetails*>(keys);
    if (!keyObject)
        throw GateFormatError{"\"Keys\" of " + where + " is not an object"};
    for (const auto& entry : *keyObject)
    {
        const std::string name = entry.first->ToUTF8();
        // ReadGateEntry adds this key to each gate itself, so the configuration may not supply its
        // own.
        if (name == "GatePassKey")
            throw GateFormatError{where + " lists \"GatePassKey\""};
        auto* details = dynamic_cast<KeyDetails*>(entry.second.Get());
        if (!details)
            throw GateFormatError{"key \"" + name + "\" of " + where + " has no parameter object"};
        CheckKeyNumbers(name, *details, where);
        gate.KeyDictParam()->Set(entry.first, entry.second);
    }
}

// Members other than "gate", "Keys" and "Level" are skipped without an error, and an absent one
// leaves the value the new MapGate started with.
Ref<MapGate> ReadGateEntry(IGateService* service, const Ref<System::String>& entryName, System::Object* value)
{
    const std::string where = "gate entry \"" + entryName->ToUTF8() + "\"";
    auto* entry = dynamic_cast<KeyDetails*>(value);
    if (!entry)
        throw GateFormatError{where + " is not an object"};
    auto gate = MakeRef<MapGate>(service);
    for (const auto& member : *entry)
    {
        const std::string name = member.first->ToUTF8();
        if (name == "gate")
            gate->set_Gate(GateWholeNumber(member.second.Get(), "\"gate\" of " + where));
        else if (name == "Keys")
            CopyGateKeys(member.second.Get(), *gate, where);
        else if (name == "Level")
            gate->set_Level(GateWholeNumber(member.second.Get(), "\"Level\" of " + where));
    }
    // Added after the loop with an empty parameter object, so a gate has this key even when its
    // entry has no "Keys".
    gate->KeyDictParam()->Set(GateName("GatePassKey"), MakeRef<KeyDetails>());
    return gate;
}

// A null setting and an empty one both come back as "", which lets the caller test for a missing
// setting with empty() alone.
std::string LocalSetting(const char* key)
{
    Ref<System::String> value = ZQULocalConfig::Instance()->GetValue(GateName(key), System::String::Empty());
    return value.Get() ? value->ToUTF8() : std::string();
}
} // namespace

// A component is created even when a setting is missing; its address is then empty, and New checks
// for that before it starts a download.
Ref<ZQURemoteConfigAsFile> MapGateService::CreateAndLoadRemoteConfig()
{
    const std::string domain = LocalSetting(ZQURemoteConfigAsFile::S3_CLOUD_FRONT_DOMAIN_KEY);
    const std::string bundle = LocalSetting(ZQURemoteConfigAsFile::BUNDLE_IDENTIFIER);
    std::string address;
    if (domain.empty() || bundle.empty())
        DivivUvozev::Debug::LogWarning(GateName(
            "MapGateService: \"s3CloudFrontDomain\" or \"bundleIdentifier\" is not set; the gate configuration is "
            "not downloaded"));
    else
        address = domain + "/" + bundle + "/" + "map" + "/config.json.txt";
    return ZQURemoteConfigAsFile::Create(System::String::New(address), GateName("map"));
}

Ref<MapGateService> MapGateService::New()
{
    auto service = MakeRef<MapGateService>();
    service->_rmtCfg = CreateAndLoadRemoteConfig();
    // With an empty address there is nothing to fetch, but the gates are still built below from
    // whatever GetDict returns.
    if (!(*service->_rmtCfg->_remoteConfigUrl)[0]->ToUTF8().empty())
        service->_rmtCfg->Redownload();
    service->BuildGates(service->_rmtCfg->GetDict(GateName("MapGates")));
    return service;
}

bool MapGateService::BuildGates(const Ref<KeyDetails>& mapGates)
{
    // Cleared before anything is read, so a null or refused configuration leaves no gates from an
    // earlier build behind.
    _gates.clear();
    _gatePerLevel.clear();
    if (!mapGates.Get())
        return true;
    // Entries are collected in local maps and moved into the members only after the last one has
    // passed, so a bad third entry also discards the two good ones before it.
    GateMap gates, perLevel;
    try
    {
        for (const auto& entry : *mapGates)
        {
            Ref<MapGate> gate = ReadGateEntry(this, entry.first, entry.second.Get());
            // emplace reports false when the number is taken: two entries with gate 3 end the
            // build with "gate number 3 is used twice". The level check below works the same way.
            if (!gates.emplace(gate->Gate(), gate).second)
                throw GateFormatError{"gate number " + std::to_string(gate->Gate()) + " is used twice"};
            if (!perLevel.emplace(gate->Level(), gate).second)
                throw GateFormatError{"level " + std::to_string(gate->Level()) + " is guarded twice"};
        }
    }
    catch (const GateFormatError& error)
    {
        DivivUvozev::Debug::LogError(System::String::New("MapGateService: gate configuration refused: " + error.rule));
        return false;
    }
    _gates = std::move(gates);
    _gatePerLevel = std::move(perLevel);
    return true;
}

// Returns a plain pointer to a gate owned by the service, or null for an unknown number.
// BuildGates drops the service's references, so fetch the pointer again after a rebuild.
IMapGate* MapGateService::GetGate(int32_t gate)
{
    auto found = _gates.find(gate);
    return found == _gates.end() ? nullptr : found->second.Get();
}

// Matches the exact level only: with a gate at level 20, level 21 gives null.
IMapGate* MapGateService::GateForLevel(int32_t level)
{
    auto found = _gatePerLevel.find(level);
    return found == _gatePerLevel.end() ? nullptr : found->second.Get();
}

// A name can be registered once per service; a second registration raises and leaves the first
// command in place. Names are compared as UTF-8 text, so case matters.
void MapGateService::RegisterKeyCallback(const Ref<System::String>& callbackKeyName,
                                         InterfaceRef<IMapGateKey> keyCallback)
{
    if (!callbackKeyName.Get())
        ScriptRuntime::Raise<System::ArgumentNullException>("Value cannot be null.\nParameter name: key");
    if (!_keyCallback.emplace(callbackKeyName->ToUTF8(), std::move(keyCallback)).second)
        ScriptRuntime::Raise<System::ArgumentException>("An element with the same key already exists in the dictionary.");
}

// As with keys, a second command for the same gate raises instead of replacing the first.
void MapGateService::RegisterPopUpCallback(int32_t gate, InterfaceRef<IMapGatePopUp> popUpCallback)
{
    if (!_popUpCallback.emplace(gate, std::move(popUpCallback)).second)
        ScriptRuntime::Raise<System::ArgumentException>("An element with the same key already exists in the dictionary.");
}

// A null name and an unregistered one both give null, so callers must check the result before
// using it.
IMapGateKey* MapGateService::GetKeyCommand(const Ref<System::String>& keyName)
{
    if (!keyName.Get())
        return nullptr;
    auto found = _keyCallback.find(keyName->ToUTF8());
    return found == _keyCallback.end() ? nullptr : found->second.Get();
}

// A level without a gate is free to enter; otherwise the gate's own IsOpen decides.
bool MapGateService::CanContinueToLevel(int32_t level)
{
    IMapGate* gate = GateForLevel(level);
    return !gate || gate->IsOpen();
}

// The gate argument is written even when the result is false: it is null for an unguarded level,
// and otherwise the gate that needs no popup.
bool MapGateService::ShouldOpenGatePopUpForLevel(int32_t level, IMapGate*& gate)
{
    gate = GateForLevel(level);
    return gate && gate->ShouldOpenPopUp();
}

void MapGateService::OpenPopUpForGate(bool isOpen, int32_t gate, int32_t level, KeyDetails* gateDetails)
{
    auto found = _popUpCallback.find(gate);
    // A registered but empty command counts as missing, so it is logged instead of being called
    // through null.
    if (found == _popUpCallback.end() || !found->second)
    {
        DivivUvozev::Debug::LogError(System::String::New("No gate popUp for gate " + std::to_string(gate)));
        return;
    }
    found->second->OpenPopUp(isOpen, gate, level, gateDetails);
}

void MapGateService::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapGateService>& b)
{
    b.Name("BrenvikRuvov.Map", "MapGateService").Implements<IGateService>()
        .Field("_rmtCfg", &MapGateService::_rmtCfg, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
}
} // namespace BrenvikRuvov::Map
