#pragma once
// BrenvikRuvov.Map.IMapGatePopUp: opens the popup of one gate, open or
// closed.
#include <cstdint>
#include "Game/Map/IMapGateKey.h"

namespace BrenvikRuvov::Map
{
class IMapGatePopUp
{
public:
    virtual ~IMapGatePopUp() = default;
    virtual void OpenPopUp(bool isOpen, int32_t gate, int32_t level, KeyDetails* keyDetails) = 0;
};
} // namespace BrenvikRuvov::Map
