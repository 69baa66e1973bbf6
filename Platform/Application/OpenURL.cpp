/*
 * Records URL requests instead of opening them, and answers whether a URL could be opened. Both
 * entry points first pass their text through the same scheme test, so null or scheme-less text is
 * dropped or refused before the record or the device profile is touched.
 */
#include "Platform/Application/OpenURL.h"

#include "Platform/Application/DeviceProfile.h"

#include <algorithm>

#include <cctype>

namespace
{
// A scheme: a letter, then letters, digits, "+", "-" or ".", then ":".
bool HasScheme(const std::string& text)
{
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (char c : text)
    {
        if (c == ':')
            return true;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    }
    // The text ended without a colon, as in "readme".
    return false;
}
} // namespace

void RuvovOpenURL(const char* utf8)
{
    if (utf8 == nullptr || !HasScheme(utf8))
        return;
    OpenedURLs& opened = GetOpenedURLRecord();
    std::lock_guard lock(opened.lock);
    opened.urls.emplace_back(utf8);
}

const std::vector<std::string>& GetOpenedURLs() { return GetOpenedURLRecord().urls; }

bool RuvovCanOpenURL(const char* utf8)
{
    if (utf8 == nullptr || !HasScheme(utf8))
        return false;
    const std::string text(utf8);
    // The scheme test has already found a colon, so find succeeds: "mailto:a" gives "mailto".
    const std::string scheme = text.substr(0, text.find(':'));
    if (scheme == "http" || scheme == "https")
        return true;
    const std::vector<std::string>& schemes = GetDeviceProfile().openableURLSchemes;
    return std::find(schemes.begin(), schemes.end(), scheme) != schemes.end();
}
