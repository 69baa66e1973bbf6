#pragma once
// Test support: what the level tests and benchmarks need of each level of
// the shipped level data (Content/StreamingAssets/Info.plist), in the map's
// order, and the one-room bundle each level's classroom is built into.
#include <string>
#include <vector>

struct ShippedLevel
{
    std::string name;  // "level1" ...
    std::string room;  // its "levelClassType"
    double timer = 0;  // its "levelTimer"
    std::string mode;  // its "GameMode" / "mode", empty without one
};

// The levels in the order of "levelNames"; none when the file is missing or unreadable.
const std::vector<ShippedLevel>& ShippedLevels();

// The built one-room bundle whose scene is `room`; empty for a room without one.
// The bundles carry the shipped level data.
std::string RoomBundleOf(const std::string& room);
