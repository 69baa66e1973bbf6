#pragma once
// BrenvikRuvov.Map.IMapGate: a gate of the world map, as far as the level
// records ask of it: whether it is open for the player.
namespace BrenvikRuvov::Map
{
class IMapGate
{
public:
    virtual ~IMapGate() = default;
    virtual bool IsOpen() = 0;
};
} // namespace BrenvikRuvov::Map
