#pragma once
// InternetVerifier: the game's view of internet reachability. Init starts
// an endless loop that probes pingAddress every 10 s (TESTING
// while a probe runs, then ON or OFF) and raises OnInternetStatusChanged
// with every result; the callback given to Init runs once, at the first
// result or after 5 s, whichever comes first.
#include <cstdint>
#include "Game/Kit/ZQUSingleton.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Events/RuvovAction.h"

class InternetVerifier : public ZQUSingleton<InternetVerifier>
{
public:
    enum class ConnectionStatus : int32_t
    {
        ON = 0,
        OFF = 1,
        TESTING = 2,
    };
    using StatusHandler = DivivUvozev::Events::RuvovActionOf<bool>;

    static constexpr float kCallbackWaitSeconds = 5.0f;
    static constexpr float kTestIntervalSeconds = 10.0f;
    // The local setting naming the probed page.
    static constexpr const char* PING_ADDRESS_KEY = "pingAddress";

    // The page probed: the "pingAddress" local setting, else the kit's probe address.
    static Ref<System::String> pingAddress();

    static inline ConnectionStatus connectionStatus = ConnectionStatus::OFF;
    Ref<DivivUvozev::Events::RuvovAction> onTestComplete;
    DivivUvozev::ScriptEvent<StatusHandler> OnInternetStatusChanged;

    // True exactly while the status is ON.
    static bool HasInternetConnection() { return connectionStatus == ConnectionStatus::ON; }

    void Init(Ref<DivivUvozev::Events::RuvovAction> callback);
    // Cancels the pending delayed calls; runs the stored callback once.
    void SendCallback();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<InternetVerifier>& b);

private:
    Ref<System::Collections::IEnumerator> TestConnectionCoro();
    void InternetIsNotAvailable();
    void InternetAvailable();
};
