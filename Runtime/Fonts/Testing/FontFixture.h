#pragma once
// A folder of font files made from Debian's fonts for the OS font lookup:
// "Arial.ttf" (Liberation Sans Regular) and "ArialBold.ttf" (its bold) sit
// under keys of the system font table, DejaVu files under unknown names, next
// to files the scan must leave out. The font engine is restarted over it.
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontEngine.h"
#include "Runtime/Fonts/FontGlyphTexture.h"
#include "Runtime/Fonts/OSFontSettings.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace FontFixture
{
inline const std::string kLiberation = "/usr/share/fonts/truetype/liberation2/";
inline const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";

inline std::vector<char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<char>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::filesystem::path MakeFolder()
{
    // One folder per process: test runs of two checkouts may share the machine.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ruvov-font-fixture-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "Nested.ttf");
    std::filesystem::copy_file(kLiberation + "LiberationSans-Regular.ttf", folder / "Arial.ttf");
    std::filesystem::copy_file(kLiberation + "LiberationSans-Bold.ttf", folder / "ArialBold.ttf");
    std::filesystem::copy_file(kDejaVu + "DejaVuSans.ttf", folder / "DejaVuSans.ttf");
    std::filesystem::copy_file(kDejaVu + "DejaVuSerif.ttf", folder / "SERIF.TTF");
    std::filesystem::copy_file(kDejaVu + "DejaVuSans.ttf", folder / "Sans.ttf.bak");
    std::filesystem::copy_file(kDejaVu + "DejaVuSans.ttf", folder / ".Hidden.ttf");
    std::filesystem::copy_file(kDejaVu + "DejaVuSans.ttf", folder / "NoExtension");
    std::vector<char> sans = ReadBytes(kDejaVu + "DejaVuSans.ttf");
    WriteBytes(folder / "Truncated.ttf", std::vector<char>(sans.begin(), sans.begin() + 300));
    WriteBytes(folder / "Empty.otf", {});
    WriteBytes(folder / "Garbage.ttc", std::vector<char>(4096, 'x'));
    return folder;
}

// Restarts the engine so that its OS font map is built from these folders.
inline void RestartEngine(const std::vector<std::string>& folders)
{
    CleanupFontEngine();
    OSFontSettings settings;
    settings.useShellDirectories = false;
    settings.fontDirectories = folders;
    SetOSFontSettings(settings);
    InitializeFontEngine();
}

// A dynamic Liberation Sans font of size 16 (line spacing 18, ascent 14)
// drawing its glyphs into texture, woken as if loaded.
inline Font* MakeDynamicLiberationFont(FontGlyphTexture& texture)
{
    Font* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    font->m_ConvertCase = Font::kDynamicConvertCase;
    font->m_FontSize = 16;
    font->m_LineSpacing = 18.0f;
    font->m_Ascent = 14.0f;
    font->m_FontNames.emplace_back("Liberation Sans");
    font->m_FontData = ReadBytes(kLiberation + "LiberationSans-Regular.ttf");
    font->SetGlyphTexture(&texture);
    font->AwakeFromLoad(kDidLoadFromDisk);
    return font;
}
} // namespace FontFixture
