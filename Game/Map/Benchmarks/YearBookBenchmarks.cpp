// The yearbook loader's reading of 100 levels (teacher and classmates from
// the defaults and each level, first-met tests) beside walking the same
// sections with the scene builder's traversal and reading the same keys.
#include <benchmark/benchmark.h>

#include <string>

#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Kit/Testing/KitScene.h"
#include "Game/Map/YearBookLoader.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/GameObject.h"

namespace
{
using Dictionary = YearBookLoader::Dictionary;
using System::String;

// Sizes the test data and bounds the traversal loop, so both benchmarks cover the same levels.
constexpr int kBenchLevels = 100;

// Every level names a class type and a teacher and seats three classmates;
// the defaults name a teacher and seat one.
Ref<Dictionary> BenchLevelData()
{
    // Neighbouring levels share classmates, which gives the first-met tests repeats to reject:
    // level 1 seats mate2, mate3 and mate4, level 2 seats mate3, mate4 and mate5. The remainder
    // wraps the numbers, so level 39 seats mate0, mate1 and mate2.
    auto tables = [](int level) {
        std::string text = "<key>Tables</key><dict>";
        for (int t = 1; t <= 3; ++t)
            text += "<key>table" + std::to_string(t) + "</key><dict><key>mateType</key><string>mate" +
                    std::to_string((level + t) % 40) + "</string></dict>";
        return text + "</dict>";
    };
    std::string body = "<key>levelNames</key><array>";
    for (int level = 1; level <= kBenchLevels; ++level)
        body += "<string>level" + std::to_string(level) + "</string>";
    // The defaults use the same table builder with level 0, which seats mate1, mate2 and mate3.
    body += "</array><key>Defaults</key><dict><key>Global</key><dict><key>Teacher</key><dict><key>teacherName</key>"
            "<string>Head</string></dict>" + tables(0) + "</dict></dict>";
    // Teachers repeat after 25 levels: level 1 and level 26 both name teacher1, and level 25 names
    // teacher0.
    for (int level = 1; level <= kBenchLevels; ++level)
        body += "<key>level" + std::to_string(level) + "</key><dict><key>levelClassType</key><string>MathClass</string>"
                "<key>Teacher</key><dict><key>teacherName</key><string>teacher" + std::to_string(level % 25) +
                "</string></dict>" + tables(level) + "</dict>";
    return DivivUvozev::As<Dictionary>(Brenvik::Plugins::ZOLT::PropertyListReader::Parse(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>"));
}

// Makes a new array and new strings on each call, and the traversal benchmark calls it inside its
// timed loop, so that cost is part of its figure.
System::ArrayOf<Ref<String>> BenchPath(std::initializer_list<const char*> keys)
{
    System::ArrayOf<Ref<String>> path = System::ArrayOf<Ref<String>>::New(static_cast<int>(keys.size()));
    int i = 0;
    for (const char* key : keys)
        path[i++] = String::New(key);
    return path;
}

void BM_YearBookLoaderReadsLevels(benchmark::State& state)
{
    InKitScene(state, [&](KitScene&) {
        // The text is built and parsed once, ahead of the loop; parsing is not part of the timing.
        const Ref<Dictionary> data = BenchLevelData();
        Ref<YearBookLoader> loader =
            DivivUvozev::GameObject::New(String::New("Loader"))->AddComponent<YearBookLoader>();
        for (auto _ : state)
        {
            loader->ReadLevels(data);
            // Using the student count keeps the result of the reading observable to the optimiser.
            benchmark::DoNotOptimize(loader->GetAllStudents()->Count());
        }
    });
}
BENCHMARK(BM_YearBookLoaderReadsLevels)->Unit(benchmark::kMicrosecond);

void BM_TraverseTheSameKeysAlone(benchmark::State& state)
{
    InKitScene(state, [&](KitScene&) {
        const Ref<Dictionary> data = BenchLevelData();
        // The keys for GetPref are made once, unlike the path strings, which are rebuilt for each
        // walk.
        const Ref<String> teacherName = String::New("teacherName");
        const Ref<String> mateType = String::New("mateType");
        const Ref<String> classType = String::New("levelClassType");
        const Ref<String> none = String::Empty();
        for (auto _ : state)
        {
            // Sums the lengths of the strings read, so that no read can be dropped. Level 1 adds 9
            // for MathClass, 4 for Head, 8 for teacher1 and 5 for each of six mates, 51 in all.
            int found = 0;
            for (int level = 1; level <= kBenchLevels; ++level)
            {
                const std::string name = "level" + std::to_string(level);
                const Ref<Dictionary> own = SceneBuilderSc::PlistTraverse(data, BenchPath({name.c_str()}));
                found += SceneBuilderSc::GetPref(own, classType, none)->Length();
                // The defaults are walked again for each level, so 100 levels make 200 section
                // visits and 600 table reads in one iteration.
                for (const Ref<Dictionary>& section :
                     {SceneBuilderSc::PlistTraverse(data, BenchPath({"Defaults", "Global"})), own})
                {
                    const Ref<Dictionary> teacher = SceneBuilderSc::PlistTraverse(section, BenchPath({"Teacher"}));
                    found += SceneBuilderSc::GetPref(teacher, teacherName, none)->Length();
                    const Ref<Dictionary> tables = SceneBuilderSc::PlistTraverse(section, BenchPath({"Tables"}));
                    // Dereferenced directly, so the defaults and each level in the test data must
                    // have a Tables section.
                    for (const auto& [key, table] : *tables)
                        found += SceneBuilderSc::GetPref(DivivUvozev::As<Dictionary>(table), mateType, none)->Length();
                }
            }
            benchmark::DoNotOptimize(found);
        }
    });
}
BENCHMARK(BM_TraverseTheSameKeysAlone)->Unit(benchmark::kMicrosecond);
} // namespace
