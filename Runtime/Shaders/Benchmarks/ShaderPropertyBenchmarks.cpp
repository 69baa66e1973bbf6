/*
 * Times shader property and keyword lookups, with standard maps over similar keys as baselines.
 * The vector benchmarks each build a fixture that fills a property sheet and a plain map under the
 * same name indexes and installs a value store for built-in names. The keyword benchmarks share
 * one name list, which is registered or inserted before timing starts. In all of them setup stays
 * outside the timed loop, and DoNotOptimize keeps the compiler from dropping a result that nothing
 * reads.
 */
#include "Runtime/Shaders/BuiltinShaderValueTables.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

using namespace ZudadoDor;

namespace
{
constexpr int kSheetSize = 40;

// Installs itself as the process-wide value store for as long as it lives, so two fixtures must
// not overlap: the destructor of either one uninstalls whatever store is set.
struct SheetFixture
{
    SheetFixture()
    {
        // The store holds plain pointers into this fixture's own arrays, so a copied or moved
        // fixture would leave them aimed at the old object.
        tables = {vectors, matrices, texEnvs};
        SetBuiltinShaderValueTables(&tables);
        for (int i = 0; i < kSheetSize; ++i)
        {
            const FastPropertyName name(("_BenchProperty" + std::to_string(i)).c_str());
            const Vector4f value = {float(i), 0, 0, 1};
            names.push_back(name);
            sheet.SetVector(name, value);
            // Keyed by the interned integer, so both lookups search for the same values.
            plain[name.index] = value;
        }
        // A built-in name that is never set on the sheet; its index is the vector tag with
        // position 63, 0x4000003F.
        builtin = FastPropertyName("_Time");
    }
    ~SheetFixture() { SetBuiltinShaderValueTables(nullptr); }

    Vector4f vectors[kShaderVecBuiltinCount];
    Matrix4x4f matrices[kShaderMatBuiltinCount];
    TexEnv texEnvs[kShaderTexEnvBuiltinCount];
    BuiltinShaderValueTables tables;
    PropertySheet sheet;
    std::map<int, Vector4f> plain;
    std::vector<FastPropertyName> names;
    FastPropertyName builtin;
};
} // namespace

static void BM_LookupVectorOwnSheet(benchmark::State& state)
{
    SheetFixture fixture;
    size_t i = 0;
    for (auto _ : state)
    {
        PropertySource source;
        benchmark::DoNotOptimize(LookupVector(&fixture.sheet, fixture.names[i], source));
        // Wraps by comparing, which keeps a division out of the timed loop: after name 39 comes
        // name 0.
        i = i + 1 == fixture.names.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_LookupVectorOwnSheet);

static void BM_LookupVectorBuiltin(benchmark::State& state)
{
    SheetFixture fixture;
    for (auto _ : state)
    {
        PropertySource source;
        benchmark::DoNotOptimize(LookupVector(&fixture.sheet, fixture.builtin, source));
    }
}
BENCHMARK(BM_LookupVectorBuiltin);

// Baseline: a plain ordered map find over the same keys.
static void BM_StdMapFind(benchmark::State& state)
{
    SheetFixture fixture;
    size_t i = 0;
    for (auto _ : state)
    {
        // Needs no check for end(), because the fixture stored every name it lists. Taking the
        // address avoids timing a copy of the vector.
        benchmark::DoNotOptimize(&fixture.plain.find(fixture.names[i].index)->second);
        i = i + 1 == fixture.names.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_StdMapFind);

namespace
{
std::vector<std::string> KeywordNames()
{
    ShaderKeywords::Create("SPOT");
    std::vector<std::string> names = {"SPOT", "LIGHTMAP_ON", "SHADOWS_SCREEN", "HDR_LIGHT_PREPASS_ON"};
    for (int i = 0; i < 20; ++i)
        names.push_back("_BENCH_KEYWORD_" + std::to_string(i));
    return names;
}
} // namespace

static void BM_ShaderKeywordsCreateRegistered(benchmark::State& state)
{
    const std::vector<std::string> names = KeywordNames();
    // Registers every name beforehand, so the loop times only calls for keywords that already
    // exist.
    for (const std::string& name : names)
        ShaderKeywords::Create(name);
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(ShaderKeywords::Create(names[i]));
        i = i + 1 == names.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_ShaderKeywordsCreateRegistered);

// Baseline: a std::map<std::string, int> holding the same names.
static void BM_StdStringMapFind(benchmark::State& state)
{
    const std::vector<std::string> names = KeywordNames();
    std::map<std::string, int> plain;
    // Each value is the map's size before the insertion, so these 19 names get 0 to 18.
    for (const char* builtin : {"SPOT", "DIRECTIONAL", "DIRECTIONAL_COOKIE", "POINT", "POINT_COOKIE", "SHADOWS_OFF",
                                "SHADOWS_DEPTH", "SHADOWS_SCREEN", "SHADOWS_CUBE", "SHADOWS_SOFT",
                                "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE", "LIGHTMAP_OFF", "LIGHTMAP_ON",
                                "DIRLIGHTMAP_OFF", "DIRLIGHTMAP_ON", "VERTEXLIGHT_ON", "SOFTPARTICLES_ON",
                                "HDR_LIGHT_PREPASS_ON"})
        plain.emplace(builtin, static_cast<int>(plain.size()));
    // The first four names are already in the map and emplace leaves them alone; the 20 bench
    // names get 19 to 38.
    for (const std::string& name : names)
        plain.emplace(name, static_cast<int>(plain.size()));
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(plain.find(names[i])->second);
        i = i + 1 == names.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_StdStringMapFind);

