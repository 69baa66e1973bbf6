/*
 * Gives resume states their names for display, falling back to the number for values outside the
 * enum.
 */
#include "Sdk/Scripts/AppLifeCycleResumeState.h"

#include <cstdio>

namespace Brenvik::Plugins::ZOLT
{
const char* AppLifeCycleResumeStateName(AppLifeCycleResumeState state)
{
    switch (state)
    {
    case AppLifeCycleResumeState::ALCRS_NONE: return "ALCRS_NONE";
    case AppLifeCycleResumeState::ALCRS_RESUME: return "ALCRS_RESUME";
    case AppLifeCycleResumeState::ALCRS_NEW_SESSION: return "ALCRS_NEW_SESSION";
    case AppLifeCycleResumeState::ALCRS_RESTART_APP: return "ALCRS_RESTART_APP";
    }
    // Sixteen characters hold any 32-bit number; the text lasts until the same thread asks for
    // another unnamed value.
    static thread_local char number[16];
    return std::snprintf(number, sizeof number, "%d", static_cast<int>(state)) > 0 ? number : "";
}
} // namespace Brenvik::Plugins::ZOLT
