#pragma once
// BrenvikRuvov.Map.MapGate: one gate built from the gate configuration. It
// is open while any of its keys that has a registered command says so; the
// answer is asked afresh every time. Once the popup of an open gate was
// opened, open gates ask for no popup again for the rest of the process.
#include "Game/Map/IGateService.h"
#include "Game/Map/IMapGate.h"
#include "Platform/ScriptRuntime/Registration.h"

namespace BrenvikRuvov::Map
{
class MapGate : public System::Object, public IMapGate
{
public:
    static inline bool _alreadyOpenedOpenPopUp = false;

    // gs builds and outlives the gate.
    explicit MapGate(IGateService* gs) : _gateService(gs) {}

    int32_t Level() const override { return _level; }
    void set_Level(int32_t value) override { _level = value; }
    int32_t Gate() const override { return _gate; }
    void set_Gate(int32_t value) override { _gate = value; }
    Ref<KeyDetails> KeyDictParam() const override { return _keyDictParam; }
    void set_KeyDictParam(Ref<KeyDetails> value) override { _keyDictParam = std::move(value); }

    bool IsOpen() override;
    bool ShouldOpenPopUp() override;
    void OpenPopUp() override;
    IMapGateKey* GetKeyCommand(const Ref<System::String>& keyName) override;
    Ref<KeyDetails> GetKeyCommandDict(const Ref<System::String>& keyName) override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapGate>& b);

private:
    IGateService* _gateService;
    Ref<KeyDetails> _keyDictParam = MakeRef<KeyDetails>();
    int32_t _level = 0;
    int32_t _gate = 0;
};
} // namespace BrenvikRuvov::Map
