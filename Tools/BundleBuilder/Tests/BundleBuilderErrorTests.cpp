/*
 * Feeds the bundle builder content it must refuse, then checks where the ContentError points and
 * what stays on disk. A table of broken scenes and assets runs through one parameterised test: a
 * row is written to a fresh temporary folder, built, and compared with the file, object, field and
 * text of the error. Separate tests cover a rebuild over an existing bundle, the scene list of the
 * build settings and a sprite cut from a real picture. One test goes the other way: content with a
 * declared tag must build, and the tag must then resolve in this process.
 */
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Core/SceneLoad/TagLayerTables.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
// One row of the table: the first members are the content to write, the last two the error it must
// cause. It is filled by position, so a new member or a changed order means going through the
// rows. The pointers refer to string literals, which live as long as the program, so copies of a
// row stay valid.
struct BadContentCase
{
    // Plays no part in the build. It is printed with the failed checks, because the generated test
    // name carries just a number.
    const char* what;
    // The text becomes Scenes/Test.json, so file names inside it are taken from the Scenes folder:
    // "a.flac" is reported as "Scenes/a.flac", "../Images/Note.png" as "Images/Note.png", and
    // "../../x.wav" climbs out of the content folder and is refused.
    const char* sceneObjects;  // the scene's objects
    // The path starts at the content folder, so a row can write Images/Note.png as well as
    // Assets/Rock.json. Rows whose fault lies in the scene alone leave it null.
    const char* assetFile;     // extra file below Assets/, or null
    // Used just when assetFile is set, and null in the same rows. It is written as it stands,
    // which is how plain text ends up under a picture's or a package's name.
    const char* assetText;
    // The object is the id of the innermost one at fault: for the component "w" inside the game
    // object "go" it is "w". The field is a path with dots for nesting and indices from zero, as
    // in "controller.layers[0].states[0].clip". A fault between two files is placed in the one
    // that holds the bad reference or the repeated id.
    ContentLocation where;
    // Matched as a substring, so a row can quote the telling words and leave out the location in
    // front of them.
    const char* message; // part of the text
};

