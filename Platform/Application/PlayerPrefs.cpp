/*
 * Maps typed preferences onto the standard user defaults. Calls that take a key convert it first,
 * so reads, writes and deletions meet at the same entry. Setters change the store, and Sync asks
 * it to write to disk.
 */
#include "Platform/Application/PlayerPrefs.h"

#include "Platform/Application/UserDefaults.h"

#include <algorithm>

std::string PlayerPrefs::MakeKey(const std::string& key)
{
    std::string converted(key);
    // Different keys can meet here: "a@b" and "a_b" name the same entry.
    std::replace(converted.begin(), converted.end(), '@', '_');
    return converted;
}

bool PlayerPrefs::SetInt(const std::string& key, int value)
{
    UserDefaults::Standard().SetInteger(MakeKey(key), value);
    return true;
}

bool PlayerPrefs::SetFloat(const std::string& key, float value)
{
    UserDefaults::Standard().SetReal(MakeKey(key), value);
    return true;
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    UserDefaults::Standard().SetString(MakeKey(key), value);
    return true;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue)
{
    // Like a number's intValue: the low 32 bits.
    std::optional<int64_t> value = UserDefaults::Standard().GetInteger(MakeKey(key));
    // A wider stored integer is cut, not clamped: 4294967297 reads as 1.
    return value ? static_cast<int>(static_cast<uint32_t>(*value)) : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue)
{
    std::optional<double> value = UserDefaults::Standard().GetReal(MakeKey(key));
    // Stored as a double and narrowed back, so a value set by SetFloat returns unchanged.
    return value ? static_cast<float>(*value) : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    return UserDefaults::Standard().GetString(MakeKey(key)).value_or(defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) { return UserDefaults::Standard().HasKey(MakeKey(key)); }

void PlayerPrefs::DeleteKey(const std::string& key) { UserDefaults::Standard().RemoveObject(MakeKey(key)); }

void PlayerPrefs::DeleteAll()
{
    UserDefaults& defaults = UserDefaults::Standard();
    // These keys come from the store itself, so they are not converted again. Everything in the
    // standard defaults goes, including entries not written through this module.
    for (const std::string& key : defaults.Keys())
        defaults.RemoveObject(key);
}

bool PlayerPrefs::Sync() { return UserDefaults::Standard().Synchronize(); }
