#pragma once
// Brenvik.Plugins.ZOLT.LocationMgrStatus: the answer to a location's show request.
#include <cstdint>

namespace Brenvik::Plugins::ZOLT
{
enum class LocationMgrStatus : int32_t
{
    LMS_READY = 0,  // shown
    LMS_NOT_READY = 1,
    LMS_NOT_CONFIGURED = 2,
};
} // namespace Brenvik::Plugins::ZOLT
