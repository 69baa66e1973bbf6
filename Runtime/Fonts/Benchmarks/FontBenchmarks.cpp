// Glyph rendering, face choice and the OS font map, each beside its baseline.
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontClasses.h"
#include "Runtime/Fonts/FontEngine.h"
#include "Runtime/Fonts/Testing/FontFixture.h"
#include "Runtime/Settings/BuiltinResourceManager.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <benchmark/benchmark.h>

namespace
{
// MakeEmbeddedFont and the raw FreeType baselines read this same file, so their times differ by
// the code around FreeType and not by the outlines.
const std::string kSansFile = FontFixture::kDejaVu + "DejaVuSans.ttf";

// The static's initialiser runs once, so any benchmark may call this first. The heaps come before
// the code that allocates from them, and the test environment comes last because it is given the
// font classes, whose callbacks start the font engine.
void StartFonts()
{
    static bool started = [] {
        // The engine's heaps as the player starts them: without this the
        // font engine's allocations go to the start-up fallback heap and its lock.
        InitializeMemory();
        CreateBuiltinResourceManagers();
        ObjectTestStartup startup;
        startup.classes = GetFontClassImplementations();
        StartObjectTestEnvironment(startup);
        return true;
    }();
    static_cast<void>(started);
}

// A dynamic font whose only face is the embedded DejaVu Sans.
Font* MakeEmbeddedFont()
{
    StartFonts();
    FontFixture::RestartEngine({});
    Font* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    font->m_ConvertCase = Font::kDynamicConvertCase;
    font->m_FontSize = 32;
    // This equals the family name the face reports, so LoadFacesFromFontData puts no second name
    // in front, and a lookup hits the open face at the first name tried.
    font->m_FontNames.emplace_back("DejaVu Sans");
    font->m_FontData = FontFixture::ReadBytes(kSansFile);
    // Waking comes last because it reads the members set above: IsDynamic looks at m_ConvertCase,
    // and the faces are opened from m_FontData.
    font->AwakeFromLoad(kDidLoadFromDisk);
    return font;
}
} // namespace

static void BM_RenderGlyphBitmapAscii(benchmark::State& state)
{
    Font* font = MakeEmbeddedFont();
    // One iteration covers the 95 codes 32 to 126, the same set as BM_RawFreeTypeAscii, so the two
    // times compare directly.
    for (auto _ : state)
        for (unsigned c = 32; c < 127; ++c)
        {
            unsigned width, height, pitch;
            Rectf vert;
            float advance;
            benchmark::DoNotOptimize(font->RenderGlyphBitmap(c, 32, 0, width, height, pitch, vert, advance));
        }
    DestroySingleObject(font);
}
BENCHMARK(BM_RenderGlyphBitmapAscii);

static void BM_RawFreeTypeAscii(benchmark::State& state)
{
    FT_Library library;
    FT_Init_FreeType(&library);
    const std::vector<char> bytes = FontFixture::ReadBytes(kSansFile);
    FT_Face face;
    // FreeType reads the buffer in place without copying it, so bytes has to stay alive and
    // unchanged until FT_Done_Face.
    FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()), FT_Long(bytes.size()), 0, &face);
    for (auto _ : state)
        for (unsigned c = 32; c < 127; ++c)
        {
            // The size is set for every glyph because RenderGlyphBitmap does so too. Sizes are in
            // 1/64 point, and at 72 dpi a point is a pixel, so 32 * 64 = 2048 means 32 pixels.
            FT_Set_Char_Size(face, 0, 32 * 64, 72, 72);
            FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_NO_HINTING);
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_RawFreeTypeAscii);

static void BM_SelectFontFaceHit(benchmark::State& state)
{
    Font* font = MakeEmbeddedFont();
    unsigned c = 32;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(
            FontEngine::SelectFontFace(font->GetFaceMap(), font->m_FontNames, font->m_FallbackFonts, 0, c));
        // Wraps from 126 to 32, so one iteration is one selection with a changing character, not a
        // pass over all 95.
        c = c == 126 ? 32 : c + 1;
    }
    DestroySingleObject(font);
}
BENCHMARK(BM_SelectFontFaceHit);

static void BM_BareMapFind(benchmark::State& state)
{
    std::map<FontFaceKey, FT_FaceRec_*, FontFaceKeyLess> faces;
    // The faces can be null because find compares keys and does not touch the values.
    faces[FontFaceKey{"DejaVu Sans", 0}] = nullptr;
    faces[FontFaceKey{"DejaVu Sans", 1}] = nullptr;
    const FontFaceKey key{"DejaVu Sans", 0};
    for (auto _ : state)
        benchmark::DoNotOptimize(faces.find(key));
}
BENCHMARK(BM_BareMapFind);