// Some rows break more than one rule and so fix the order of the checks. The short sprite
// rectangle also names an unknown texture, yet the rectangle is reported; "a.flac" does not exist,
// yet its kind is reported, not a failed read. Other rows sit just past a limit: seven corners
// where six are allowed, or a corner at x 25 in tile 1 of size 10, which spans 10 to 20. In a new
// row, keep the rest of the content valid, or an earlier check may answer instead.
const BadContentCase kBadContentCases[] = {
    {"malformed JSON", "[{\"class\": \"GameObject\",\n \"name\": }]", nullptr, nullptr,
     {"Scenes/Test.json", "", ""}, "malformed JSON at line 2"},
    {"unknown class", R"([{"class": "Spaceship", "id": "ship"}])", nullptr, nullptr,
     {"Scenes/Test.json", "ship", "class"}, "unknown class \"Spaceship\""},
    {"unknown component class", R"([{"class": "GameObject", "id": "go", "components": [{"class": "Warp", "id": "w"}]}])",
     nullptr, nullptr, {"Scenes/Test.json", "w", "class"}, "unknown class \"Warp\""},
    {"a non-component in components", R"([{"class": "GameObject", "components": [{"class": "TextAsset", "id": "t"}]}])",
     nullptr, nullptr, {"Scenes/Test.json", "t", "class"}, "TextAsset is not a component"},
    {"unknown field", R"([{"class": "GameObject", "components": [{"class": "Camera", "id": "cam", "fields": {"m_Fov": 3}}]}])",
     nullptr, nullptr, {"Scenes/Test.json", "cam", "m_Fov"}, "unknown field of \"Camera\""},
    {"unknown nested field",
     R"([{"class": "GameObject", "components": [{"class": "Transform", "id": "t", "fields": {"m_LocalPosition": {"w": 1}}}]}])",
     nullptr, nullptr, {"Scenes/Test.json", "t", "m_LocalPosition.w"}, "unknown field of \"Vector3f\""},
    {"number for a bool", R"([{"class": "GameObject", "components": [{"class": "Camera", "id": "cam", "fields": {"orthographic": 1}}]}])",
     nullptr, nullptr, {"Scenes/Test.json", "cam", "orthographic"}, "expected true or false"},
    {"text for an integer", R"([{"class": "GameObject", "components": [{"class": "Camera", "id": "cam", "fields": {"m_ClearFlags": "two"}}]}])",
     nullptr, nullptr, {"Scenes/Test.json", "cam", "m_ClearFlags"}, "expected an integer from 0 to 4294967295"},
    {"integer out of range", R"([{"class": "GameObject", "components": [{"class": "Camera", "id": "cam", "fields": {"m_ClearFlags": -1}}]}])",
     nullptr, nullptr, {"Scenes/Test.json", "cam", "m_ClearFlags"}, "expected an integer from 0 to 4294967295"},
    {"text for a float", R"([{"class": "GameObject", "components": [{"class": "Camera", "id": "cam", "fields": {"m_BackGroundColor": {"r": "red"}}}]}])",
     nullptr, nullptr, {"Scenes/Test.json", "cam", "m_BackGroundColor.r"}, "expected a number"},
    {"number for a structure", R"([{"class": "GameObject", "components": [{"class": "Camera", "id": "cam", "fields": {"m_NormalizedViewPortRect": 1}}]}])",
     nullptr, nullptr, {"Scenes/Test.json", "cam", "m_NormalizedViewPortRect"}, "expected a JSON object of fields"},
    {"bare id for a reference",
     R"([{"class": "GameObject", "components": [{"class": "BoxCollider2D", "id": "box", "fields": {"m_Material": "stone"}}]}])",
     nullptr, nullptr, {"Scenes/Test.json", "box", "m_Material"}, "expected null or {\"ref\": \"id\"}"},
    {"dangling reference",
     R"([{"class": "GameObject", "components": [{"class": "BoxCollider2D", "id": "box", "fields": {"m_Material": {"ref": "stone"}}}]}])",
     nullptr, nullptr, {"Scenes/Test.json", "box", "m_Material"}, "no object has the id \"stone\""},
    {"reference of the wrong class",
     R"([{"class": "GameObject", "id": "rock", "components": [{"class": "BoxCollider2D", "id": "box", "fields": {"m_Material": {"ref": "rock"}}}]}])",
     nullptr, nullptr, {"Scenes/Test.json", "box", "m_Material"}, "\"rock\" is a GameObject, not a PhysicsMaterial2D"},
    {"asset referring to a scene object", R"([{"class": "GameObject", "id": "rock"}])", "Assets/Rock.json",
     R"({"objects": [{"class": "PreloadData", "id": "list", "fields": {"m_Assets": [{"ref": "rock"}]}}]})",
     {"Assets/Rock.json", "list", "m_Assets[0]"}, "\"rock\" is a scene object of another file (Data/mainData)"},
    {"duplicate id across files", R"([{"class": "GameObject", "id": "stone"}])", "Assets/Stone.json",
     R"({"objects": [{"class": "PhysicsMaterial2D", "id": "stone"}]})",
     {"Assets/Stone.json", "stone", "id"}, "the id \"stone\" is also used in Scenes/Test.json"},
    {"duplicate id in one file", R"([{"class": "GameObject", "id": "a", "components": [{"class": "Camera", "id": "a"}]}])",
     nullptr, nullptr, {"Scenes/Test.json", "a", "id"}, "the id \"a\" is also used in Scenes/Test.json"},
    {"unknown tag", R"([{"class": "GameObject", "id": "go", "tag": "Boss"}])", nullptr, nullptr,
     {"Scenes/Test.json", "go", "tag"}, "unknown tag \"Boss\""},
    {"unknown key of a game object", R"([{"class": "GameObject", "id": "go", "colour": "red"}])", nullptr, nullptr,
     {"Scenes/Test.json", "go", "colour"}, "unknown key of a game object"},
    {"hierarchy link set by hand",
     R"([{"class": "GameObject", "components": [{"class": "Transform", "id": "t", "fields": {"m_Father": null}}]}])",
     nullptr, nullptr, {"Scenes/Test.json", "t", "m_Father"}, "set from the game object hierarchy"},
    {"global manager in a scene", R"([{"class": "TimeManager", "id": "time"}])", nullptr, nullptr,
     {"Scenes/Test.json", "time", "class"}, "global managers belong in ProjectSettings"},
    {"sound file for another class", R"([{"class": "TextAsset", "id": "t", "audio": "a.wav"}])", nullptr, nullptr,
     {"Scenes/Test.json", "t", "audio"}, "only an AudioClip is made from a sound file"},
    {"sound file of an unknown kind", R"([{"class": "AudioClip", "id": "c", "audio": "a.flac"}])", nullptr, nullptr,
     {"Scenes/Test.json", "c", "audio"}, "\"Scenes/a.flac\" is not a sound file the player reads"},
    {"sound file that is missing", R"([{"class": "AudioClip", "id": "c", "audio": "missing.wav"}])", nullptr, nullptr,
     {"Scenes/Test.json", "c", "audio"}, "cannot read the sound file \"Scenes/missing.wav\""},
    {"sound file outside the content", R"([{"class": "AudioClip", "id": "c", "audio": "../../x.wav"}])", nullptr,
     nullptr, {"Scenes/Test.json", "c", "audio"}, "the sound file must lie inside the content folder"},
    {"class the build cannot make", R"([{"class": "GameObject", "components": [{"class": "Collider", "id": "clip"}]}])", nullptr, nullptr,
     {"Scenes/Test.json", "clip", "class"}, "the class Collider cannot be made in this build"},
    {"text file that is missing",
     R"([{"class": "TextAsset", "id": "t", "fields": {"m_Script": {"textFile": "Missing.txt"}}}])", nullptr, nullptr,
     {"Scenes/Test.json", "t", "m_Script"}, "cannot read the text file \"Scenes/Missing.txt\""},
    {"text file outside the content",
     R"([{"class": "TextAsset", "id": "t", "fields": {"m_Script": {"textFile": "../../secret.txt"}}}])", nullptr, nullptr,
     {"Scenes/Test.json", "t", "m_Script"}, "must lie inside the content folder"},
    {"text file given with other keys",
     R"([{"class": "TextAsset", "id": "t", "fields": {"m_Script": {"textFile": "A.txt", "x": 1}}}])", nullptr, nullptr,
     {"Scenes/Test.json", "t", "m_Script"}, "expected {\"textFile\": \"path\"}"},
    {"image on a class other than a texture", R"([{"class": "Sprite", "id": "s", "image": "A.png"}])", nullptr, nullptr,
     {"Scenes/Test.json", "s", "image"}, "only a Texture2D is made from an image file"},
    {"image file that is missing", R"([{"class": "Texture2D", "id": "t", "image": "Gone.png"}])", nullptr, nullptr,
     {"Scenes/Test.json", "t", "image"}, "cannot read the image file \"Scenes/Gone.png\""},
    {"image outside the content", R"([{"class": "Texture2D", "id": "t", "image": "../../x.png"}])", nullptr, nullptr,
     {"Scenes/Test.json", "t", "image"}, "must lie inside the content folder"},
    {"image file that is no picture", R"([{"class": "Texture2D", "id": "t", "image": "../Images/Note.png"}])",
     "Images/Note.png", "just text", {"Scenes/Test.json", "t", "image"}, "\"Images/Note.png\" is not a PNG or JPEG picture"},
    {"package on a class other than an archive", R"([{"class": "TextAsset", "id": "t", "package": "a.ptk"}])", nullptr,
     nullptr, {"Scenes/Test.json", "t", "package"}, "only a SubstanceArchive is made from a package file"},
    {"package file that is missing", R"([{"class": "SubstanceArchive", "id": "p", "package": "Gone.ptk"}])", nullptr,
     nullptr, {"Scenes/Test.json", "p", "package"}, "cannot read the package file \"Scenes/Gone.ptk\""},
    {"package outside the content", R"([{"class": "SubstanceArchive", "id": "p", "package": "../../x.ptk"}])", nullptr,
     nullptr, {"Scenes/Test.json", "p", "package"}, "the package file must lie inside the content folder"},
    {"package file that is no package", R"([{"class": "SubstanceArchive", "id": "p", "package": "../Assets/Note.ptk"}])",
     "Assets/Note.ptk", "PTKP but not really", {"Scenes/Test.json", "p", "package"},
     "\"Assets/Note.ptk\" is not a procedural-texture package"},
    {"sprite cut of an unknown texture",
     R"([{"class": "Sprite", "id": "s", "sprite": {"texture": "atlas", "rect": [0, 0, 4, 4]}}])", nullptr, nullptr,
     {"Scenes/Test.json", "s", "sprite.texture"}, "no texture has the id \"atlas\""},
    {"sprite cut with a short rectangle",
     R"([{"class": "Sprite", "id": "s", "sprite": {"texture": "atlas", "rect": [0, 0, 4]}}])", nullptr, nullptr,
     {"Scenes/Test.json", "s", "sprite.rect"}, "expected [x, y, width, height]"},
    {"sprite cut on a class other than a sprite",
     R"([{"class": "Texture2D", "id": "t", "sprite": {"texture": "t", "rect": [0, 0, 4, 4]}}])", nullptr, nullptr,
     {"Scenes/Test.json", "t", "sprite"}, "only a Sprite is cut out of a texture"},
    {"script class nobody has",
     R"([{"class": "GameObject", "components": [{"class": "MonoBehaviour", "id": "b", "script": "Game.Missing"}]}])",
     nullptr, nullptr, {"Scenes/Test.json", "b", "script"}, "no script class \"Game.Missing\""},
    {"script class that is no behaviour",
     R"([{"class": "GameObject", "components": [{"class": "MonoBehaviour", "id": "b", "script": "DivivUvozev.UI.LayoutRebuilder"}]}])",
     nullptr, nullptr, {"Scenes/Test.json", "b", "script"}, "is not a script class a MonoBehaviour can carry"},
    {"script behaviour without its class",
     R"([{"class": "GameObject", "components": [{"class": "MonoBehaviour", "id": "b"}]}])", nullptr, nullptr,
     {"Scenes/Test.json", "b", "script"}, "a MonoBehaviour names its script class"},
    {"script class on a native component",
     R"([{"class": "GameObject", "components": [{"class": "Camera", "id": "cam", "script": "DivivUvozev.UI.Image"}]}])",
     nullptr, nullptr, {"Scenes/Test.json", "cam", "script"}, "only a MonoBehaviour names a script class"},
    {"behaviour class as an asset of its own",
     R"([{"class": "MonoBehaviour", "id": "b", "script": "DivivUvozev.UI.Image"}])", nullptr, nullptr,
     {"Scenes/Test.json", "b", "script"}, "is not a script class a MonoBehaviour can carry"},
    {"script class on a native asset", R"([{"class": "TextAsset", "id": "t", "script": "DivivUvozev.UI.Image"}])",
     nullptr, nullptr, {"Scenes/Test.json", "t", "script"}, "only a MonoBehaviour names a script class"},
    {"behaviour without a game object or script", R"([{"class": "MonoBehaviour", "id": "b"}])", nullptr, nullptr,
     {"Scenes/Test.json", "b", "class"}, "a component belongs in a game object's \"components\""},
    {"unknown script field",
     R"([{"class": "GameObject", "components": [{"class": "MonoBehaviour", "id": "b", "script": "DivivUvozev.UI.Image",
          "fields": {"m_Sprit": null}}]}])",
     nullptr, nullptr, {"Scenes/Test.json", "b", "m_Sprit"}, "unknown field"},
    {"script reference to an object of the wrong class",
     R"([{"class": "Material", "id": "mat"}, {"class": "GameObject", "components": [{"class": "MonoBehaviour", "id": "b",
          "script": "DivivUvozev.UI.Image", "fields": {"m_Sprite": {"ref": "mat"}}}]}])",
     nullptr, nullptr, {"Scenes/Test.json", "b", "m_Sprite"}, "\"mat\" is a Material, not a Sprite"},
    {"clip entry on another class", R"([{"class": "TextAsset", "id": "t", "clip": {}}])", nullptr, nullptr,
     {"Scenes/Test.json", "t", "clip"}, "only an AnimationClip is made from curves"},
    {"controller entry on another class", R"([{"class": "TextAsset", "id": "t", "controller": {}}])", nullptr, nullptr,
     {"Scenes/Test.json", "t", "controller"}, "only an AnimatorController is made from layers and states"},
    {"controller state playing an object that is no clip",
     R"([{"class": "TextAsset", "id": "t"},
         {"class": "AnimatorController", "id": "c", "controller": {"layers": [{"name": "Base", "defaultState": "A",
          "states": [{"name": "A", "clip": "t"}]}]}}])",
     nullptr, nullptr, {"Scenes/Test.json", "c", "controller.layers[0].states[0].clip"}, "\"t\" is not an AnimationClip"},
    {"avatar entry on another class", R"([{"class": "TextAsset", "id": "t", "avatar": {}}])", nullptr, nullptr,
     {"Scenes/Test.json", "t", "avatar"}, "only an Avatar is made over a hierarchy"},
    {"avatar over an object that is no game object",
     R"([{"class": "TextAsset", "id": "t"}, {"class": "Avatar", "id": "a", "avatar": {"root": "t"}}])", nullptr, nullptr,
     {"Scenes/Test.json", "a", "avatar.root"}, "\"t\" is not a game object with a transform"},
    {"avatar bone of no body bone name",
     R"([{"class": "GameObject", "id": "r", "name": "R", "children": [{"class": "GameObject", "name": "Hips", "children": [{"class": "GameObject", "name": "Spine"}]}]},
         {"class": "Avatar", "id": "a", "avatar": {"root": "r", "human": {"Hips": "Hips", "Tail": "Hips/Spine"}}}])",
     nullptr, nullptr, {"Scenes/Test.json", "a", "avatar.human.Tail"}, "no body bone is named \"Tail\""},
    {"avatar bone on a path outside the root",
     R"([{"class": "GameObject", "id": "r", "name": "R", "children": [{"class": "GameObject", "name": "Hips", "children": [{"class": "GameObject", "name": "Spine"}]}]},
         {"class": "Avatar", "id": "a", "avatar": {"root": "r", "human": {"Hips": "Hips/Legs"}}}])",
     nullptr, nullptr, {"Scenes/Test.json", "a", "avatar.human.Hips"}, "no transform below the root has the path \"Hips/Legs\""},
    {"avatar with two bones on one transform",
     R"([{"class": "GameObject", "id": "r", "name": "R", "children": [{"class": "GameObject", "name": "Hips", "children": [{"class": "GameObject", "name": "Spine"}]}]},
         {"class": "Avatar", "id": "a", "avatar": {"root": "r", "human": {"Hips": "Hips", "Spine": "Hips"}}}])",
     nullptr, nullptr, {"Scenes/Test.json", "a", "avatar.human.Spine"}, "\"Hips\" already plays another bone"},
    {"avatar human without hips",
     R"([{"class": "GameObject", "id": "r", "name": "R", "children": [{"class": "GameObject", "name": "Hips", "children": [{"class": "GameObject", "name": "Spine"}]}]},
         {"class": "Avatar", "id": "a", "avatar": {"root": "r", "human": {"Spine": "Hips/Spine"}}}])",
     nullptr, nullptr, {"Scenes/Test.json", "a", "avatar.human"}, "a human maps at least its Hips"},
    {"avatar limits of an unmapped bone",
     R"([{"class": "GameObject", "id": "r", "name": "R", "children": [{"class": "GameObject", "name": "Hips", "children": [{"class": "GameObject", "name": "Spine"}]}]},
         {"class": "Avatar", "id": "a", "avatar": {"root": "r", "human": {"Hips": "Hips"}, "limits": {"Spine": {"min": [0, 0, 0]}}}}])",
     nullptr, nullptr, {"Scenes/Test.json", "a", "avatar.limits.Spine"}, "limits for a bone the human map does not name"},
    {"avatar limit beyond a half turn",
     R"([{"class": "GameObject", "id": "r", "name": "R", "children": [{"class": "GameObject", "name": "Hips", "children": [{"class": "GameObject", "name": "Spine"}]}]},
         {"class": "Avatar", "id": "a", "avatar": {"root": "r", "human": {"Hips": "Hips"}, "limits": {"Hips": {"max": [200, 0, 0]}}}}])",
     nullptr, nullptr, {"Scenes/Test.json", "a", "avatar.limits.Hips"}, "each axis runs from -180 .. 0 up to 0 .. 180 degrees"},
    {"avatar limit of two angles",
     R"([{"class": "GameObject", "id": "r", "name": "R", "children": [{"class": "GameObject", "name": "Hips", "children": [{"class": "GameObject", "name": "Spine"}]}]},
         {"class": "Avatar", "id": "a", "avatar": {"root": "r", "human": {"Hips": "Hips"}, "limits": {"Hips": {"min": [-10, -10]}}}}])",
     nullptr, nullptr, {"Scenes/Test.json", "a", "avatar.limits.Hips.min"}, "expected three angles in degrees (x, y, z)"},
    {"avatar twist above one",
     R"([{"class": "GameObject", "id": "r", "name": "R", "children": [{"class": "GameObject", "name": "Hips", "children": [{"class": "GameObject", "name": "Spine"}]}]},
         {"class": "Avatar", "id": "a", "avatar": {"root": "r", "human": {"Hips": "Hips"}, "twists": {"arm": 1.5}}}])",
     nullptr, nullptr, {"Scenes/Test.json", "a", "avatar.twists.arm"}, "expected a share from 0 to 1"},
    {"avatar limits without a human",
     R"([{"class": "GameObject", "id": "r", "name": "R", "children": [{"class": "GameObject", "name": "Hips", "children": [{"class": "GameObject", "name": "Spine"}]}]},
         {"class": "Avatar", "id": "a", "avatar": {"root": "r", "limits": {}}}])",
     nullptr, nullptr, {"Scenes/Test.json", "a", "avatar.limits"}, "only a human has limits, twists and stretches"},
    {"avatar root-motion bone on a human",
     R"([{"class": "GameObject", "id": "r", "name": "R", "children": [{"class": "GameObject", "name": "Hips", "children": [{"class": "GameObject", "name": "Spine"}]}]},
         {"class": "Avatar", "id": "a", "avatar": {"root": "r", "human": {"Hips": "Hips"}, "rootMotionBone": "Hips"}}])",
     nullptr, nullptr, {"Scenes/Test.json", "a", "avatar.rootMotionBone"}, "a human moves by its body root"},
    {"avatar root-motion bone outside the root",
     R"([{"class": "GameObject", "id": "r", "name": "R", "children": [{"class": "GameObject", "name": "Hips"}]},
         {"class": "Avatar", "id": "a", "avatar": {"root": "r", "rootMotionBone": "Hips/Tail"}}])",
     nullptr, nullptr, {"Scenes/Test.json", "a", "avatar.rootMotionBone"}, "no transform \"Hips/Tail\" below the root"},
    {"root motion of a legacy clip",
     R"([{"class": "AnimationClip", "id": "walk", "clip": {"motion": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}}])", nullptr, nullptr,
     {"Scenes/Test.json", "walk", "clip.motion"}, "only a generic clip moves its root"},
    {"root motion key without a position",
     R"([{"class": "AnimationClip", "id": "walk", "clip": {"kind": "generic", "motion": [[0, 1]]}}])", nullptr, nullptr,
     {"Scenes/Test.json", "walk", "clip.motion.keys[0]"}, "expected"},
    {"clip curve of a property the class lacks",
     R"([{"class": "AnimationClip", "id": "walk", "clip": {"curves": [{"component": "Transform", "property": "m_Speed",
          "keys": [[0, 1]]}]}}])",
     nullptr, nullptr, {"Scenes/Test.json", "walk", "clip.curves[0].property"}, "the class Transform has no property \"m_Speed\""},
    {"clip keys out of time order",
     R"([{"class": "AnimationClip", "id": "walk", "clip": {"curves": [{"component": "Transform", "property": "m_LocalPosition",
          "keys": [[1, [0, 0, 0]], [0.5, [1, 1, 1]]]}]}}])",
     nullptr, nullptr, {"Scenes/Test.json", "walk", "clip.curves[0].keys[1]"}, "keys out of time order"},
    {"clip sprite key of an unknown sprite",
     R"([{"class": "AnimationClip", "id": "walk", "clip": {"curves": [{"component": "SpriteRenderer", "property": "m_Sprite",
          "sprites": [[0, "ghost"]]}]}}])",
     nullptr, nullptr, {"Scenes/Test.json", "walk", "clip.curves[0].sprites[0]"}, "no object has the id \"ghost\""},
    {"clip event without function",
     R"([{"class": "AnimationClip", "id": "walk", "clip": {"events": [{"time": 0.5, "string": "left"}]}}])", nullptr, nullptr,
     {"Scenes/Test.json", "walk", "clip.events[0].function"}, "an event names the function it calls"},
    {"clip curve of an unknown component class",
     R"([{"class": "AnimationClip", "id": "walk", "clip": {"curves": [{"component": "Jetpack", "property": "m_Fuel",
          "keys": [[0, 1]]}]}}])",
     nullptr, nullptr, {"Scenes/Test.json", "walk", "clip.curves[0].component"}, "unknown class \"Jetpack\""},
    {"navigation polygon that is not convex",
     R"([{"class": "NavMesh", "id": "nav", "navMesh": {"tiles": [{"x": 0, "y": 0,
          "vertices": [[0, 0, 0], [0, 0, 10], [2, 0, 2], [10, 0, 0]], "polygons": [{"corners": [0, 1, 2, 3]}]}]}}])",
     nullptr, nullptr, {"Scenes/Test.json", "nav", "navMesh.tiles[0].polygons[0]"}, "the polygon is not convex"},
    {"navigation polygon with seven corners",
     R"([{"class": "NavMesh", "id": "nav", "navMesh": {"tiles": [{"x": 0, "y": 0,
          "vertices": [[0, 0, 0], [0, 0, 1], [1, 0, 2], [2, 0, 2], [3, 0, 1], [3, 0, 0], [2, 0, -0]],
          "polygons": [{"corners": [0, 1, 2, 3, 4, 5, 6]}]}]}}])",
     nullptr, nullptr, {"Scenes/Test.json", "nav", "navMesh.tiles[0].polygons[0].corners"}, "a polygon has 3 to 6 corners"},
    {"navigation corner outside its tile",
     R"([{"class": "NavMesh", "id": "nav", "navMesh": {"tileSize": 10, "tiles": [{"x": 1, "y": 0,
          "vertices": [[10, 0, 0], [10, 0, 10], [25, 0, 0]], "polygons": [{"corners": [0, 1, 2]}]}]}}])",
     nullptr, nullptr, {"Scenes/Test.json", "nav", "navMesh.tiles[0].polygons[0].corners[2]"}, "the corner lies outside its tile"},
    {"navigation mesh on another class",
     R"([{"class": "TextAsset", "id": "t", "navMesh": {}}])", nullptr, nullptr,
     {"Scenes/Test.json", "t", "navMesh"}, "only a NavMesh is made from tiles of polygons"},
};

