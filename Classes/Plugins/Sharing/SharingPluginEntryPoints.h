#pragma once
// The sharing plug-in's plain entry points (UTF-8 texts), called by scripts
// as internal calls of the same names.
#include <cstdint>
#include <string>
#include <vector>

extern "C" {
void _share(const char* message, const char* url, const char* filePath, int32_t platforms);
void _postToTwitter(const char* message, const char* url, const char* imagePath);
void _postToFacebook(const char* message, const char* url, const char* imagePath);
void _prewarm();
void _addCustomActivity(const char* activityClassName);
bool _isFacebookConnected();
bool _isTwitterConnected();
}

// Adds the entries to the script runtime's internal calls (before it starts).
void InstallSharingPluginEntryPoints();
// Each entry resolved by name with its signature; one message per failure.
std::vector<std::string> CheckSharingPluginEntryPoints();
