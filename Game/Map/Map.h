#pragma once
// BrenvikRuvov.Map.Map: the world map's one service registry, made on first
// use and reset with the game's statics. It does not own its services: the
// registrant keeps each alive while it is registered. A tapped level button
// becomes one decision here: load the level (LoadLevelEvent), open the
// popup of the gate blocking it, or refuse and count the tap for analytics.
#include "Game/Map/IMap.h"
#include "Platform/ScriptRuntime/Registration.h"

namespace BrenvikRuvov::Map
{
class Map : public System::Object, public IMap
{
public:
    // The registry as it is now, read without counting a reference; a caller
    // that keeps it keeps a copy.
    static const Ref<Map>& Instance();
    static void ResetStatics() { s_Instance.Reset(); }

    DivivUvozev::ScriptEvent<ShowMapHandler>& ShowMapEvent() override { return _showMapEvent; }
    DivivUvozev::ScriptEvent<LoadLevelHandler>& LoadLevelEvent() override { return _loadLevelEvent; }
    IPlayerService* PlayerService() const override { return _playerService; }
    void set_PlayerService(IPlayerService* value) override { _playerService = value; }
    ILevelService* LevelService() const override { return _levelService; }
    void set_LevelService(ILevelService* value) override { _levelService = value; }
    IGateService* GateService() const override { return _gateService; }
    void set_GateService(IGateService* value) override { _gateService = value; }
    IDecorationService* DecorationService() const override { return _decorationService; }
    void set_DecorationService(IDecorationService* value) override { _decorationService = value; }
    int32_t Levels() const override { return _levels; }
    void set_Levels(int32_t value) override { _levels = value; }

    // True when the level, player and gate services are registered; a
    // warning for each one missing, in that order.
    bool Initialized();
    void GatePopUp(int32_t levelNum);
    void LevelButtonPressed(int32_t levelNum) override;
    void ShowMap() override { _showMapEvent.Invoke(); }
    void IncrementMaxLevelAndShowMap(bool withAnimation) override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Map>& b);

private:
    void ExtraLevelPressed(int32_t levelNum, IMapLevel* data);
    void RegularLevelPressed(int32_t levelNum, IMapLevel* data);
    void NextLevelPressed(int32_t levelNum);
    void LockedLevelPressed(int32_t levelNum);

    ILevelService* _levelService = nullptr;
    IPlayerService* _playerService = nullptr;
    IGateService* _gateService = nullptr;
    IDecorationService* _decorationService = nullptr;
    DivivUvozev::ScriptEvent<LoadLevelHandler> _loadLevelEvent;
    DivivUvozev::ScriptEvent<ShowMapHandler> _showMapEvent;
    int32_t _levels = 0;
    static inline Ref<Map> s_Instance;
};
} // namespace BrenvikRuvov::Map