// Has no state of its own. It ties the row type to the test, which gets its row from GetParam, and
// each row runs on a new instance.
class BundleBuilderBadContent : public testing::TestWithParam<BadContentCase>
{
};
} // namespace

// Builds the content of one row and expects a ContentError whose location matches in all three
// parts. Any other exception type passes the handler by and is reported by GoogleTest as a failure
// of that row.
TEST_P(BundleBuilderBadContent, StopsNamingFileObjectAndField)
{
    const BadContentCase& c = GetParam();
    // A folder for each row keeps files such as Assets/Stone.json out of the next row's content,
    // where they could cause a different error.
    TempFolder folder;
    const std::string content = folder / "Content";
    // The row's objects take the place of the default scene objects, while the rest of the test
    // content stays valid, so the fault has one source.
    WriteTestContent(content, c.sceneObjects);
    // The extra file has to be on disk before the build starts, as the error may come from it or
    // from its clash with the scene.
    if (c.assetFile != nullptr)
        WriteContentFile(content, c.assetFile, c.assetText);
    // Nothing exists at this path yet, so whatever is found there after the build was left by the
    // failed build itself.
    const std::string bundle = folder / "Bundle";
    try
    {
        BuildBundle(content, bundle);
        // FAIL returns from the test, so a build that wrongly succeeds is reported once and the
        // checks for leftovers on disk are skipped.
        FAIL() << c.what << ": the build succeeded";
    }
    catch (const ContentError& error)
    {
        // The parts are compared whole, not as substrings: an error on "m_LocalPosition" would
        // fail the row that expects "m_LocalPosition.w". These checks don't stop the test, so one
        // run shows every part that differs.
        EXPECT_EQ(c.where.file, error.GetLocation().file) << c.what;
        EXPECT_EQ(c.where.object, error.GetLocation().object) << c.what;
        EXPECT_EQ(c.where.field, error.GetLocation().field) << c.what;
        // The copy gives the std::string searches below something to work on and goes into the
        // failure output, so that a changed message can be read there.
        const std::string text = error.what();
        EXPECT_NE(std::string::npos, text.find(c.message)) << c.what << ": " << text;
        // The position must be 0, not merely found: the message has to open with the file, so that
        // whoever reads just the text knows where to look.
        EXPECT_EQ(0u, text.find(c.where.file)) << text;
    }
    // A refused build must not leave a bundle folder that could be taken for a finished one. This
    // runs after the handler, once the builder's own objects are gone through unwinding.
    EXPECT_FALSE(std::filesystem::exists(bundle)) << c.what;
    // The name with ".partial" beside the bundle is checked as well, so half-written output is not
    // left behind under that name either.
    EXPECT_FALSE(std::filesystem::exists(bundle + ".partial")) << c.what;
}

