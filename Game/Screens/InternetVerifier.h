#pragma once
// InternetVerifier: the game's view of internet reachability. Here only the
// status, OFF until a probe answers.
#include <cstdint>
#include "Game/Kit/ZQUSingleton.h"

class InternetVerifier : public ZQUSingleton<InternetVerifier>
{
public:
    enum class ConnectionStatus : int32_t
    {
        ON = 0,
        OFF = 1,
        TESTING = 2,
    };
    static inline ConnectionStatus connectionStatus = ConnectionStatus::OFF;

    // True exactly while the status is ON.
    static bool HasInternetConnection() { return connectionStatus == ConnectionStatus::ON; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<InternetVerifier>& b);
};
