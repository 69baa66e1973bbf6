#pragma once
// BrenvikRuvov.Map.IMapGateKey: one condition under which a gate opens,
// asked with the gate number, the guarded level and the key's parameters
// from the gate configuration (null when a caller has none).
#include <cstdint>
#include "Sdk/Scripts/Json.h"

namespace BrenvikRuvov::Map
{
// A key's parameters: name to value, as the configuration reader gives them.
using KeyDetails = Brenvik::Plugins::ZOLT::JsonObject;

class IMapGateKey
{
public:
    virtual ~IMapGateKey() = default;
    virtual bool IsOpen(int32_t gate, int32_t level, KeyDetails* keyDetails) = 0;
};
} // namespace BrenvikRuvov::Map
