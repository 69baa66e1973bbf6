#pragma once
// Test support: small bundles made by the bundle builder program from
// content written by the test, with the game's image among the assemblies.
#include <string>
#include <vector>

// ProjectSettings/Managers.json for these scene files, in build order, with
// the tag manager's own tags and the script assemblies loaded.
void WriteKitManagers(const std::string& contentFolder, const std::vector<std::string>& levels,
                      const std::vector<std::string>& tags = {},
                      const std::vector<std::string>& assemblies = {"DivivUvozev.dll", "Game.dll"});
// Runs the bundle builder; false with its output in `output`.
bool BuildKitBundle(const std::string& contentFolder, const std::string& bundleFolder, std::string& output);
