// Laying out a wrapped 1000-character paragraph beside a bare loop summing
// the same glyph advances; a text mesh cache hit beside a fresh layout.
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontClasses.h"
#include "Runtime/Fonts/Testing/FontFixture.h"
#include "Runtime/Fonts/Testing/MemoryGlyphTexture.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Settings/BuiltinResourceManager.h"
#include "Runtime/TextRendering/TextFormatter.h"
#include "Runtime/TextRendering/TextMeshGenerator.h"

#include <benchmark/benchmark.h>

namespace
{
// At namespace scope because the font made with it is kept in a static and shared by the
// benchmarks below.
MemoryGlyphTexture gBenchTexture;

// The static initialiser starts the object environment and font engine on the first call only;
// later calls return the same font. Each benchmark calls this before its timed loop, so setup is
// not measured.
Font* LayoutFont()
{
    static Font* font = [] {
        CreateBuiltinResourceManagers();
        ObjectTestStartup startup;
        startup.classes = GetFontClassImplementations();
        startup.classes.push_back(MakeClassImplementation<Mesh>());
        StartObjectTestEnvironment(startup);
        FontFixture::RestartEngine({});
        Font* made = FontFixture::MakeDynamicLiberationFont(gBenchTexture);
        return made;
    }();
    return font;
}

std::u16string Paragraph()
{
    const std::u16string words = u"The quick brown fox jumps over the lazy dog while seven zebras quietly wait. ";
    std::u16string text;
    while (text.size() < 1000)
        text += words;
    // The phrase is 77 characters, so 13 copies give 1001 and this cuts just the final space.
    text.resize(1000);
    return text;
}
} // namespace

static void BM_TextFormatterParagraph(benchmark::State& state)
{
    Font* font = LayoutFont();
    const std::u16string text = Paragraph();
    // Four vertices per character plus four spare: 4004 for this text.
    std::vector<UI::UIVertex> vertices(text.size() * 4 + 4);
    TextFormatterSettings settings;
    settings.text = text;
    settings.font = font;
    // The width of 300 forces wrapping, while the height is large enough not to limit the
    // paragraph.
    settings.extents = {300, 100000};
    for (auto _ : state)
    {
        // A new formatter per iteration puts construction and Prepare in the measured time; the
        // vertex buffer is reused, so its allocation is not.
        TextFormatter formatter(settings, vertices);
        formatter.Prepare();
        benchmark::DoNotOptimize(formatter.Layout());
    }
}
BENCHMARK(BM_TextFormatterParagraph);

static void BM_SumAdvancesBaseline(benchmark::State& state)
{
    Font* font = LayoutFont();
    const std::u16string text = Paragraph();
    // Requests the glyphs before timing, leaving only width lookups and additions in the loop.
    font->CacheFontForText(reinterpret_cast<const std::uint16_t*>(text.data()), int(text.size()), 0, 0, {});
    for (auto _ : state)
    {
        float sum = 0;
        for (char16_t c : text)
            sum += font->GetCharacterWidth(c);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SumAdvancesBaseline);

namespace
{
const std::u16string kLabel = u"Score: 1234567  Lives: 3";

// The arguments are identical on every call, so a repeated request can find the mesh cached by an
// earlier one until Flush.
TextMeshGenerator& RequestLabel(Font* font)
{
    return TextMeshGenerator::Get(kLabel, font, 0, 0, 0, 16, 1, true, true, ColorRGBA32{255, 255, 255, 255}, 0, 0);
}
} // namespace

static void BM_TextMeshCacheHit(benchmark::State& state)
{
    Font* font = LayoutFont();
    // Fills the cache untimed, so that even the first timed request is a hit.
    RequestLabel(font);
    for (auto _ : state)
        benchmark::DoNotOptimize(&RequestLabel(font));
    TextMeshGenerator::Flush();
}
BENCHMARK(BM_TextMeshCacheHit);

static void BM_TextMeshFreshLayout(benchmark::State& state)
{
    Font* font = LayoutFont();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(&RequestLabel(font));
        // Forces the next iteration to lay out again; the flush itself is part of the measured
        // time.
        TextMeshGenerator::Flush();
    }
}
BENCHMARK(BM_TextMeshFreshLayout);