namespace
{
// 20 table keys, each holding a real font file; the same files under unknown names.
const char* const kTableKeys[] = {"Arial",           "ArialBold",      "ArialItalic",      "ArialBoldItalic",
                                  "CourierNew",      "CourierNewBold", "Georgia",          "GeorgiaBold",
                                  "GeorgiaItalic",   "Verdana",        "VerdanaBold",      "VerdanaItalic",
                                  "TimesNewRoman",   "TimesNewRomanBold", "TrebuchetMS",   "TrebuchetMSBold",
                                  "AppleGothic",     "Symbol",         "Zapfino",          "Thonburi"};

// Fills a fresh temporary folder with 20 real fonts whose contents are the same for both settings.
// The base name alone differs, and GetFontFileFaceInfo hands that name to the system lookup before
// it opens a file.
std::string MakeMapFolder(bool known)
{
    auto folder = std::filesystem::temp_directory_path() / (known ? "ruvov-font-known" : "ruvov-font-unknown");
    // Leftovers of an earlier run have to go first, since copy_file reports an error when the
    // target exists.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const char* sources[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif.ttf", "DejaVuSansMono.ttf"};
    for (int i = 0; i < 20; ++i)
    {
        std::string name = known ? std::string(kTableKeys[i]) : "Unknown" + std::to_string(i);
        std::filesystem::copy_file(FontFixture::kDejaVu + sources[i % 4], folder / (name + ".ttf"));
    }
    return folder.string();
}

void BuildMaps(benchmark::State& state, bool known)
{
    StartFonts();
    const std::string folder = MakeMapFolder(known);
    for (auto _ : state)
    {
        // The map is built on first request and then kept, so without a restart later iterations
        // would measure a plain getter. The restart itself is part of the measured time.
        FontFixture::RestartEngine({folder});
        benchmark::DoNotOptimize(FontEngine::GetOSFontFileMap().size());
    }
}
} // namespace

static void BM_OSFontMapKnownFiles(benchmark::State& state) { BuildMaps(state, true); }
BENCHMARK(BM_OSFontMapKnownFiles);

static void BM_OSFontMapUnknownFiles(benchmark::State& state) { BuildMaps(state, false); }
BENCHMARK(BM_OSFontMapUnknownFiles);

#include "Runtime/Fonts/Testing/MemoryGlyphTexture.h"

namespace
{
// 300 distinct codes DejaVu Sans has: Basic Latin, Latin-1, Latin Extended-A, Greek, Cyrillic.
std::vector<std::uint16_t> ThreeHundredCharacters()
{
    // 94 codes from 0x21 to 0x7E, then 156 from 0xC0 to 0x15B, then 50 from 0x410 to 0x441 make
    // exactly 300.
    std::vector<std::uint16_t> codes;
    for (unsigned c = 0x21; c < 0x7F; ++c)
        codes.push_back(std::uint16_t(c));
    for (unsigned c = 0xC0; c < 0x180 && codes.size() < 250; ++c)
        codes.push_back(std::uint16_t(c));
    for (unsigned c = 0x410; codes.size() < 300; ++c)
        codes.push_back(std::uint16_t(c));
    return codes;
}
} // namespace

static void BM_CacheFontForText300(benchmark::State& state)
{
    Font* font = MakeEmbeddedFont();
    font->m_FontSize = 16;
    MemoryGlyphTexture texture;
    texture.InitTexture(512, 512);
    texture.uploaded = true;
    // The font keeps this raw pointer, so the texture has to outlive its use; the font is
    // destroyed below while the texture is still in scope.
    font->SetGlyphTexture(&texture);
    const std::vector<std::uint16_t> codes = ThreeHundredCharacters();
    for (auto _ : state)
    {
        // The cached glyphs are dropped outside the measured time, so an iteration renders the
        // text anew instead of finding it in the texture.
        state.PauseTiming();
        font->GrowTexture(16); // 512 x 256, then the rebuild below clears it
        font->GrowTexture(16);
        font->RebuildDynamicTexture();
        state.ResumeTiming();
        font->CacheFontForText(codes.data(), int(codes.size()), 0, 0, {});
    }
    state.counters["glyphs"] = double(font->m_CharacterRects.size());
    DestroySingleObject(font);
}
BENCHMARK(BM_CacheFontForText300);

static void BM_RawFreeType300(benchmark::State& state)
{
    FT_Library library;
    FT_Init_FreeType(&library);
    const std::vector<char> bytes = FontFixture::ReadBytes(kSansFile);
    FT_Face face;
    FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()), FT_Long(bytes.size()), 0, &face);
    const std::vector<std::uint16_t> codes = ThreeHundredCharacters();
    for (auto _ : state)
        for (std::uint16_t c : codes)
        {
            FT_Set_Char_Size(face, 0, 16 * 64, 72, 72);
            FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_NO_HINTING);
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_RawFreeType300);
