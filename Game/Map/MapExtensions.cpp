/*
 * Works out credits from level grades and finds what gates ask for. Totals are summed afresh from
 * the level service's records at each call. Gate questions go through one helper that pairs a
 * gate's credits key command with its parameters, and the key itself then answers the requirement
 * or whether it is open. The look-up by gate number falls back to the next gate when it fails.
 */
#include "Game/Map/MapExtensions.h"

#include "Game/Map/Map.h"
#include "Game/Map/MapGateCreditsKey.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Debug.h"

namespace BrenvikRuvov::Map
{
namespace
{
Ref<System::String> CreditsKeyName() { return System::String::New("CreditsKey"); }

// The gate's credits key command and its parameters; null when the gate has
// no credits key or the command is no credits key.
MapGateCreditsKey* CreditsKeyOf(IMapGate& gate, Ref<KeyDetails>& details)
{
    auto* key = dynamic_cast<MapGateCreditsKey*>(gate.GetKeyCommand(CreditsKeyName()));
    // The command alone is not enough: its parameters are stored under the same name in the gate's
    // dictionary, and they are fetched only once that entry is known to exist.
    if (!key || !gate.KeyDictParam().Get() || !gate.KeyDictParam()->ContainsKey(CreditsKeyName()))
        return nullptr;
    details = gate.GetKeyCommandDict(CreditsKeyName());
    return key;
}

int32_t CreditsRequiredBy(IMapGate* gate)
{
    Ref<KeyDetails> details;
    MapGateCreditsKey* key = gate ? CreditsKeyOf(*gate, details) : nullptr;
    // 0 stands for a null gate as well as for a gate without a credits key.
    return key ? key->RequiredCerdits(details.Get()) : 0;
}

IMap& CheckedMap(IMap* map)
{
    if (!map)
        ScriptRuntime::ThrowNullReference();
    return *map;
}
} // namespace

int32_t MapExtensions::GetGradeCredits(IMapLevel* level)
{
    if (!level)
        return 0;
    switch (level->Score())
    {
    case 1: return 10;
    case 2: return 20;
    case 3: return 30;
    case 4: return 35;
    default: return 0;
    }
}

int32_t MapExtensions::GetFirstToFinishCredits(IMapLevel* level)
{
    if (!level)
        ScriptRuntime::ThrowNullReference();
    // Kept apart from the grade credits: neither total includes these 5.
    return level->Stars() >= 1 ? 5 : 0;
}

int32_t MapExtensions::GetTotalCredits(ILevelService* levels)
{
    if (!levels)
        ScriptRuntime::ThrowNullReference();
    // Records scored 4, 2 and 0 give 35 + 20 + 0 = 55; a null record adds 0.
    int32_t total = 0;
    for (const auto& [number, record] : levels->Levels())
        total += GetGradeCredits(record.Get());
    return total;
}

IMapGate* MapExtensions::GetNextGate(IMap* map)
{
    IMap& m = CheckedMap(map);
    if (!m.PlayerService() || !m.GateService())
        ScriptRuntime::ThrowNullReference();
    // The increment comes before the look-up, so the open level's own gate is skipped and the last
    // level is included. With level 5 open of 8, levels 6, 7 and 8 are asked; with level 8 open,
    // none is and the answer is null.
    for (int32_t i = m.PlayerService()->MaxOpenNoneFinishedLevel(); i < m.Levels();)
        if (IMapGate* gate = m.GateService()->GateForLevel(++i))
            return gate;
    return nullptr;
}

int32_t MapExtensions::GetCreditsRequiredForNextGate(IMap* map) { return CreditsRequiredBy(GetNextGate(map)); }

int32_t MapExtensions::GetCreditsRequiredForGate(IMap* map, int32_t gateNumber)
{
    try
    {
        IGateService* gates = Map::Instance()->GateService();
        if (!gates)
            ScriptRuntime::ThrowNullReference();
        // Asked before the -1 test, so a script exception raised here for -1 goes through the
        // catch, which gives the same next-gate answer plus a warning.
        IMapGate* gate = gates->GetGate(gateNumber);
        if (gateNumber == -1)
            return GetCreditsRequiredForNextGate(map);
        if (!gate)
            ScriptRuntime::ThrowNullReference();
        return CreditsRequiredBy(gate);
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        DivivUvozev::Debug::LogWarning(System::String::New(
            "Gate error: " + ScriptRuntime::ToUTF8(e.GetException()->Message().Get()) + " trying nextGate()"));
        // Runs outside the try, so an error here, such as the one for a null map, reaches the
        // caller.
        return GetCreditsRequiredForNextGate(map);
    }
}

bool MapExtensions::IsOpenWithCreditsKey(IMapGate* gate)
{
    if (!gate)
        ScriptRuntime::ThrowNullReference();
    Ref<KeyDetails> details;
    MapGateCreditsKey* key = CreditsKeyOf(*gate, details);
    // A gate without a credits key answers false, meaning not opened by credits, whatever other
    // keys it has.
    return key && key->IsOpen(details.Get());
}

void MapExtensions::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapExtensions>& b)
{
    b.Name("BrenvikRuvov.Map", "MapExtensions");
}
} // namespace BrenvikRuvov::Map
