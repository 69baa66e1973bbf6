#pragma once
// BrenvikRuvov.Map.IGateService: the map's gates by number and by guarded
// level, the registries of key and popup commands, and the questions the
// map asks before letting the player into a level.
#include <cstdint>
#include "Game/Map/IMapGate.h"
#include "Game/Map/IMapGatePopUp.h"
#include "Sdk/Scripts/ZoltInterface.h"

namespace BrenvikRuvov::Map
{
class IGateService
{
public:
    template <class I>
    using InterfaceRef = Brenvik::Plugins::ZOLT::InterfaceRef<I>;

    virtual ~IGateService() = default;
    // Null when there is no such gate.
    virtual IMapGate* GetGate(int32_t gate) = 0;
    virtual IMapGate* GateForLevel(int32_t level) = 0;
    // A name or gate number is registered once; a second one raises.
    virtual void RegisterKeyCallback(const Ref<System::String>& callbackKeyName, InterfaceRef<IMapGateKey> keyCallback) = 0;
    virtual void RegisterPopUpCallback(int32_t gate, InterfaceRef<IMapGatePopUp> popUpCallback) = 0;
    virtual IMapGateKey* GetKeyCommand(const Ref<System::String>& keyName) = 0;
    virtual bool CanContinueToLevel(int32_t level) = 0;
    // gate: the gate guarding the level, or null.
    virtual bool ShouldOpenGatePopUpForLevel(int32_t level, IMapGate*& gate) = 0;
    virtual void OpenPopUpForGate(bool isOpen, int32_t gate, int32_t level, KeyDetails* gateDetails) = 0;
};
} // namespace BrenvikRuvov::Map