// Turns the table into tests named Cases/BundleBuilderBadContent.StopsNamingFileObjectAndField/0,
// /1 and so on. A new row is picked up without a change here, but one put in the middle shifts the
// numbers after it, so a filter by number then runs another case.
INSTANTIATE_TEST_SUITE_P(Cases, BundleBuilderBadContent, testing::ValuesIn(kBadContentCases));

// Builds good content, breaks it and builds again to the same path. The second build must throw
// without having removed the first result, which rules out clearing the target before the new
// content has been accepted.
TEST(BundleBuilderErrors, AFailedBuildKeepsTheBundleItReplaces)
{
    TempFolder folder;
    const std::string content = folder / "Content";
    const std::string bundle = folder / "Bundle";
    WriteTestContent(content);
    // No handler is needed: an exception from this build fails the test, which is right, since the
    // content is still valid here.
    BuildBundle(content, bundle);
    // Stops the test if the first build wrote no mainData; the last check would otherwise say
    // nothing about what the second build did.
    ASSERT_TRUE(std::filesystem::exists(bundle + "/Data/mainData"));
    // Writes over the same content folder, so the next build differs from the first by its scene.
    // The class "Nothing" is unknown, the same kind of fault as the "Spaceship" row of the table.
    WriteTestContent(content, R"([{"class": "Nothing"}])");
    // The target must be the same path as before; a new one would leave the old bundle untouched
    // whatever the builder does.
    EXPECT_THROW(BuildBundle(content, bundle), ContentError);
    // Looks at whether the file is there, not at its bytes, so it shows that the bundle survived
    // but not that its content is unchanged.
    EXPECT_TRUE(std::filesystem::exists(bundle + "/Data/mainData"));
}

