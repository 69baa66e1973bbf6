#pragma once
// BrenvikRuvov.Map.Map: the world map's one service registry; the player
// records read its gate service. Made on first use, reset with the game's
// statics.
#include "Game/Map/IGateService.h"
#include "Game/Map/IMap.h"
#include "Platform/ScriptRuntime/Registration.h"

namespace BrenvikRuvov::Map
{
class Map : public System::Object, public IMap
{
public:
    static Ref<Map> Instance();
    static void ResetStatics() { s_Instance.Reset(); }

    IGateService* GateService() const override { return _gateService; }
    void set_GateService(IGateService* value) override { _gateService = value; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Map>& b);

private:
    IGateService* _gateService = nullptr;
    static inline Ref<Map> s_Instance;
};
} // namespace BrenvikRuvov::Map
