/*
 * Builds the content of a test bundle by joining JSON text. Small helpers return single
 * components, Spot and Gate nest these into objects, and MapScene appends those objects to a fixed
 * list. BuildMapSceneBundle first writes the services' content, then patches the managers file,
 * adds art, sounds and prefabs, and builds last so that the bundle includes them. Objects refer to
 * each other and to the art by id, so an id changed in one string must be changed in the others
 * too.
 */
#include "Game/Map/Testing/MapSceneContent.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/Testing/KitResources.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace MapTesting
{
namespace
{
// Stream output drops trailing zeros, so 16 gives "16" and -0.5 gives "-0.5", where std::to_string
// would give six decimals.
std::string Num(float v)
{
    std::ostringstream text;
    text << v;
    return text.str();
}

// The position is local: for a child object it counts from its parent, not from the scene's
// origin.
std::string At(float x, float y, float z)
{
    return R"({"class": "Transform", "fields": {"m_LocalPosition": {"x": )" + Num(x) + R"(, "y": )" + Num(y) +
           R"(, "z": )" + Num(z) + "}}}";
}

// The argument is the id of a sprite in kMapArt, such as "mapStar", not its m_Name.
std::string SpriteRenderer(const char* sprite)
{
    return R"({"class": "SpriteRenderer", "fields": {"m_Sprite": {"ref": ")" + std::string(sprite) +
           R"("}}})";
}

// `fields` holds the members without their outer braces, and an empty string gives an empty
// object. An id is written only when given; it is needed when another component refers to this
// one. Nothing is escaped, so the arguments must already be valid JSON text.
std::string Script(const std::string& name, const std::string& fields, const std::string& id = {})
{
    return R"({"class": "MonoBehaviour", )" + (id.empty() ? std::string() : R"("id": ")" + id + R"(", )") +
           R"("script": ")" + name + R"(", "fields": {)" + fields + "}}";
}

