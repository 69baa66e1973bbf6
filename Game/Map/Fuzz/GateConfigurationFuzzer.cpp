// libFuzzer entry: any text as a gate configuration. The service is built
// whole or refused whole, and asking every gate whether it is open never
// raises: each credits key it carries was checked when it was built.
#include <cstdlib>
#include <string>

#include "Game/GameImage.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapGateCreditsKey.h"
#include "Game/Map/MapGateService.h"
#include "Game/Map/Testing/MapTestServices.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace BrenvikRuvov::Map;
    static MapTesting::RecordLevels levels;
    static const bool started = [] {
        ScriptRuntime::Initialize("fuzz");
        // The game's classes hold fields of the engine image's classes.
        DivivUvozev::RegisterEngineImage();
        RegisterGameImages();
        levels.SetScores({4, 3, 2, 1});
        Map::Instance()->set_LevelService(&levels);
        return true;
    }();
    (void)started;
    auto document = Brenvik::Plugins::ZOLT::Json::Deserialize(
        System::String::New(std::string(reinterpret_cast<const char*>(data), size)));
    auto* config = dynamic_cast<KeyDetails*>(document.Get());
    Ref<System::Object> gates;
    if (config)
        config->TryGetValue(System::String::New("MapGates"), gates);
    auto service = MakeRef<MapGateService>();
    service->RegisterKeyCallback(System::String::New("CreditsKey"),
                                 IGateService::InterfaceRef<IMapGateKey>(MakeRef<MapGateCreditsKey>()));
    const bool built = service->BuildGates(Ref<KeyDetails>(dynamic_cast<KeyDetails*>(gates.Get())));
    if (!built && !service->Gates().empty())
        std::abort();
    try
    {
        for (const auto& [number, gate] : service->Gates())
            if (service->GetGate(number) != gate.Get() || service->GateForLevel(gate->Level()) != gate.Get())
                std::abort();
            else
                (void)gate->IsOpen();
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        std::abort();
    }
    return 0;
}
