// The font engine over FreeType, the OS font lookup and the system font table.
#include "Runtime/Core/Serialize/Tests/LogCapture.h"
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Fonts/BuiltinFont.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontEngine.h"
#include "Runtime/Fonts/OSFontLookup.h"
#include "Runtime/Fonts/SystemFontTable.h"
#include "Runtime/Fonts/Testing/FontFixture.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Checks the engine end to end: files found on disk, faces chosen by family and style, glyph
// bitmaps, and the exact rows of the system font table. Tests that need files start from a folder
// made in SetUp and an engine restarted on it, build a font here, draw through Render and compare
// with RawRender, which asks FreeType directly. A font made here has not been awakened, so a test
// that gives it embedded data must call LoadFacesFromFontData itself. The OS font settings are
// shared by the whole process, so tests that change them put the defaults back.
Font* NewDynamicFont(std::initializer_list<const char*> names, int size = 32)
{
    Font* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    font->m_ConvertCase = Font::kDynamicConvertCase;
    font->m_FontSize = size;
    for (const char* name : names)
        font->m_FontNames.emplace_back(name);
    return font;
}

struct Glyph
{
    // Holds the pointer exactly as the renderer returned it; Glyph neither copies nor frees the
    // pixels.
    const std::uint8_t* bits = nullptr;
    unsigned width = 0, height = 0, pitch = 0;
    Rectf vert;
    // Starts negative, so an advance that was never written cannot pass a check for a positive
    // one.
    float advance = -1;
};

// Size 0 means the font's own m_FontSize, and style is a bit set with 1 for bold and 2 for italic.
Glyph Render(Font& font, unsigned character, int size = 0, unsigned style = 0)
{
    Glyph g;
    g.bits = font.RenderGlyphBitmap(character, size, style, g.width, g.height, g.pitch, g.vert, g.advance);
    return g;
}

// Unhinted metrics straight from FreeType, for comparison.
struct RawGlyph
{
    unsigned width, height;
    float advance;
};
RawGlyph RawRender(const std::string& path, unsigned character, int size)
{
    FT_Library library;
    FT_Init_FreeType(&library);
    FT_Face face;
    FT_New_Face(library, path.c_str(), 0, &face);
    // FreeType takes sizes in 64ths of a point, and at 72 dpi a point is a pixel, so size 32 is
    // passed as 2048. The zero width means "same as the height".
    FT_Set_Char_Size(face, 0, size * 64, 72, 72);
    FT_Load_Glyph(face, FT_Get_Char_Index(face, character), FT_LOAD_NO_HINTING);
    FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
    // Copied out before the face is closed, because the glyph slot belongs to the face. The
    // advance is also in 64ths and is rounded to the nearest pixel: 1139 / 64 is about 17.8 and
    // gives 18.
    RawGlyph raw{face->glyph->bitmap.width, face->glyph->bitmap.rows,
                 float(std::floor(face->glyph->metrics.horiAdvance / 64.0 + 0.5))};
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return raw;
}

class FontEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder has to exist before the engine is restarted on it. The second path does not
        // exist, so every test here also runs with a missing font directory in the settings.
        folder = FontFixture::MakeFolder();
        FontFixture::RestartEngine({folder.string(), "/no/such/font/folder"});
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};
} // namespace

TEST_F(FontEngineTest, FolderScanKeepsFontFilesOnlyInByteOrder)
{
    // The old entry must be gone afterwards, which shows that the call replaces the list and does
    // not append to it.
    std::vector<std::string> paths{"stale"};
    GetOSFontFiles(paths);
    const std::string f = folder.string() + "/";
    // In byte order "Arial.ttf" precedes "ArialBold.ttf" because '.' is 0x2E and 'B' is 0x42. The
    // extension is matched without regard to case, and nothing looks inside the files yet, so the
    // empty, garbage and truncated ones are listed too.
    EXPECT_EQ(paths, (std::vector<std::string>{f + "Arial.ttf", f + "ArialBold.ttf", f + "DejaVuSans.ttf",
                                                f + "Empty.otf", f + "Garbage.ttc", f + "SERIF.TTF",
                                                f + "Truncated.ttf"}));
    // Appending would give 14 here.
    GetOSFontFiles(paths);
    EXPECT_EQ(paths.size(), 7u);
    // The missing directory stays in the list of directories although it contributes no files.
    EXPECT_EQ(GetOSFontDirectoriesForTesting()->size(), 2u);
}

