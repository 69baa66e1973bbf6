/*
 * Answers small questions about the device and the bundle. Language, version and reachability
 * answers come from the device profile or the reachability state through pure helpers that can be
 * called with any input. Info.plist answers go through one reader that parses the whole file for
 * each call and hands its caller a tree to free. The launch storyboard, indicator style and
 * orientation getters keep their first result in the platform services' shared record, while the
 * general string and boolean readers parse the file again each time.
 */
#include "Platform/Application/PlatformUtilities.h"

#include "Platform/Application/Application.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceInfo.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Reachability.h"

#include <plist/plist.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>
#include <mutex>
#include <sys/xattr.h>

namespace
{
struct LanguageRow
{
    // Two letters and the terminator.
    char code[3];
    int number;
};

// Searched from the top, first match wins. Two codes may share a number, as "he" and "iw" do with
// 17, so a number does not lead back to one code.
constexpr LanguageRow kLanguages[] = {
    {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", 6},  {"hr", 31}, {"cs", 7},
    {"da", 8},  {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14}, {"de", 15}, {"el", 16},
    {"he", 17}, {"iw", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"in", 20}, {"it", 21}, {"ja", 22}, {"ko", 23},
    {"lv", 24}, {"lt", 25}, {"no", 26}, {"nb", 26}, {"pl", 27}, {"pt", 28}, {"ro", 29}, {"ru", 30}, {"sr", 31},
    {"sk", 32}, {"sl", 33}, {"es", 34}, {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39},
};
static_assert(std::size(kLanguages) == 44);
constexpr int kUnknownLanguage = 40;

// The bundle's Info.plist as a dictionary; null when missing or not a dictionary.
plist_t ReadInfoPlist()
{
    // A file that cannot be opened leaves bytes empty, which skips the parse and returns null.
    std::ifstream in(GetApplicationBundlePath() + "/Info.plist", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    plist_t root = nullptr;
    // The parser takes a 32-bit length, so a larger file is refused rather than cut short by the
    // cast.
    if (!bytes.empty() && bytes.size() <= UINT32_MAX)
        plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    // The callers look up keys straight away, which needs a dictionary at the root. Any other root
    // is freed here; a returned one is the caller's to free.
    if (root && plist_get_node_type(root) != PLIST_DICT)
    {
        plist_free(root);
        root = nullptr;
    }
    return root;
}

std::optional<std::string> InfoPlistText(const char* key)
{
    plist_t root = ReadInfoPlist();
    std::optional<std::string> value;
    if (root)
    {
        plist_t node = plist_dict_get_item(root, key);
        uint64_t length = 0;
        // The text pointer belongs to the tree, so it must be copied before plist_free.
        const char* text = node && plist_get_node_type(node) == PLIST_STRING ? plist_get_string_ptr(node, &length) : nullptr;
        if (text)
            value = std::string(text, length);
        plist_free(root);
    }
    return value;
}

std::optional<std::string> ReadLaunchStoryboardName() { return InfoPlistText("UILaunchStoryboardName"); }

// A number, or a string read as one (leading digits, 0 without any).
int ReadActivityIndicatorStyle()
{
    plist_t root = ReadInfoPlist();
    // Stays -1 when the file or key is missing, or the value is neither an integer nor a string.
    int style = -1;
    if (root)
    {
        plist_t node = plist_dict_get_item(root, "Ruvov_LoadingActivityIndicatorStyle");
        if (node && plist_get_node_type(node) == PLIST_UINT)
        {
            uint64_t value = 0;
            plist_get_uint_val(node, &value);
            const auto signedValue = static_cast<int64_t>(value); // negatives are kept two's complement
            // Clamped so that a large number keeps its sign: 5000000000 becomes 2147483647, where
            // a plain cast would wrap.
            style = static_cast<int>(std::clamp<int64_t>(signedValue, INT32_MIN, INT32_MAX));
        }
        else if (node && plist_get_node_type(node) == PLIST_STRING)
        {
            uint64_t length = 0;
            const char* text = plist_get_string_ptr(node, &length);
            style = std::atoi(std::string(text, length).c_str());
        }
        plist_free(root);
    }
    return style;
}

std::vector<std::string> ReadSupportedInterfaceOrientationNames()
{
    plist_t root = ReadInfoPlist();
    std::vector<std::string> names;
    if (!root)
        return names;
    plist_t array = plist_dict_get_item(root, "UISupportedInterfaceOrientations");
    // A missing key or a value that is not an array counts as no items, so the loop is skipped and
    // the tree is still freed.
    const uint32_t count = array && plist_get_node_type(array) == PLIST_ARRAY ? plist_array_get_size(array) : 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        plist_t item = plist_array_get_item(array, i);
        uint64_t length = 0;
        // Items that are not strings are left out, the rest keep their order.
        if (const char* text = plist_get_node_type(item) == PLIST_STRING ? plist_get_string_ptr(item, &length) : nullptr)
            names.emplace_back(text, length);
    }
    plist_free(root);
    return names;
}
} // namespace

int SystemLanguageFromCode(const char* code)
{
    // Both characters are needed because the comparison below covers two. Longer codes match by
    // their start: "en-GB" finds "en" and gives 10.
    if (!code || !code[0] || !code[1])
        return kUnknownLanguage;
    for (const LanguageRow& row : kLanguages)
        if (std::strncmp(code, row.code, 2) == 0)
            return row.number;
    return kUnknownLanguage;
}

int GetSystemLanguage()
{
    std::atomic<int>& cache = GetDeviceInfoCaches().systemLanguage;
    const int cached = cache.load();
    // -1 means not computed yet. Results lie between 0 and 40, so none is mistaken for it, and the
    // unknown language is cached too. Threads arriving together may each compute the answer, which
    // needs no lock.
    if (cached != -1)
        return cached;
    const DeviceProfile& profile = GetDeviceProfile();
    int language =
        profile.preferredLanguages.empty() ? kUnknownLanguage : SystemLanguageFromCode(profile.preferredLanguages[0].c_str());
    cache.store(language);
    return language;
}

int InternetReachabilityFromFlags(bool flagsRead, uint32_t flags)
{
    if (!flagsRead || !(flags & kReachabilityReachable))
        return 0;
    // A connection that must first be set up counts as unreachable unless it is cellular: flags
    // 0x6 give 0, 0x40006 give 1, and plain 0x2 gives 2.
    if ((flags & kReachabilityConnectionRequired) && !(flags & kReachabilityIsWWAN))
        return 0;
    return (flags & kReachabilityIsWWAN) ? 1 : 2;
}

int GetInternetReachability() { return InternetReachabilityFromFlags(true, GetReachabilityFlags()); }

int CompareNumeric(const char* a, const char* b)
{
    while (*a && *b)
    {
        // Runs are compared as numbers only when both strings have a digit here; a digit against
        // another character falls through to the byte comparison.
        if (std::isdigit(static_cast<unsigned char>(*a)) && std::isdigit(static_cast<unsigned char>(*b)))
        {
            // Compare the digit runs by value: skip leading zeros, then length, then digits.
            while (*a == '0') ++a;
            while (*b == '0') ++b;
            // A run made up of zeros is now empty, so "0" and "00" compare equal.
            const char* endA = a;
            const char* endB = b;
            while (std::isdigit(static_cast<unsigned char>(*endA))) ++endA;
            while (std::isdigit(static_cast<unsigned char>(*endB))) ++endB;
            // Without leading zeros the longer run is the larger number, so "1.10" ranks above
            // "1.9". Nothing is converted to an integer, so long runs cannot overflow.
            if (endA - a != endB - b)
                return endA - a < endB - b ? -1 : 1;
            // Runs of equal length order by their first differing digit.
            int digits = std::strncmp(a, b, static_cast<size_t>(endA - a));
            if (digits != 0)
                return digits < 0 ? -1 : 1;
            // The runs were equal; go on after both, since their lengths may have differed by
            // leading zeros.
            a = endA;
            b = endB;
            continue;
        }
        if (*a != *b)
            return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b) ? -1 : 1;
        ++a;
        ++b;
    }
    // At least one string has ended. Equal characters mean both have; otherwise the one with text
    // left is greater, so "8.0" ranks above "8".
    if (*a == *b)
        return 0;
    return *a ? 1 : -1;
}

