#pragma once
// BrenvikRuvov.Map.MapGateService: the gates of the world map, built once
// from the gate configuration (the remote configuration with prefix "map":
// the stored copy, seeded from the packaged "map/default/config"), and the
// registries of key and popup commands. A download started at build time
// takes effect at the next build. A configuration that breaks the format
// (an entry, its "Keys" or a key's parameters not an object, a gate number
// or level that is no 32-bit whole number or is used twice, "GatePassKey"
// listed) is refused whole: one error line naming the rule, and no gates.
#include <map>
#include <string>
#include "Game/Kit/ZQURemoteConfigAsFile.h"
#include "Game/Map/IGateService.h"
#include "Game/Map/MapGate.h"
#include "Platform/ScriptRuntime/Registration.h"

namespace BrenvikRuvov::Map
{
class MapGateService : public System::Object, public IGateService
{
public:
    using GateMap = std::map<int32_t, Ref<MapGate>>;

    // Loads the configuration, starts its download and builds the gates.
    static Ref<MapGateService> New();
    // The component holding the gate configuration. Its address is
    // "s3CloudFrontDomain" + "/" + "bundleIdentifier" + "/map/config.json.txt"
    // from the local configuration; without both settings it has no address.
    static Ref<ZQURemoteConfigAsFile> CreateAndLoadRemoteConfig();
    // Builds the gates of a "MapGates" object (null: no gates). False, with
    // the error line and no gates, when the object breaks the format.
    bool BuildGates(const Ref<KeyDetails>& mapGates);

    const GateMap& Gates() const { return _gates; }
    const Ref<ZQURemoteConfigAsFile>& RemoteConfig() const { return _rmtCfg; }

    IMapGate* GetGate(int32_t gate) override;
    IMapGate* GateForLevel(int32_t level) override;
    void RegisterKeyCallback(const Ref<System::String>& callbackKeyName, InterfaceRef<IMapGateKey> keyCallback) override;
    void RegisterPopUpCallback(int32_t gate, InterfaceRef<IMapGatePopUp> popUpCallback) override;
    IMapGateKey* GetKeyCommand(const Ref<System::String>& keyName) override;
    bool CanContinueToLevel(int32_t level) override;
    bool ShouldOpenGatePopUpForLevel(int32_t level, IMapGate*& gate) override;
    void OpenPopUpForGate(bool isOpen, int32_t gate, int32_t level, KeyDetails* gateDetails) override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapGateService>& b);

private:
    std::map<std::string, InterfaceRef<IMapGateKey>> _keyCallback;
    std::map<int32_t, InterfaceRef<IMapGatePopUp>> _popUpCallback;
    GateMap _gates;
    GateMap _gatePerLevel;
    Ref<ZQURemoteConfigAsFile> _rmtCfg;
};
} // namespace BrenvikRuvov::Map
