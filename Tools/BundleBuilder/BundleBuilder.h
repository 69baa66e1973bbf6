#pragma once
// Builds the application bundle from the readable content folder:
//
//   ProjectSettings/*.json   the global managers            -> Data/mainData
//   the BuildSettings "levels" (scene files, level order)   -> Data/mainData (level 0), Data/level0, ...
//   Assets/**.json           assets shared by the first level -> Data/sharedassets0.assets
//   Resources/**.json        assets loaded by path            -> Data/resources.assets
//   BuiltinResources/"ruvov default resources.json"          -> Data/ruvov default resources
//   BuiltinResources/ruvov_builtin_extra.json                -> Data/Resources/ruvov_builtin_extra
//   StreamingAssets/**       copied as they are             -> Data/Raw/
//   StreamingAssets/**.sql   run into a new SQLite file     -> Data/Raw/**.sqlite
//   Info.plist               the same dictionary, as XML    -> Info.plist
//
// Every JSON file holds {"objects": [...]}. An object is
//   {"class": "TextAsset", "id": "greeting", "localIdentifier": 5, "fields": {...}}
// or a game object
//   {"class": "GameObject", "id": "camera", "name": "Main Camera", "tag": "MainCamera",
//    "layer": 0, "active": true, "components": [{"class": "Camera", "fields": {...}}],
//    "children": [...]}
// whose transform is added first when its components list none. A script
// component is {"class": "MonoBehaviour", "script": "Namespace.Class",
// "fields": {...}} (ScriptComponents.h). Fields use
// the type-tree names; a reference is {"ref": "id"} naming an object of any
// file. Each shared-assets file gets a PreloadData at local identifier 1
// listing its assets; the resource index maps each resource file's lower-case
// path without extension to its objects.
//
// A fault in the content throws ContentError naming the file, the object and
// the field; nothing is left in the bundle folder then.
#include "Tools/BundleBuilder/ContentChecks.h"
#include "Tools/BundleBuilder/ContentError.h"

#include <string>
#include <vector>

void BuildBundle(const std::string& contentFolder, const std::string& bundleFolder);
// The same with the checks asked for; answers the warnings, one a line.
std::vector<std::string> BuildBundle(const std::string& contentFolder, const std::string& bundleFolder,
                                     const BundleChecks& checks);