TEST_F(FontEngineTest, OSFontMapTakesKnownFilesFromTheTableAndOpensTheRest)
{
    const FontEngine::OSFontFileMap& map = FontEngine::GetOSFontFileMap();
    const std::string f = folder.string() + "/";
    // Looks up with find and returns a marker for a missing key, so probing never adds to the map
    // or reads past its end.
    auto at = [&](const char* family, unsigned style) {
        auto it = map.find(FontFaceKey{family, style});
        return it == map.end() ? std::string("absent") : it->second.path;
    };
    EXPECT_EQ(at("Arial", 0), f + "Arial.ttf");
    EXPECT_EQ(at("Arial", 1), f + "ArialBold.ttf"); // the table says bold
    EXPECT_EQ(at("DejaVu Sans", 0), f + "DejaVuSans.ttf");
    EXPECT_EQ(at("DejaVu Serif", 0), f + "SERIF.TTF");
    // Truncated, empty and garbage files add nothing; the table's Arial
    // hides the Liberation family name of the file.
    EXPECT_EQ(map.size(), 4u);
    EXPECT_EQ(at("Liberation Sans", 0), "absent");
}

TEST_F(FontEngineTest, FaceInfoAsksTheTableBeforeOpeningTheFile)
{
    // The preset values differ from the expected ones, so a call that returned true without
    // writing its outputs would be noticed.
    std::string family = "unchanged", style;
    int styleFlags = -1, faceFlags = -1, faceCount = 0;
    // The file holds Liberation Sans; the table answers for its name.
    ASSERT_TRUE(FontEngine::GetFontFileFaceInfo(folder.string() + "/Arial.ttf", 0, family, style, styleFlags,
                                                faceFlags, faceCount));
    EXPECT_EQ(family, "Arial");
    EXPECT_EQ(faceFlags, 2137);
    // Face index 1 is refused although the file name is known to the table.
    EXPECT_FALSE(FontEngine::GetFontFileFaceInfo(folder.string() + "/Arial.ttf", 1, family, style, styleFlags,
                                                 faceFlags, faceCount));
    // This name is not answered by the table, so family, style and face count come from the opened
    // file itself.
    ASSERT_TRUE(FontEngine::GetFontFileFaceInfo(folder.string() + "/DejaVuSans.ttf", 0, family, style, styleFlags,
                                                faceFlags, faceCount));
    EXPECT_EQ(family, "DejaVu Sans");
    EXPECT_EQ(style, "Book");
    EXPECT_EQ(faceCount, 1);
}

TEST_F(FontEngineTest, FallbackNamesAreFilledOnce)
{
    // Asked twice on purpose: a list that was filled again on each call would hold 22 names the
    // second time.
    EXPECT_EQ(GetOSFallbackFontNames().size(), 11u);
    EXPECT_EQ(GetOSFallbackFontNames().size(), 11u);
    // The order matters, since the first entry is the family that a font with an unknown name
    // falls back to.
    EXPECT_STREQ(GetOSFallbackFontNames().front().c_str(), "Arial");
    EXPECT_STREQ(GetOSFallbackFontNames().back().c_str(), "LastResort");
}

TEST_F(FontEngineTest, FreeTypeMemoryCountsAgainstTheFontLabel)
{
    BaseAllocator* allocator = GetMemoryManager().GetAllocator(kMemFont);
    ASSERT_NE(allocator, nullptr);
    CleanupFontEngine();
    // The baseline is taken with the engine stopped, so that memory held by the FreeType library
    // itself is not part of it.
    std::size_t stopped = allocator->GetAllocatedMemorySize();
    InitializeFontEngine();
    {
        Font* font = NewDynamicFont({"Arial"});
        font->m_FontData = FontFixture::ReadBytes(FontFixture::kDejaVu + "DejaVuSans.ttf");
        font->LoadFacesFromFontData();
        // The margin of 1000 bytes keeps a trivial allocation from passing for an opened library
        // and face.
        EXPECT_GT(allocator->GetAllocatedMemorySize(), stopped + 1000);
        // The font goes before the engine is stopped, while the library that its faces belong to
        // still exists.
        DestroySingleObject(font);
    }
    CleanupFontEngine();
    // Anything still held under the label after the cleanup would push the size above the
    // baseline.
    EXPECT_LE(allocator->GetAllocatedMemorySize(), stopped);
    // Leaves the engine running, as SetUp did, for whatever runs next.
    InitializeFontEngine();
}