// The level number goes to the item view, the button controller and the button view, and these
// must agree. The badge, stars and decoration scripts get none here. Badge and Stars are children
// of Button, while Decoration hangs directly under the level item, so moving the button leaves the
// decoration where it is.
std::string Spot(int level)
{
    const std::string n = std::to_string(level);
    std::string stars;
    // Three stars stand in a row at x -0.4, 0 and 0.4, half a unit below the button's centre. The
    // separator is left out before the first, since JSON allows no leading comma.
    for (int i = 0; i < 3; ++i)
        stars += std::string(i ? ", " : "") + R"({"class": "GameObject", "name": "Star)" + std::to_string(i) +
                 R"(", "components": [)" + At(-0.4f + 0.4f * float(i), -0.5f, 0) + ", " + SpriteRenderer("mapStar") +
                 "]}";
    return R"({"class": "GameObject", "name": "LevelItem)" + n + R"(", "components": [)" + At(0, SpotY(level), 0) +
           ", " + Script("BrenvikRuvov.Map.MapLevelItemView", R"("levelNumber": )" + n) + R"(], "children": [
    {"class": "GameObject", "name": "Button", "components": [)" + At(0, 0, 0) + ", " + SpriteRenderer("mapSpotOrg") +
           R"(, {"class": "BoxCollider2D"}, )" +
           Script("BrenvikRuvov.Map.MapLevelButtonController", R"("levelNumber": )" + n) + ", " +
           Script("BrenvikRuvov.Map.MapLevelButtonView", R"("levelNumber": )" + n +
                                                             R"(, "activeSprite": {"ref": "mapSpotActive"},)"
                                                             R"( "noneActiveSprite": {"ref": "mapSpotPlayed"})") +
           R"(], "children": [
      {"class": "GameObject", "name": "Badge", "components": [)" + At(0.5f, 0.5f, 0) + ", " + SpriteRenderer("mapBadge") +
           ", " +
           Script("BrenvikRuvov.Map.MapLevelScoreView",
                  R"("scoreSprite": [{"ref": "mapBadge"}, {"ref": "mapBadge"}, {"ref": "mapBadge"}, {"ref": "mapBadge"}])") +
           R"(]},
      {"class": "GameObject", "name": "Stars", "components": [)" + At(0, 0, 0) + ", " +
           Script("BrenvikRuvov.Map.MapLevelStarsView", "") + R"(], "children": [)" + stars + R"(]}]},
    {"class": "GameObject", "name": "Decoration", "components": [)" + At(-0.8f, 0, 0) + ", " +
           SpriteRenderer("mapBadge") + ", " + Script("BrenvikRuvov.Map.MapLevelDecorationView", "") + "]}]}";
}

// The level sets only the height. A gate guarding level 3 stands at -6 - 1.5 = -7.5, midway
// between spot 2 at -9 and spot 3 at -6. The collider's 2 x 0.5 units match the gate sprites, 128
// x 32 pixels at 64 pixels a unit.
std::string Gate(int gate, int level)
{
    const std::string g = std::to_string(gate);
    return R"({"class": "GameObject", "name": "Gate)" + g + R"(", "components": [)" +
           At(0, SpotY(level) - kSpotSpacing / 2, 0) + ", " + SpriteRenderer("mapGateClosed") +
           R"(, {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 2, "y": 0.5}}}, )" +
           Script("BrenvikRuvov.Map.MapGateView", R"("gateNum": )" + g +
                                                      R"(, "_closeSprite": {"ref": "mapGateClosed"},)"
                                                      R"( "_openSprite": {"ref": "mapGateOpen"})") +
           "]}";
}

// The two culling masks share out the layers: 256 is bit 8 alone, and 4294967039 is all 32 bits
// less that one, so the foreground box is drawn by the second camera and not by the main one.
// Depth runs from the cameras at z -10 through the mark at -1 and the spots at 0 to the map's box
// at 5, which keeps the box behind what stands on it. With the default half height of 16 the box
// is 10 x 32 units.
std::string MapScene(const MapSceneLayout& layout)
{
    std::string text = R"({"objects": [
  {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [)" + At(0, 0, -10) + R"(,
    {"class": "Camera", "id": "mapCamera", "fields": {"orthographic": true, "orthographic size": 5,
      "m_CullingMask": {"m_Bits": 4294967039}}},
    )" + Script("ZQUCameraAspectRatio", "") + ", " + Script("CameraGestureMovment", R"("mapObject": {"ref": "mapObject"})") + ", " + Script("PinchZoom", "") + R"(]},
  {"class": "GameObject", "name": "ForeGround Camera", "components": [)" + At(0, 0, -10) + R"(,
    {"class": "Camera", "fields": {"orthographic": true, "orthographic size": 5, "m_Depth": 1, "m_ClearFlags": 3,
      "m_CullingMask": {"m_Bits": 256}}}]},
  {"class": "GameObject", "name": "ForeGroundBox", "layer": 8, "components": [)" + At(0, kForeGroundY, 0) + R"(,
    {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 7.5, "y": 1}}}]},
  {"class": "GameObject", "id": "mapObject", "name": "Map", "components": [)" + At(0, 0, 5) + R"(,
    {"class": "BoxCollider", "fields": {"m_Size": {"x": )" + Num(2 * kMapHalfWidth) + R"(, "y": )" +
                       Num(2 * layout.mapHalfHeight) + R"(, "z": 1}}},
    )" + Script("MapController", R"("playerMovementSc": {"ref": "markMove"}, "_camera": {"ref": "mapCamera"})") + ", " +
                       Script("BrenvikRuvov.Map.MapView", "") + R"(]},
  {"class": "GameObject", "name": "MapPlayerMark", "tag": "MapPlayerMark", "components": [)" + At(0, 0, -1) + ", " +
                       SpriteRenderer("mapMarkJory") + ", " +
                       Script("MapPlayerMark", R"("jorySprite": {"ref": "mapMarkJory"}, "duvurSprite": {"ref": "mapMarkDuvur"})") +
                       ", " + Script("MapPlayerViewZoomAnim", R"("mapObject": {"ref": "mapObject"})", "markMove") + R"(]},
  {"class": "GameObject", "name": "NewPowerup", "components": [)" + At(0, 0, 0) + ", " +
                       Script("NewPowerupBreathing", R"("m_Enabled": false)") + R"(]},
  {"class": "GameObject", "name": "EventSystem", "components": [
    {"class": "MonoBehaviour", "script": "DivivUvozev.EventSystems.EventSystem"},
    {"class": "MonoBehaviour", "script": "DivivUvozev.EventSystems.TouchInputModule"}]},
  {"class": "GameObject", "name": "Canvas", "layer": 5, "components": [
    {"class": "RectTransform"},
    {"class": "Canvas", "fields": {"m_RenderMode": 0}},
    {"class": "MonoBehaviour", "script": "DivivUvozev.UI.GraphicRaycaster"}]})";
    // The comma leads each added object because the fixed list above ends without one and is never
    // empty; with no spots and no gates the text is still valid JSON.
    for (int level = 1; level <= layout.spots; ++level)
        text += ",\n  " + Spot(level);
    for (const auto& [gate, level] : layout.gates)
        text += ",\n  " + Gate(gate, level);
    return text + "\n]}";
}

// The spots' sprites, cut from the gate popups' atlas.
const char* kMapArt = R"({"objects": [
  {"class": "Texture2D", "id": "mapTestAtlas", "image": "../Images/MapArt.png"},
  {"class": "Sprite", "id": "mapSpotOrg", "fields": {"m_Name": "SpotOrg"}, "sprite": {"texture": "mapTestAtlas", "rect": [0, 740, 64, 64], "pixelsToUnits": 64}},
  {"class": "Sprite", "id": "mapSpotActive", "fields": {"m_Name": "SpotActive"}, "sprite": {"texture": "mapTestAtlas", "rect": [250, 740, 64, 64], "pixelsToUnits": 64}},
  {"class": "Sprite", "id": "mapSpotPlayed", "fields": {"m_Name": "SpotPlayed"}, "sprite": {"texture": "mapTestAtlas", "rect": [750, 680, 64, 64], "pixelsToUnits": 64}},
  {"class": "Sprite", "id": "mapBadge", "fields": {"m_Name": "Badge"}, "sprite": {"texture": "mapTestAtlas", "rect": [750, 610, 32, 32], "pixelsToUnits": 64}},
  {"class": "Sprite", "id": "mapStar", "fields": {"m_Name": "Star"}, "sprite": {"texture": "mapTestAtlas", "rect": [820, 610, 16, 16], "pixelsToUnits": 64}},
  {"class": "Sprite", "id": "mapGateClosed", "fields": {"m_Name": "GateClosed"}, "sprite": {"texture": "mapTestAtlas", "rect": [0, 660, 128, 32], "pixelsToUnits": 64}},
  {"class": "Sprite", "id": "mapGateOpen", "fields": {"m_Name": "GateOpen"}, "sprite": {"texture": "mapTestAtlas", "rect": [330, 740, 128, 32], "pixelsToUnits": 64}},
  {"class": "Sprite", "id": "mapMarkJory", "fields": {"m_Name": "MarkJory"}, "sprite": {"texture": "mapTestAtlas", "rect": [750, 610, 64, 64], "pixelsToUnits": 64}},
  {"class": "Sprite", "id": "mapMarkDuvur", "fields": {"m_Name": "MarkDuvur"}, "sprite": {"texture": "mapTestAtlas", "rect": [820, 610, 64, 64], "pixelsToUnits": 64}}
]})";

// Only gate 1 gets a popup prefab here; its path in the resources is set where the file is
// written.
const char* kClosedGatePopup = R"({"objects": [
  {"class": "GameObject", "id": "closedGatePopup", "name": "Gate1ClosePopUpPrefab", "components": [
    {"class": "Transform"},
    {"class": "MonoBehaviour", "script": "GateViewController"}]}
]})";

