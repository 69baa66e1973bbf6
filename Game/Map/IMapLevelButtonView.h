#pragma once
// BrenvikRuvov.Map.IMapLevelButtonView: a level button's view, told the
// level it shows.
#include <cstdint>

namespace BrenvikRuvov::Map
{
class IMapLevelButtonView
{
public:
    virtual ~IMapLevelButtonView() = default;
    virtual void SetLevelNumber(int32_t levelNum) = 0;
};
} // namespace BrenvikRuvov::Map
