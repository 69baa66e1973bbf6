/*
 * Keeps the OS font folders, a table of known font faces and the fallback family names in three
 * containers behind global pointers. InitializeOSFonts must run before the lookups, which
 * dereference those pointers unchecked. The file listing rebuilds the folder list from the
 * settings on each call, while the fallback names are filled once and then reused.
 */
#include "Runtime/Fonts/OSFontLookup.h"

#include "Runtime/Base/FileSystem.h"
#include "Runtime/Base/PathNameUtility.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Fonts/OSFontSettings.h"
#include "Runtime/Fonts/SystemFontTable.h"

#include <set>

namespace
{
FontNameVector* gOSFontDirectories = nullptr;
SystemFontTable* gSystemFontTable = nullptr;
FontNameVector* gOSFallbackFontNames = nullptr;

template<class T> T* NewFontContainer()
{
    return new (kMemFont, false, 16, __FILE__, __LINE__) T();
}

const char* const kFallbackFamilies[] = {"Arial",           "Arial Unicode MS",          "Microsoft Sans Serif",
                                         "Microsoft YaHei", "Gulim",                     "MS Gothic",
                                         "Hiragino Kaku Gothic ProN", "Heiti TC",        "AppleGothic",
                                         ".LastResort",     "LastResort"};

// Takes the extension without its dot, by value so that lowering its case leaves the caller's
// string alone. Only A to Z are folded, so "TTF" matches whatever the locale.
bool IsFontFileExtension(std::string extension)
{
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return extension == "ttf" || extension == "ttc" || extension == "otf" || extension == "dfont";
}
} // namespace

void InitializeOSFonts()
{
    gOSFontDirectories = NewFontContainer<FontNameVector>();
    gSystemFontTable = NewFontContainer<SystemFontTable>();
    gOSFallbackFontNames = NewFontContainer<FontNameVector>();
}

void CleanupOSFonts()
{
    DeleteWithLabel(gOSFontDirectories, kMemFont);
    gOSFontDirectories = nullptr;
    DeleteWithLabel(gSystemFontTable, kMemFont);
    gSystemFontTable = nullptr;
    DeleteWithLabel(gOSFallbackFontNames, kMemFont);
    gOSFallbackFontNames = nullptr;
}

const FontNameVector& GetOSFallbackFontNames()
{
    // Emptiness marks the first use, so repeated calls add no duplicates. The returned reference
    // lasts until CleanupOSFonts.
    if (gOSFallbackFontNames->empty())
        for (const char* family : kFallbackFamilies)
            gOSFallbackFontNames->emplace_back(family);
    return *gOSFallbackFontNames;
}

void GetOSFontFiles(std::vector<std::string>& paths)
{
    paths.clear();
    gOSFontDirectories->clear();
    for (const std::string& folder : GetSystemFontDirectories())
        gOSFontDirectories->emplace_back(folder.c_str());
    for (const EngineString& folder : *gOSFontDirectories)
    {
        // The listing leaves out dot names, "cvs", "~" and ".tmp" names.
        std::set<std::string> entries;
        GetFolderContentsAtPath(std::string(folder.c_str()), entries);
        // The set is new for each folder, so paths keep the folder order, and a folder listed
        // twice gives its files twice. A directory named like a font file is skipped.
        for (const std::string& path : entries)
            if (IsFontFileExtension(GetPathNameExtension(path)) && !IsDirectoryCreated(path))
                paths.push_back(path);
    }
}

int GetSystemFontFaceInfo(const std::string& baseName, std::string& family, std::string& style, int& styleFlags,
                          int& faceFlags, int faceIndex, int& faceCount, bool& found)
{
    FillSystemFontTable(*gSystemFontTable);
    auto file = gSystemFontTable->find(baseName);
    if (file == gSystemFontTable->end() || file->second.empty())
        return 0;
    // The highest face index plus one, not the number of entries: faces 0 and 2 give 3, and asking
    // for face 1 then returns 1 with found false. The empty check above keeps rbegin valid.
    faceCount = file->second.rbegin()->first + 1;
    auto face = file->second.find(faceIndex);
    found = face != file->second.end();
    if (found)
    {
        family = face->second.familyName;
        style = face->second.styleName;
        styleFlags = face->second.styleFlags;
        faceFlags = face->second.faceFlags;
    }
    return 1;
}

const FontNameVector* GetOSFontDirectoriesForTesting() { return gOSFontDirectories; }
