#include "Platform/Application/PlayerPrefs.h"

#include "Platform/Application/UserDefaults.h"

#include <algorithm>

std::string PlayerPrefs::MakeKey(const std::string& key)
{
    std::string converted(key);
    std::replace(converted.begin(), converted.end(), '@', '_');
    return converted;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    return UserDefaults::Standard().GetString(MakeKey(key)).value_or(defaultValue);
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    UserDefaults::Standard().SetString(MakeKey(key), value);
    return true;
}

void PlayerPrefs::Sync() { UserDefaults::Standard().Synchronize(); }
