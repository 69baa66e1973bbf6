#pragma once
// The application's folders on this host. The bundle is the read-only
// application package (the player's data folder); the home holds what the
// application writes, laid out as on the phone:
//     <home>/Documents, <home>/Library/Caches, <home>/Library/Preferences.
// Both default from the environment and can be set (start-up, tests).
#include <string>

// Default: the folder of the running executable.
std::string GetApplicationBundlePath();
void SetApplicationBundlePath(const std::string& path);

// Default: $RUVOV_HOME, else $HOME/.local/share/ruvov; empty when neither
// variable is set.
std::string GetApplicationHomePath();
void SetApplicationHomePath(const std::string& path);

// Empty when there is no home.
std::string GetUserDocumentsPath();
std::string GetUserLibraryPath();
std::string GetUserCachesPath();
// The preferences file of the user defaults.
std::string GetUserPreferencesPath();