TEST_F(FontEngineTest, EmbeddedFaceNamesFoldIntoTheFontNames)
{
    Font* font = NewDynamicFont({"Bar", "Baz"});
    font->m_FontData = FontFixture::ReadBytes(FontFixture::kLiberation + "LiberationSans-Bold.ttf");
    font->LoadFacesFromFontData();
    // The family name read from the data goes in front of the two given names, so it is tried
    // first.
    ASSERT_EQ(font->m_FontNames.size(), 3u);
    EXPECT_STREQ(font->m_FontNames[0].c_str(), "Liberation Sans");
    EXPECT_STREQ(font->m_FontNames[1].c_str(), "Bar");
    auto& faces = font->GetFaceMap().faces;
    // Indexing a missing key inserts a null entry, so the null check also catches a face that was
    // never registered. The bold file is entered under style 1 and under style 0 as well, so a
    // plain request finds it too.
    EXPECT_NE(faces[(FontFaceKey{"Liberation Sans", 1})], nullptr);
    EXPECT_NE(faces[(FontFaceKey{"Liberation Sans", 0})], nullptr);

    // Here the family name is already in the list, and loading must not add it a second time.
    Font* same = NewDynamicFont({"Liberation Sans"});
    same->m_FontData = font->m_FontData;
    same->LoadFacesFromFontData();
    EXPECT_EQ(same->m_FontNames.size(), 1u);
}

TEST_F(FontEngineTest, BadFontDataLogsAndOpensNoFace)
{
    const std::vector<char> sans = FontFixture::ReadBytes(FontFixture::kDejaVu + "DejaVuSans.ttf");
    // Three kinds of damage: bytes with no font signature, the 12-byte header of the file with no
    // table records after it, and a file cut off at 2000 bytes.
    for (const std::vector<char>& data : {std::vector<char>(64, 'x'), std::vector<char>(sans.begin(), sans.begin() + 12),
                                          std::vector<char>(sans.begin(), sans.begin() + 2000)})
    {
        Font* font = NewDynamicFont({"Bar"});
        font->m_FontData = data;
        LogCapture log;
        font->LoadFacesFromFontData();
        // Comparing the whole list demands exactly one error for each bad block, with no further
        // ones from deeper calls.
        EXPECT_EQ(log.errors(), std::vector<std::string>{"Failed to load font from memory"});
        EXPECT_TRUE(font->GetFaceMap().faces.empty());
        // A failed load leaves the given names as they were.
        EXPECT_EQ(font->m_FontNames.size(), 1u);
    }
}

TEST_F(FontEngineTest, GlyphFromAnOSFileMatchesFreeType)
{
    Font* font = NewDynamicFont({"Arial"});
    // Glyph boxes are placed relative to the ascent, so it needs a real value for the check on
    // vert.y below.
    font->m_Ascent = 29;
    const RawGlyph raw = RawRender(FontFixture::kLiberation + "LiberationSans-Regular.ttf", 'g', 32);
    Glyph g = Render(*font, 'g');
    ASSERT_NE(g.bits, nullptr);
    EXPECT_EQ(g.advance, raw.advance);
    // The advance must match exactly, while the bitmap may differ by one pixel in each direction.
    EXPECT_NEAR(double(g.width), double(raw.width), 1.0);
    EXPECT_NEAR(double(g.height), double(raw.height), 1.0);
    EXPECT_EQ(g.vert.width, float(g.width));
    // The box starts at its top edge and extends downwards, so a bitmap 24 rows high gives a
    // height of -24.
    EXPECT_EQ(g.vert.height, -float(g.height));
    EXPECT_LT(g.vert.y, 0.0f); // top edge below the ascent line
    Glyph sized = Render(*font, 'g', 64);
    // Each advance is rounded on its own, hence the slack of 1: 17.3 rounds to 17 and doubles to
    // 34, while 34.6 at size 64 rounds to 35.
    EXPECT_NEAR(double(sized.advance), 2.0 * double(raw.advance), 1.0);
}

