#pragma once
// The score texts of the gate popups: AchivedScore and RequiredScore show the
// A-plus count achieved and required by the gate in front of the next level,
// when that gate has an "8APlusGrades" key and the gate service holds an
// A-plus key command under that name; otherwise the prefab's text stays.
// RequiredScore also logs the gate's key entries.
#include <string>

#include "Game/Map/IMap.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/TextMesh.h"

namespace BrenvikRuvov::Map
{
class MapGateAPlusKey;
}

// What the two texts share: the look-up of the gate and its key.
class GateScoreText : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr const char* kAPlusKeyName = "8APlusGrades";

    Ref<DivivUvozev::TextMesh> _tm;
    BrenvikRuvov::Map::IMap* _map = nullptr;

    void Start();
    void Update() {}

    // A key entry's value as the log lines show it: its script text.
    static std::string EntryText(const Ref<System::Object>& value);

protected:
    virtual bool LogsEntries() const = 0;
    virtual int32_t Score(BrenvikRuvov::Map::MapGateAPlusKey& key, BrenvikRuvov::Map::KeyDetails* details) = 0;
};

class AchivedScore : public GateScoreText
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<AchivedScore>& b);

protected:
    bool LogsEntries() const override { return false; }
    int32_t Score(BrenvikRuvov::Map::MapGateAPlusKey& key, BrenvikRuvov::Map::KeyDetails* details) override;
};

class RequiredScore : public GateScoreText
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RequiredScore>& b);

protected:
    bool LogsEntries() const override { return true; }
    int32_t Score(BrenvikRuvov::Map::MapGateAPlusKey& key, BrenvikRuvov::Map::KeyDetails* details) override;
};
