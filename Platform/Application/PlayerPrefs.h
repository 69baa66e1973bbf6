#pragma once
// The engine's preference module over the user defaults. Keys have every
// "@" replaced by "_" before they reach the store.
#include <string>

namespace PlayerPrefs
{
std::string MakeKey(const std::string& key);

// The stored value when it is a string, else the default.
std::string GetString(const std::string& key, const std::string& defaultValue);
// Always true.
bool SetString(const std::string& key, const std::string& value);
// Writes the store to disk now.
void Sync();
} // namespace PlayerPrefs
