#pragma once
// The OS font files, the built-in description of known ones and the OS
// fallback families. Process-wide containers made by InitializeOSFonts and
// freed by CleanupOSFonts; one caller at a time, no lock.
#include "Runtime/Fonts/FontNameVector.h"

#include <string>
#include <vector>

void InitializeOSFonts();
void CleanupOSFonts();

// The 11 OS fallback families, filled on first use.
const FontNameVector& GetOSFallbackFontNames();

// Full paths of the "ttf", "ttc", "otf" and "dfont" files (extension case
// ignored) of the OS font folders, folder by folder, each sorted byte-wise.
void GetOSFontFiles(std::vector<std::string>& paths);

// 1 when the table knows the file base name: faceCount is set, and found
// says whether faceIndex is one of its faces (family, style and the flags
// are set only then). 0 leaves every output alone.
int GetSystemFontFaceInfo(const std::string& baseName, std::string& family, std::string& style, int& styleFlags,
                          int& faceFlags, int faceIndex, int& faceCount, bool& found);

// The folders of the last GetOSFontFiles (null outside the span above).
const FontNameVector* GetOSFontDirectoriesForTesting();
