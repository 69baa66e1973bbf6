/*
 * Writes and reads the small line-based text that records when a cache entry was last used and
 * which names it holds, and reads the similar text of a cache folder. The writers build the whole
 * text in memory before WriteCacheInfoText opens the file. The file readers load the text and hand
 * it to a parser that touches no disk, so parsing can be run on a plain string. The parsers assign
 * their outputs as they go, so a false result may leave some of them already changed.
 */
#include "Runtime/Caching/CacheInfoFile.h"

#include "Platform/Application/PlatformUtilities.h"
#include "Runtime/Base/File.h"
#include "Runtime/Base/FileSystem.h"
#include "Runtime/Base/PathNameUtility.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Base/StringUtility.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <ctime>

const char* const kCacheInfoFileName = "__info";

int32_t GetCacheTime()
{
    const auto cacheTime = GetEngineHooks().cacheTime;
    return cacheTime != nullptr ? cacheTime() : static_cast<int32_t>(std::time(nullptr));
}

// Lines of the text, empty ones dropped.
static std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        // A last line without a newline still counts: its end becomes the text's size, and start
        // then moves past the size and ends the loop.
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

static int32_t LineToInt(const std::string& line)
{
    return static_cast<int32_t>(StringToInt(line));
}

uint32_t WriteCacheInfoText(const std::string& folder, const std::string& text)
{
    std::string path = AppendPathName(folder, kCacheInfoFileName);
    File file;
    if (!file.Open(path, kFileModeWrite, kFileFlagRetry | kFileFlagSilent))
        return 0;
    SetDoNotBackupFlag(path);
    bool written = file.Write(text.data(), static_cast<int>(text.size()));
    file.Close();
    return written ? static_cast<uint32_t>(text.size()) : 0;
}

uint32_t WriteCacheInfoFileWithTime(const std::string& folder, const std::vector<std::string>& names, int32_t time)
{
    // Time 1234 with the names "a.bundle" and "b" gives "-1\n1234\n2\na.bundle\nb\n", 21 bytes.
    std::string text = Format("-1\n%i\n%i\n", time, static_cast<int>(names.size()));
    for (const std::string& name : names)
    {
        text += name;
        text += '\n';
    }
    return WriteCacheInfoText(folder, text);
}

uint32_t WriteCacheInfoFile(const std::string& folder, const std::vector<std::string>& names)
{
    return WriteCacheInfoFileWithTime(folder, names, GetCacheTime());
}

bool ReadCacheInfoText(const std::string& text, int32_t* time, std::vector<std::string>* names)
{
    std::vector<std::string> lines = SplitLines(text);
    if (lines.empty() || LineToInt(lines[0]) >= 0 || lines.size() < 2)
        return false;
    // The time needs just the first two lines, so it is delivered even when the text is cut short
    // after them and the result is false.
    if (time != nullptr)
        *time = LineToInt(lines[1]);
    if (lines.size() < 3)
        return false;
    if (names == nullptr)
        return true;
    int32_t count = LineToInt(lines[2]);
    if (count < 0 || lines.size() < 4)
        return false;
    names->clear();
    // The loop ends at the count or at the last line, whichever comes first. A stored count of
    // 2000000000 over two names gives two strings and a false result, not a huge allocation; lines
    // beyond the count are ignored.
    for (size_t line = 3; line < lines.size() && names->size() < static_cast<size_t>(count); ++line)
        names->push_back(lines[line]);
    return names->size() == static_cast<size_t>(count);
}

bool ReadCacheInfoFile(const std::string& folder, int32_t* time, std::vector<std::string>* names)
{
    std::string text;
    if (!ReadStringFromFile(text, AppendPathName(folder, kCacheInfoFileName)))
        return false;
    return ReadCacheInfoText(text, time, names);
}

bool ReadCacheFolderInfoText(const std::string& text, int32_t& expiration, int32_t& oldestTime)
{
    std::vector<std::string> lines = SplitLines(text);
    if (lines.empty())
        return false;
    expiration = LineToInt(lines[0]);
    // An expiration alone is a valid file and leaves oldestTime as the caller set it.
    if (lines.size() == 1)
        return true;
    if (LineToInt(lines[1]) < 1 || lines.size() < 3)
        return false;
    oldestTime = LineToInt(lines[2]);
    return true;
}

bool ReadCacheFolderInfoFile(const std::string& folder, int32_t& expiration, int32_t& oldestTime)
{
    std::string text;
    if (!ReadStringFromFile(text, AppendPathName(folder, kCacheInfoFileName)))
        return false;
    return ReadCacheFolderInfoText(text, expiration, oldestTime);
}
