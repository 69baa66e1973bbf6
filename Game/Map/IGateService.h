#pragma once
// BrenvikRuvov.Map.IGateService: the map's gates, as far as the level
// records ask of it: the gate that stands before a level, or null.
#include <cstdint>
#include "Game/Map/IMapGate.h"

namespace BrenvikRuvov::Map
{
class IGateService
{
public:
    virtual ~IGateService() = default;
    virtual IMapGate* GateForLevel(int32_t level) = 0;
};
} // namespace BrenvikRuvov::Map