bool IsSystemVersionAtLeast(const char* version)
{
    return CompareNumeric(GetDeviceProfile().systemVersion.c_str(), version) >= 0;
}

bool IsSystemVersionInRange(const char* minimum, const char* maximum)
{
    const char* system = GetDeviceProfile().systemVersion.c_str();
    return CompareNumeric(system, minimum) >= 0 && CompareNumeric(system, maximum) < 0;
}

bool SetDoNotBackupFlag(const std::string& path)
{
    const char value = 1;
    // Flags of 0 create the attribute or replace it, so marking a path twice succeeds.
    return setxattr(path.c_str(), "user.com.apple.MobileBackup", &value, 1, 0) == 0;
}

bool IsIdleTimerEnabled() { return !IsIdleTimerDisabled(); }
void SetIdleTimerEnabled(bool enabled) { SetIdleTimerDisabled(!enabled); }

const char* GetLaunchStoryboardName()
{
    InfoPlistAnswers& answers = GetInfoPlistAnswers();
    // A missing name is remembered as well, so the file is not read again. The returned pointer
    // lives in the services' record and ends with it when the services stop.
    std::call_once(answers.storyboardOnce, [&] { answers.storyboardName = ReadLaunchStoryboardName(); });
    return answers.storyboardName ? answers.storyboardName->c_str() : nullptr;
}

int GetLoadingActivityIndicatorStyle()
{
    InfoPlistAnswers& answers = GetInfoPlistAnswers();
    std::call_once(answers.indicatorStyleOnce, [&] { answers.indicatorStyle = ReadActivityIndicatorStyle(); });
    return answers.indicatorStyle;
}

const std::vector<std::string>& GetSupportedInterfaceOrientationNames()
{
    InfoPlistAnswers& answers = GetInfoPlistAnswers();
    std::call_once(answers.orientationNamesOnce,
                   [&] { answers.orientationNames = ReadSupportedInterfaceOrientationNames(); });
    // A reference into the services' record, not a copy: it must not be kept across
    // StopPlatformServices.
    return answers.orientationNames;
}

std::optional<std::string> ReadInfoPlistString(const char* key) { return InfoPlistText(key); }

std::optional<bool> ReadInfoPlistBool(const char* key)
{
    plist_t root = ReadInfoPlist();
    std::optional<bool> value;
    if (root)
    {
        plist_t node = plist_dict_get_item(root, key);
        // Only a real boolean counts: the string "true" or the number 1 gives none, while a stored
        // false gives false.
        if (node && plist_get_node_type(node) == PLIST_BOOLEAN)
        {
            uint8_t flag = 0;
            plist_get_bool_val(node, &flag);
            value = flag != 0;
        }
        plist_free(root);
    }
    return value;
}
