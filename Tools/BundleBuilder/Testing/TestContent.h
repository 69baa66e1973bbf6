#pragma once
// Test support: a small content folder for the bundle builder, with the
// managers start-up preloads and one scene whose objects the caller gives
// (the JSON text of the scene's "objects" array).
#include <string>

void WriteTestContent(const std::string& folder, const std::string& sceneObjects = "[]");

// Writes one content file below the folder.
void WriteContentFile(const std::string& folder, const std::string& relative, const std::string& text);
