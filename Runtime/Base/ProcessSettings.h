#pragma once
// Process-wide settings: the immediate-mode GUI's copy buffer (this process
// only, not the system pasteboard) and text and yes/no preferences.
#include <string>

std::string GetCopyBuffer();
void SetCopyBuffer(const std::string& text);

// The stored text, or empty.
std::string GetStringPreference(const std::string& key);
void SetStringPreference(const std::string& key, const std::string& value);
// "yes" true, "no" false (exact case), anything else the default.
bool GetBoolPreference(const std::string& key, bool defaultValue);
void SetBoolPreference(const std::string& key, bool value);