TEST_F(FontEngineTest, SyntheticBoldWidensTheGlyphButNotTheAdvance)
{
    // The folder has no bold or italic file of this family, so styles 1 and 2 have to be made from
    // the plain face.
    Font* font = NewDynamicFont({"DejaVu Sans"});
    Glyph plain = Render(*font, 'M');
    Glyph bold = Render(*font, 'M', 0, 1);
    Glyph italic = Render(*font, 'M', 0, 2);
    ASSERT_NE(bold.bits, nullptr);
    EXPECT_EQ(bold.advance, plain.advance);
    // A plain width of 28 should become about 35, and anything from 33 to 37 is accepted.
    EXPECT_NEAR(double(bold.width), 1.25 * double(plain.width), 2.0);
    EXPECT_GT(italic.width, plain.width);
    Glyph again = Render(*font, 'M'); // the transform is reset
    // If the slant or the emboldening stayed on the shared face, this second plain glyph would
    // come out wider.
    EXPECT_EQ(again.width, plain.width);
}

TEST_F(FontEngineTest, BoldRequestUsesTheOSBoldFaceWhenThereIsOne)
{
    Font* font = NewDynamicFont({"Arial"});
    Glyph plain = Render(*font, 'b');
    Glyph bold = Render(*font, 'b', 0, 1);
    const RawGlyph raw = RawRender(FontFixture::kLiberation + "LiberationSans-Bold.ttf", 'b', 32);
    // An exact match with the bold file shows which face was used, because synthetic bold keeps
    // the plain advance.
    EXPECT_EQ(bold.advance, raw.advance);
    EXPECT_NEAR(double(bold.width), double(raw.width), 1.0);
    // Guards the check above: it would prove nothing if both faces had the same advance for this
    // letter.
    EXPECT_NE(bold.advance, plain.advance);
}

TEST_F(FontEngineTest, RenderingModes)
{
    Font* font = NewDynamicFont({"DejaVu Sans"});
    font->m_FontRenderingMode = 2;
    Glyph mono = Render(*font, 'a');
    ASSERT_NE(mono.bits, nullptr);
    for (unsigned y = 0; y < mono.height; ++y)
        for (unsigned x = 0; x < mono.width; ++x)
        {
            // Mode 2 still delivers one byte per pixel, not packed bits. Rows are pitch bytes
            // apart, which need not equal the width.
            std::uint8_t v = mono.bits[y * mono.pitch + x];
            ASSERT_TRUE(v == 0 || v == 255) << int(v);
        }
    // A mode outside the known ones logs one error and then draws like mode 0, which the
    // comparison below confirms.
    font->m_FontRenderingMode = 7;
    LogCapture log;
    Glyph unknown = Render(*font, 'a');
    EXPECT_EQ(log.errors(), std::vector<std::string>{"Unknown font rendering mode."});
    font->m_FontRenderingMode = 0;
    Glyph unhinted = Render(*font, 'a');
    EXPECT_EQ(unknown.width, unhinted.width);
    EXPECT_EQ(unknown.advance, unhinted.advance);
}

TEST_F(FontEngineTest, SpaceGivesNoBitmapButItsAdvance)
{
    Font* font = NewDynamicFont({"DejaVu Sans"});
    Glyph space = Render(*font, ' ');
    EXPECT_EQ(space.bits, nullptr);
    EXPECT_GT(space.advance, 0.0f);
    // The product is tested because one zero side is enough to make the bitmap empty.
    EXPECT_EQ(space.width * space.height, 0u);
}