// Covers two faults of the scene list in one folder: first an entry that names a scene with no
// file, then a settings file with no objects at all. The first is checked down to the list index,
// the second just by the type of the exception.
TEST(BundleBuilderErrors, TheBuildSettingsMustListExistingScenes)
{
    TempFolder folder;
    const std::string content = folder / "Content";
    WriteTestContent(content);
    // The scene Scenes/Test.json exists, but the list names another one, so the error has to come
    // from the list and not from a scene.
    WriteContentFile(content, "ProjectSettings/Managers.json",
                     R"({"objects": [{"class": "BuildSettings", "id": "build", "fields": {"levels": ["Scenes/Gone.json"]}}]})");
    try
    {
        BuildBundle(content, folder / "Bundle");
        // Leaves the test at once, so the second half runs only after the first build was refused.
        FAIL();
    }
    catch (const ContentError& error)
    {
        EXPECT_EQ("ProjectSettings/Managers.json", error.GetLocation().file);
        EXPECT_EQ("build", error.GetLocation().object);
        // The index points at the entry rather than at the whole list: with a good scene in front,
        // the same fault would be at "levels[1]".
        EXPECT_EQ("levels[0]", error.GetLocation().field);
        // The message repeats the path as the list gives it, counted from the content folder and
        // not from ProjectSettings, where the list itself lies.
        EXPECT_NE(std::string::npos, std::string(error.what()).find("no scene file Scenes/Gone.json"));
    }
    // Replaces the file just written, so its build settings and their level list are gone. The
    // build has to refuse this too rather than make a bundle without levels.
    WriteContentFile(content, "ProjectSettings/Managers.json", R"({"objects": []})");
    EXPECT_THROW(BuildBundle(content, folder / "Bundle"), ContentError);
}

