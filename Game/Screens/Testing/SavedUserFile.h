#pragma once
// Test support: the player's record as a run's save file holds it. The run's
// script runtime ended with the run, so the file is read in a runtime of its
// own, started with the player's scripting hooks and ended by
// EndSavedUserReading (a fixture's TearDown, once the record is let go of).
#include <string>

#include "Platform/ScriptRuntime/Ref.h"

class UserWrapper;

// The record in the "User.dat" found under the home folder, or null.
Ref<UserWrapper> ReadSavedUser(const std::string& homeFolder);
// Stops the runtime ReadSavedUser started; nothing when it started none.
void EndSavedUserReading();