TEST_F(FontEngineTest, UnsuppliedCharactersAndBadSizesGiveNullQuietly)
{
    Font* font = NewDynamicFont({"No Such Family"});
    // Stays open to the end of the test, so the final check covers all the failed requests and
    // every kind of message, not only errors.
    LogCapture log;
    EXPECT_EQ(Render(*font, 0x4E00).bits, nullptr); // no face has it, no built-in font
    EXPECT_NE(Render(*font, 'A').bits, nullptr);    // the fallback family "Arial"
    // The second size is 1048576. Both it and the negative one have to be turned away before a
    // bitmap is made.
    for (int size : {-4, 1 << 20})
        EXPECT_EQ(Render(*font, 'A', size).bits, nullptr) << size;
    // Render passes size 0, which defers to this field, so no usable size is left.
    font->m_FontSize = 0;
    EXPECT_EQ(Render(*font, 'A').bits, nullptr);
    EXPECT_TRUE(log.messages().empty());
}

TEST_F(FontEngineTest, DerivedStyleNamesAndPerKeyFailuresAreRemembered)
{
    Font* font = NewDynamicFont({"DejaVu Sans Bold"});
    Glyph bold = Render(*font, 'M');
    // {DejaVu Sans, 1} misses and falls to {DejaVu Sans, 0}; the requested
    // style stays plain, so no synthetic bold is applied.
    ASSERT_NE(bold.bits, nullptr);
    Font* plainFont = NewDynamicFont({"DejaVu Sans"});
    // The same width as the plain font shows that nothing was emboldened, although the name ends
    // in "Bold".
    EXPECT_EQ(bold.width, Render(*plainFont, 'M').width);
    // The checks below use count, because indexing would insert the very key that is expected to
    // be absent.
    auto& faces = font->GetFaceMap().faces;
    EXPECT_EQ(faces.count(FontFaceKey{"DejaVu Sans Bold", 0}), 0u); // not in the OS map: cache untouched
    EXPECT_EQ(faces.count(FontFaceKey{"DejaVu Sans", 0}), 1u);
}

TEST_F(FontEngineTest, FallbackFontCachesAreConsulted)
{
    Font* fallback = NewDynamicFont({"Own"});
    fallback->m_FontData = FontFixture::ReadBytes(FontFixture::kLiberation + "LiberationSans-Regular.ttf");
    fallback->LoadFacesFromFontData();
    // The OS map has no such family, since the table lists that file as Arial; the matching name
    // is in the fallback font.
    Font* font = NewDynamicFont({"Liberation Sans"});
    font->m_FallbackFonts.push_back(PPtr<Font>(fallback));
    EXPECT_NE(Render(*font, 'Q').bits, nullptr);
    // An empty face map shows that the glyph came from the fallback font's cache and that this
    // font opened nothing itself.
    EXPECT_EQ(font->GetFaceMap().faces.size(), 0u);
}

struct VariantCase
{
    OSVersionFlags flags;
    SystemFontVariant variant;
};

TEST(SystemFontTable, VariantFromTheNewestVersionMark)
{
    // Each version picks the newest variant that is not above it, so 8.1.3 gives kOS81 and 9.0
    // gives the last one, kOS82. No version mark at all gives kOS82 too.
    const VariantCase cases[] = {
        {OSVersionFlagsForVersion("6.1"), SystemFontVariant::kOS6},
        {OSVersionFlagsForVersion("7.1"), SystemFontVariant::kOS7},
        {OSVersionFlagsForVersion("8.0"), SystemFontVariant::kOS80},
        {OSVersionFlagsForVersion("8.1.3"), SystemFontVariant::kOS81},
        {OSVersionFlagsForVersion("8.2"), SystemFontVariant::kOS82},
        {OSVersionFlagsForVersion("9.0"), SystemFontVariant::kOS82},
        {OSVersionFlags{}, SystemFontVariant::kOS82},
    };
    for (const VariantCase& c : cases)
    {
        // Starts from default settings each time, so that only the version flags differ between
        // cases.
        OSFontSettings settings;
        settings.versionFlags = c.flags;
        SetOSFontSettings(settings);
        EXPECT_EQ(ChooseSystemFontVariant(), c.variant);
    }
    // The settings outlive this test, so the defaults go back.
    SetOSFontSettings(OSFontSettings());
}

