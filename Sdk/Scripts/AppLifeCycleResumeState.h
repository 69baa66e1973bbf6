#pragma once
// Brenvik.Plugins.ZOLT.AppLifeCycleResumeState: how the SDK counts a return
// to the foreground.
#include <cstdint>

namespace Brenvik::Plugins::ZOLT
{
enum class AppLifeCycleResumeState : int32_t
{
    ALCRS_NONE = 0,
    ALCRS_RESUME = 1,
    ALCRS_NEW_SESSION = 2,
    ALCRS_RESTART_APP = 3,
};

// The value's name ("ALCRS_NEW_SESSION"); the number as text for any other value.
const char* AppLifeCycleResumeStateName(AppLifeCycleResumeState state);
} // namespace Brenvik::Plugins::ZOLT
