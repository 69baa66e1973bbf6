#pragma once
// The engine's preference module over the user defaults. Keys have every
// "@" replaced by "_" before they reach the store. Each value keeps its
// kind: a typed getter answers its default for a value of another kind
// (a stored boolean reads as 0 or 1 through GetInt).
#include <string>

namespace PlayerPrefs
{
std::string MakeKey(const std::string& key);

// The setters always answer true.
bool SetInt(const std::string& key, int value);
bool SetFloat(const std::string& key, float value);
bool SetString(const std::string& key, const std::string& value);

int GetInt(const std::string& key, int defaultValue);
float GetFloat(const std::string& key, float defaultValue);
std::string GetString(const std::string& key, const std::string& defaultValue);

// True for a value of any kind.
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
// Writes the store to disk now; false when it could not be written (the
// values stay in memory and are written by a later Sync).
bool Sync();
} // namespace PlayerPrefs