// Files, files with more than one face, and faces in total. For kOS6 that is 96, 38 and 221: the
// 58 single-face files account for 58 rows, leaving 163 for the other 38.
struct TableShape
{
    SystemFontVariant variant;
    std::size_t files;
    std::size_t multiFaceFiles;
    std::size_t rows;
};

TEST(SystemFontTable, VariantsHoldTheirFilesAndFaceCounts)
{
    const TableShape shapes[] = {{SystemFontVariant::kOS6, 96, 38, 221},
                                 {SystemFontVariant::kOS7, 119, 53, 301},
                                 {SystemFontVariant::kOS80, 123, 53, 297},
                                 {SystemFontVariant::kOS81, 121, 55, 314},
                                 {SystemFontVariant::kOS82, 165, 55, 358}};
    for (const TableShape& shape : shapes)
    {
        // A new table for each variant keeps rows of one from being counted for the next.
        SystemFontTable table;
        FillSystemFontTableVariant(table, shape.variant);
        EXPECT_EQ(table.size(), shape.files) << int(shape.variant);
        std::size_t multi = 0;
        for (const auto& [file, faces] : table)
        {
            multi += faces.size() > 1;
            // The last key is the highest face index, so indices 0, 1 and 3 would give 4 against a
            // count of 3. Reading the last entry also relies on every file having at least one
            // face.
            EXPECT_EQ(faces.rbegin()->first + 1, int(faces.size())) << file; // no gaps
        }
        EXPECT_EQ(multi, shape.multiFaceFiles) << int(shape.variant);
        std::size_t rows = 0;
        for (const auto& entry : table)
            rows += entry.second.size();
        EXPECT_EQ(rows, shape.rows) << int(shape.variant);
    }
}

TEST(SystemFontTable, TellingRowsPerVariant)
{
    SystemFontTable os82, os81, os71, os80, os61;
    FillSystemFontTableVariant(os82, SystemFontVariant::kOS82);
    FillSystemFontTableVariant(os81, SystemFontVariant::kOS81);
    FillSystemFontTableVariant(os71, SystemFontVariant::kOS7);
    FillSystemFontTableVariant(os80, SystemFontVariant::kOS80);
    FillSystemFontTableVariant(os61, SystemFontVariant::kOS6);
    EXPECT_EQ(os82["Helvetica"].size(), 8u);
    // Absent names are tested with count, since indexing would create them. The same eight faces
    // are keyed with the prefix up to kOS81 and without it in kOS82.
    EXPECT_EQ(os82.count("_H_Helvetica"), 0u);
    EXPECT_EQ(os81["_H_Helvetica"].size(), 8u);
    EXPECT_EQ(os81.count("Helvetica"), 0u);
    // In kOS7 the file has ten faces with "Heiti TC" starting no later than index 5; in kOS80 it
    // has five and begins with that family.
    EXPECT_EQ(os71["STHeiti-Light"].size(), 10u);
    EXPECT_STREQ(os71["STHeiti-Light"][5].familyName, "Heiti TC");
    EXPECT_EQ(os80["STHeiti-Light"].size(), 5u);
    EXPECT_STREQ(os80["STHeiti-Light"][0].familyName, "Heiti TC");
    EXPECT_EQ(os61.count("AlNile"), 0u);
    EXPECT_EQ(os81.count("AppleColorEmoji@2x"), 1u);
    EXPECT_EQ(os82.count("AppleColorEmoji@2x"), 0u);
    // Each count is 0 or 1, so a sum of 2 requires both files.
    EXPECT_EQ(os82.count("AppleColorEmoji_1x") + os82.count("AppleColorEmoji_2x"), 2u);
    const SystemFontFaceInfo& alNile = os71["AlNile"][1];
    EXPECT_STREQ(alNile.familyName, "Al Nile");
    EXPECT_STREQ(alNile.styleName, "Bold");
    // Table rows carry FreeType's style bits, where 2 is bold and 1 is italic. FontFaceKey and
    // RenderGlyphBitmap use 1 for bold, so the two must not be mixed without conversion.
    EXPECT_EQ(alNile.styleFlags, 2);
    EXPECT_EQ(alNile.faceFlags, 2073);
    EXPECT_EQ(os81["AlNile"].size(), 4u);
    EXPECT_STREQ(os81["AlNile"][2].familyName, ".Al Nile PUA");
    EXPECT_STREQ(os61["_H_Cochin"][3].styleName, "BoldItalic");
    EXPECT_EQ(os80["Kohinoor"][0].faceFlags, 601);
    EXPECT_EQ(os82["Zapfino"][0].styleFlags, 1);
}