// The counterpart of the "unknown tag" row: a name that is refused when undeclared must be
// accepted once a TagManager lists it.
TEST(BundleBuilderTags, ScenesUseTheTagsTheTagManagerNames)
{
    TempFolder folder;
    const std::string content = folder / "Content";
    // The scene is written before the tags it uses. The order of writing has no effect, because
    // the files are read when BuildBundle runs, but the tag table has to be known to the builder
    // by the time it resolves "Enemy".
    WriteTestContent(content, R"([{"class": "GameObject", "name": "Boss", "tag": "Enemy", "layer": "UI"}])");
    WriteContentFile(content, "ProjectSettings/Tags.json", R"({"objects": [{"class": "TagManager", "fields": {"tags": ["Enemy"]}}]})");
    // Written with the build settings alone, so that the TagManager in Tags.json is the only one
    // in these two files.
    WriteContentFile(content, "ProjectSettings/Managers.json", R"({"objects": [
        {"class": "BuildSettings", "fields": {"levels": ["Scenes/Test.json"]}}]})");
    // NO_THROW reports a refused build as a failed check and lets the test go on to the tag
    // lookup.
    EXPECT_NO_THROW(BuildBundle(content, folder / "Bundle"));
    // StringToTag is given neither the content nor the bundle, so the name must have reached the
    // tag table of this process through the build. The lookup therefore has to follow the build,
    // and tests that run later in the same process may find that table changed.
    EXPECT_EQ(20000, StringToTag("Enemy"));
}

