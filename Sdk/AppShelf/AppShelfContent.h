#pragma once
// Reading the shelf's content descriptions safely: typed members that
// answer a default for a missing or mistyped value, the file name a URL
// gives (never one that leaves its folder), and "content.json" read and
// parsed.
#include "Sdk/ZoltkitCore/ZoltServiceParams.h"

#include <optional>
#include <string>

// The member when it is a text; empty otherwise.
std::string ShelfText(const ZoltJson& object, const char* key);
// True only for a JSON true.
bool ShelfFlag(const ZoltJson& object, const char* key);

// The last component of the URL's path, the query and fragment left off;
// none when that is empty, "." or "..", or holds a "\" or a NUL.
std::optional<std::string> ShelfFileNameOfURL(const std::string& url);

// A path below a folder that stays inside it: relative, no "." or ".." parts.
bool IsShelfRelativePathInside(const std::string& relative);

enum class ShelfFileRead
{
    kMissing,
    kNotJson, // also a JSON value that is no object
    kRead,
};
ShelfFileRead ReadShelfContentFile(const std::string& path, ZoltJson& content);

// {"apps": [...]}: the "Slider List" box's applications whose thumbnail is
// on disk, with their in-house names, descriptions and thumbnails first;
// none without that box, or when an exported application lacks a member
// it must have (logged).
std::optional<std::string> MakeShelfHouseAds(const ZoltJson& content);