// Replaces the first match only. When `from` is absent, find gives npos and replace throws
// std::out_of_range, so a managers file that no longer has the expected text stops the test
// instead of passing unpatched.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}
} // namespace

// Level 1 is at -12 and level 4 at -12 + 3 * 3 = -3. Being linear, it accepts levels beyond the
// layout's spots; level 10 at 15 is the last whose centre lies inside the default map box.
float SpotY(int level) { return kFirstSpotY + kSpotSpacing * float(level - 1); }

bool BuildMapSceneBundle(const std::string& content, const std::string& bundle, const MapSceneLayout& layout,
                         std::string& output)
{
    // The map scene comes second, so that a test can register the map's
    // services in the first before loading it.
    const char* const firstScene = R"({"objects": [{"class": "GameObject", "name": "Boot Camera", "components": [
      {"class": "Camera", "fields": {"orthographic": true}}]}]})";
    // This must come before the managers file is read below, as that file is patched in place
    // rather than written from nothing.
    WriteServicesBundle(content, bundle, firstScene, output, {{"MapScene", MapScene(layout)}});
    // The temporary input stream closes at the end of its statement, before the same path is
    // written again.
    std::stringstream read;
    read << std::ifstream(content + "/ProjectSettings/Managers.json").rdbuf();
    // The interface assembly is listed ahead of the game's own.
    std::string managers = Replaced(read.str(), "\"Game.dll\"", "\"DivivUvozev.UI.dll\", \"Game.dll\"");
    // One replacement adds two things: the name of layer 8, as a member before the tag list, and
    // the tag as the list's first entry. No comma follows the tag, so the list being patched has
    // to be empty.
    managers = Replaced(managers, "\"tags\": [", R"("User Layer 8": "ForeGround", "tags": ["MapPlayerMark")");
    WriteContentFile(content, "ProjectSettings/Managers.json", managers);
    const std::filesystem::path images = std::filesystem::path(content) / "Images";
    // copy_file does not create missing folders, so they are made first.
    std::filesystem::create_directories(images);
    const std::filesystem::path atlas = std::filesystem::path(RUVOV_CONTENT_DIR) / "Images" / "MapGatePopups.png";
    // The atlas is copied under the name that kMapArt uses in its relative image path. Overwriting
    // lets the same content folder be used again; without that option an existing file would make
    // the copy throw.
    std::filesystem::copy_file(atlas, images / "MapArt.png", std::filesystem::copy_options::overwrite_existing);
    WriteContentFile(content, "Assets/MapArt.json", kMapArt);
    WriteContentFile(content, "Resources/Prefabs/OverLayMsg.json", kPlainOverlayPrefab);
    // The interface's click sound, as shipped.
    const std::filesystem::path shipped(RUVOV_CONTENT_DIR);
    std::filesystem::create_directories(std::filesystem::path(content) / "Sounds");
    std::filesystem::create_directories(std::filesystem::path(content) / "Resources" / "Sounds");
    // Both paths are the same below the shipped folder and below the test's, so one name serves as
    // source and target.
    for (const char* file : {"Sounds/click_button.wav", "Resources/Sounds/click_button.json"})
        std::filesystem::copy_file(shipped / file, std::filesystem::path(content) / file,
                                   std::filesystem::copy_options::overwrite_existing);
    if (layout.closedGatePopup)
        WriteContentFile(content, "Resources/Map/Prefabs/Gate1ClosePopUpPrefab.json", kClosedGatePopup);
    // The answer is that of this final build, which takes in the files added since the services'
    // content was written.
    return BuildKitBundle(content, bundle, output);
}
} // namespace MapTesting
