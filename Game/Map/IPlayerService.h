#pragma once
// BrenvikRuvov.Map.IPlayerService: the player's progress as the map reads
// it: the highest regular level the player may play next.
#include <cstdint>

namespace BrenvikRuvov::Map
{
class IPlayerService
{
public:
    virtual ~IPlayerService() = default;
    virtual int32_t MaxOpenNoneFinishedLevel() const = 0;
    virtual void set_MaxOpenNoneFinishedLevel(int32_t value) = 0;
    virtual void Init() = 0;
    virtual void Save() = 0;
};
} // namespace BrenvikRuvov::Map
