#pragma once
// BrenvikRuvov.Map.IMapGateView: a gate's view, told the gate it shows.
#include <cstdint>

namespace BrenvikRuvov::Map
{
class IMapGateView
{
public:
    virtual ~IMapGateView() = default;
    virtual void SetGateNumber(int32_t gateNum) = 0;
};
} // namespace BrenvikRuvov::Map
