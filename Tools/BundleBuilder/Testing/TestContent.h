#pragma once
// Test support: a small content folder for the bundle builder, with the
// managers start-up preloads and one scene whose objects the caller gives
// (the JSON text of the scene's "objects" array). The player loads the
// script assemblies listed after the engine's own two.
#include <string>
#include <vector>

void WriteTestContent(const std::string& folder, const std::string& sceneObjects = "[]",
                      const std::vector<std::string>& assemblies = {});

// Writes one content file below the folder.
void WriteContentFile(const std::string& folder, const std::string& relative, const std::string& text);

// Copies the project's content (`content`) to `folder` with the builder
// tests' own level list: the still classroom at 0, "Second" at 1, then the
// maps. The shipped list opens on the boot scenes, which these tests do not
// exercise.
void CopyContentForBuilderTests(const std::string& content, const std::string& folder);

// A stick-figure humanoid for scenes: the game object "Stick" (id
// "stickFigure", an Animator on it) with hips, spine, chest, neck, head,
// arms and legs below, and the humanoid Avatar "Stick" (id "stickAvatar")
// laid over it. Entries of a scene's "objects" array, without brackets.
const char* StickFigureObjects();