// Needs a picture that can be decoded, which is why it stands apart from the table, whose extra
// files are plain text. The rectangle can be judged only once the size of the texture is known.
TEST(BundleBuilderErrors, ASpriteMustLieInsideItsTexture)
{
    TempFolder folder;
    const std::string content = folder / "Content";
    // The cut starts at x 500 and is 20 wide, so it needs pixels up to 520; its y range, 0 to 10,
    // is small. The test rests on the picture being narrower than 520 pixels: with a wider one the
    // cut would fit and the build would go through.
    WriteTestContent(content, R"([{"class": "Texture2D", "id": "atlas", "image": "../Images/Atlas.png"},
        {"class": "Sprite", "id": "wide", "sprite": {"texture": "atlas", "rect": [500, 0, 20, 10]}}])");
    // Binary mode matters here as well, since changed bytes would spoil the picture. The build
    // would then stop at the "image" field of the texture and never reach the rectangle of the
    // sprite.
    std::ifstream atlas(std::string(RUVOV_CONTENT_DIR) + "/Images/Classroom.png", std::ios::binary);
    // The scene asks for "../Images/Atlas.png", which from the Scenes folder leads to this path;
    // the two have to be changed together.
    WriteContentFile(content, "Images/Atlas.png",
                     std::string((std::istreambuf_iterator<char>(atlas)), std::istreambuf_iterator<char>()));
    try
    {
        BuildBundle(content, folder / "Bundle");
        FAIL() << "the build succeeded";
    }
    catch (const ContentError& error)
    {
        // The blame lies with the sprite "wide" and not with "atlas", though the size that makes
        // the rectangle wrong comes from the texture.
        EXPECT_EQ("wide", error.GetLocation().object);
        // The path includes the "sprite" entry the rectangle is nested in, as in the table's row
        // for a short rectangle. That row fails on the count of numbers; here all four are given,
        // so this is the later check on their values.
        EXPECT_EQ("sprite.rect", error.GetLocation().field);
        EXPECT_NE(std::string::npos, std::string(error.what()).find("must lie inside the texture")) << error.what();
    }
}
