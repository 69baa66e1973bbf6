#pragma once
// Test support: a kit bundle with one empty scene and text resources (path
// as Resources.Load takes it, for example "ios/config.json", and text).
#include <map>
#include <string>
#include <vector>

// Writes the content and builds the bundle; false (with a test failure
// naming the builder's output) when the builder fails.
bool BuildTextResourceBundle(const std::string& contentFolder, const std::string& bundleFolder,
                             const std::map<std::string, std::string>& texts, const std::string& extraObjects = "",
                             const std::vector<std::string>& tags = {});

// The kit's overlay message prefab at its least: the children the kit
// looks up, with transforms only.
extern const char kPlainOverlayPrefab[];

// The kit's overlay message prefab ("Resources/Prefabs/OverLayMsg"): its
// text, its OK button with a collider two units below the centre, its yes
// button and loading animation, and its no button when asked.
std::string OverlayPrefab(bool withNoButton = true);
