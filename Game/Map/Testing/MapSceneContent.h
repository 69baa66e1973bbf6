#pragma once
// Test support: a small map scene as the game lays it out, for a 240x320
// screen. The orthographic main camera (size 5: 32 pixels a unit) drags
// and pinches; a second camera sees only the "ForeGround" layer. The map
// object (controller, map view, a 3D box over the map's bounds) sits behind
// level spots "LevelItem1".."LevelItemN", one every kSpotSpacing units up
// from kFirstSpotY, each with its button, badge, stars and decoration;
// gates stand halfway below the spot of the level they guard; the mark
// "MapPlayerMark" carries the move animation; "NewPowerup" is the badge,
// switched off. A foreground box
// "ForeGroundBox" lies on the "ForeGround" layer. An event system and an empty
// interface canvas complete it.
#include <string>
#include <utility>
#include <vector>

namespace MapTesting
{
constexpr int kMapScreenWidth = 240;
constexpr int kMapScreenHeight = 320;
constexpr float kSpotSpacing = 3.0f;
constexpr float kFirstSpotY = -12.0f;
constexpr float kMapHalfWidth = 5.0f;
// The foreground box, seen by the fixed foreground camera at the origin:
// 7.5 x 1 units centred 3.5 below the screen's centre.
constexpr float kForeGroundY = -3.5f;

struct MapSceneLayout
{
    int spots = 4;
    std::vector<std::pair<int, int>> gates;  // gate number, the level it guards
    float mapHalfHeight = 16.0f;
    bool closedGatePopup = true;  // the closed-gate popup prefab is in the resources
};

float SpotY(int level);

// Writes the content of a bundle whose first scene holds only a camera and
// whose second is this map scene, "MapScene":
// the services' managers with the interface assembly, the tag
// "MapPlayerMark", the layer "ForeGround" (8), the spots' art, the kit's
// overlay message box, the click sound and, when
// asked, a closed-gate popup prefab holding only its controller.
// Answers whether the bundle was built into bundleFolder.
bool BuildMapSceneBundle(const std::string& contentFolder, const std::string& bundleFolder,
                         const MapSceneLayout& layout, std::string& output);
} // namespace MapTesting
