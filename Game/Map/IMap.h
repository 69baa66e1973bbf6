#pragma once
// BrenvikRuvov.Map.IMap: the world map's service registry, as far as the
// player records need it: the gate service, set by the map's start-up and
// null before.
#include "Game/Map/IGateService.h"

namespace BrenvikRuvov::Map
{
class IMap
{
public:
    virtual ~IMap() = default;
    virtual IGateService* GateService() const = 0;
    virtual void set_GateService(IGateService* value) = 0;
};
} // namespace BrenvikRuvov::Map
