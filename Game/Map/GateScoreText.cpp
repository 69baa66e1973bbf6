/*
 * Writes one number into a text mesh, taken from a gate's A-plus key. Start finds the gate through
 * the map's services, walks its key entries and hands the matching command and parameters to the
 * subclass's Score. The two subclasses differ in which number Score returns and in whether the
 * entries are logged. The look-up runs once, so both services must be registered before Start.
 */
#include "Game/Map/GateScoreText.h"

#include "Game/Kit/KitText.h"
#include "Game/Map/IGateService.h"
#include "Game/Map/IMapGate.h"
#include "Game/Map/IPlayerService.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapGateAPlusKey.h"
#include "ScriptAPI/Core/Debug.h"

using namespace BrenvikRuvov::Map;

// A null value gives an empty string, so its entry can still be logged.
std::string GateScoreText::EntryText(const Ref<System::Object>& value)
{
    return value ? KitText::Of(DivivUvozev::ScriptToString(value)) : std::string();
}

void GateScoreText::Start()
{
    _tm = GetComponent<DivivUvozev::TextMesh>();
    _map = Map::Instance().Get();
    if (!_map->PlayerService() || !_map->GateService())
        return;
    IGateService& gates = *_map->GateService();
    // With open level 10 this asks for the gate guarding level 11.
    IMapGate* gate = gates.GateForLevel(_map->PlayerService()->MaxOpenNoneFinishedLevel() + 1);
    if (!gate || !gate->KeyDictParam())
        return;
    for (const auto& [key, value] : *gate->KeyDictParam())
    {
        const std::string keyName = KitText::Of(key);
        if (LogsEntries())
            DivivUvozev::Debug::Log(KitText::Join(name(), " gate ", keyName, ":", EntryText(value)));
        if (keyName != kAPlusKeyName)
            continue;
        // A failed cast gives null, so a command of another kind, or a value that is not a
        // parameter object, skips the entry before Score dereferences anything.
        auto* command = dynamic_cast<MapGateAPlusKey*>(gates.GetKeyCommand(key));
        auto* details = dynamic_cast<KeyDetails*>(value.Get());
        if (!command || !details)
            continue;
        // A missing text mesh drops just the display; the log line below is still written.
        if (_tm)
            _tm->set_text(KitText::Join(Score(*command, details)));
        if (LogsEntries())
            DivivUvozev::Debug::Log(KitText::Join(name(), " gate:", gate->Gate(), ", Level:", gate->Level(),
                                                  ", key:", keyName));
    }
}

int32_t AchivedScore::Score(MapGateAPlusKey& key, KeyDetails* details) { return key.AcheivedScore(details); }

int32_t RequiredScore::Score(MapGateAPlusKey& key, KeyDetails* details) { return key.RequiredScore(details); }

void AchivedScore::DescribeScriptClass(ScriptRuntime::ClassBuilder<AchivedScore>& b)
{
    b.Name("", "AchivedScore")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_tm", &AchivedScore::_tm, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&AchivedScore::Start>("Start")
        .Method<&AchivedScore::Update>("Update");
}

void RequiredScore::DescribeScriptClass(ScriptRuntime::ClassBuilder<RequiredScore>& b)
{
    b.Name("", "RequiredScore")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_tm", &RequiredScore::_tm, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&RequiredScore::Start>("Start")
        .Method<&RequiredScore::Update>("Update");
}
