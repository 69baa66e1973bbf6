#pragma once
// The faces of the OS's own font files, per OS version, so the OS font map
// can describe a known file without opening it. Keys are file base names
// (byte-wise, case-sensitive); names point at constant strings.
#include <map>
#include <string>

struct SystemFontFaceInfo
{
    const char* familyName;
    const char* styleName;
    int styleFlags; // FreeType style flags: 1 italic, 2 bold
    int faceFlags;  // FreeType face flags
};

using SystemFontFaces = std::map<int, SystemFontFaceInfo>;
using SystemFontTable = std::map<std::string, SystemFontFaces>;

enum class SystemFontVariant
{
    kOS6,
    kOS7,
    kOS80,
    kOS81,
    kOS82
};

// Inserts or replaces the face of that file.
void AddSystemFontFace(SystemFontTable& table, const char* file, int faceIndex, const char* family,
                       const char* style, int styleFlags, int faceFlags);

// The newest variant whose OS version mark is set.
SystemFontVariant ChooseSystemFontVariant();

// Fills an empty table with the rows of the variant chosen from the OS
// version flags; a table holding any file is left alone.
void FillSystemFontTable(SystemFontTable& table);
void FillSystemFontTableVariant(SystemFontTable& table, SystemFontVariant variant);
