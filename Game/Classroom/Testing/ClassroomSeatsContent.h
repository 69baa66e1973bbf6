#pragma once
// Test support: a built classroom's content in a small bundle. The game's
// own seats (table and classmate prefabs, their art, the sprite material,
// the anger meter, the progress-bar frame, the flying copy, the effects, the
// teachers and the sounds) copied from the project's content, and the tags
// and extra script image a classroom bundle's managers need.
#include <string>
#include <vector>

// The tags a built classroom looks up.
const std::vector<std::string>& ClassroomTags();

// Copies the seat content of the project into contentFolder.
void CopyClassroomSeats(const std::string& contentFolder);

// Puts ClassroomTags() and the image (a test's own, e.g. "Probes.dll") into
// the content's ProjectSettings/Managers.json, as the kit's bundle wrote it.
void AddClassroomManagers(const std::string& contentFolder, const std::string& extraImage);
