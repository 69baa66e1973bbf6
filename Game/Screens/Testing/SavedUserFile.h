#pragma once
// Test support: the player's record as a run's save file holds it. The run's
// script runtime ended with the run, so the file is read (or written) in a
// runtime of its own, started with the player's scripting hooks and ended by
// EndSavedUserReading (a fixture's TearDown, once the record is let go of).
#include <string>

#include "Platform/ScriptRuntime/Ref.h"

class UserWrapper;

// The record in the "User.dat" found under the home folder, or null.
Ref<UserWrapper> ReadSavedUser(const std::string& homeFolder);
// Stops the runtime ReadSavedUser started; nothing when it started none.
void EndSavedUserReading();
// Writes, under the home folder, the saves of a player who chose Jory and
// finished levels 1 to `finishedLevels` with the grade `score` (1 C .. 4 A+),
// with a fresh record: "Documents/Levels.dat", "Documents/User.dat" and the
// hero in the standard preferences. The game's classes must be registered
// (a player run has been made in this process); the runtime it starts for
// the writing is stopped before it returns.
void WriteSavedProgress(const std::string& homeFolder, int finishedLevels, int score);