TEST(SystemFontTable, FillsOnceAndAddingAFaceReplacesIt)
{
    SystemFontTable table;
    FillSystemFontTable(table);
    std::size_t files = table.size();
    FillSystemFontTable(table);
    EXPECT_EQ(table.size(), files);
    AddSystemFontFace(table, "New", 0, "A", "Regular", 0, 1);
    // The same file and index as the line before: the row is overwritten, so the file still has
    // one face.
    AddSystemFontFace(table, "New", 0, "B", "Bold", 2, 1);
    ASSERT_EQ(table["New"].size(), 1u);
    EXPECT_STREQ(table["New"][0].familyName, "B");
}

TEST_F(FontEngineTest, SystemFaceInfoLookups)
{
    OSFontSettings settings = GetOSFontSettings();
    settings.versionFlags = OSVersionFlagsForVersion("7.1");
    FontFixture::RestartEngine(settings.fontDirectories);
    // The restart is given directories only, so the version flags are set after it and before the
    // first lookup.
    SetOSFontSettings(settings);
    std::string family = "before", style;
    int styleFlags = 0, faceFlags = 0, faceCount = 0;
    bool found = false;
    // The return value says whether the file name is known, and found says whether it has the
    // requested face.
    EXPECT_EQ(GetSystemFontFaceInfo("AlNile", family, style, styleFlags, faceFlags, 1, faceCount, found), 1);
    EXPECT_TRUE(found);
    EXPECT_EQ(faceCount, 2);
    EXPECT_EQ(family, "Al Nile");
    family = "before";
    // Index 2 is past the end of a two-face file: the file is still reported as known, but found
    // is false and the family stays untouched.
    EXPECT_EQ(GetSystemFontFaceInfo("AlNile", family, style, styleFlags, faceFlags, 2, faceCount, found), 1);
    EXPECT_FALSE(found);
    EXPECT_EQ(family, "before");
    faceCount = -1;
    // Names are matched with their case and without an extension, so both of these are unknown
    // files, and faceCount keeps its preset -1.
    EXPECT_EQ(GetSystemFontFaceInfo("arial", family, style, styleFlags, faceFlags, 0, faceCount, found), 0);
    EXPECT_EQ(GetSystemFontFaceInfo("Arial.ttf", family, style, styleFlags, faceFlags, 0, faceCount, found), 0);
    EXPECT_EQ(faceCount, -1);
    SetOSFontSettings(OSFontSettings());
}

TEST_F(FontEngineTest, BuiltinFontCarriesLiberationSans)
{
    Font* font = CreateBuiltinFont();
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->GetName(), "Arial.ttf");
    EXPECT_TRUE(font->IsDynamic());
    // Waking the font loads its embedded data, which puts the family name from the file ahead of
    // "Arial".
    font->AwakeFromLoad(kDidLoadFromDisk);
    ASSERT_EQ(font->m_FontNames.size(), 2u);
    EXPECT_STREQ(font->m_FontNames[0].c_str(), "Liberation Sans");
    EXPECT_STREQ(font->m_FontNames[1].c_str(), "Arial");
    Glyph a = Render(*font, 'A', 32);
    ASSERT_NE(a.bits, nullptr);
    EXPECT_EQ(a.advance, RawRender(kBuiltinFontFile, 'A', 32).advance);
    // Opened only now, so the one expected error belongs to the missing file.
    LogCapture log;
    EXPECT_EQ(CreateBuiltinFont("/no/such/font.ttf"), nullptr);
    EXPECT_EQ(log.errors().size(), 1u);
}
