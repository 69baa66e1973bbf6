// The restore's level query over 10,000 visit rows, mapped onto Level
// records through the object database, beside a raw prepare/step loop over
// the same statement reading the same four columns.
#include <sqlite3.h>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "Game/Data/DatabaseManager.h"
#include "Game/Data/Level.h"
#include "Game/Data/Testing/BootedGamePlayer.h"
#include "ScriptAPI/Core/Application.h"

namespace
{
constexpr int kVisitRows = 10000;
constexpr const char* kLevelQuery =
    "SELECT Level AS \"Index\", COUNT(*) AS Tries, MAX(Score) AS Highscore, 0 AS Stars FROM MapPersistentLevel "
    "WHERE Visited = 1 AND MapPlayer = ? GROUP BY Level ORDER BY Level";

// A working database of 10,000 visits of one player over 100 levels.
class LegacyScene
{
public:
    // Without a booted player the scene stays empty: no file is written and parameters stays
    // unset. The benchmarks must ask Booted() before they use it.
    LegacyScene()
    {
        if (!m_Player.Booted())
            return;
        path = (std::filesystem::path(DivivUvozev::Application::persistentDataPath()->ToUTF8()) / "data.sqlite").string();
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // One transaction surrounds all the inserts. Without it SQLite would commit each of the
        // 10,000 rows on its own, which makes the set-up far slower.
        std::string sql = "CREATE TABLE MapPersistentLevel(Level INTEGER, Score INTEGER, Visited INTEGER, MapPlayer TEXT);"
                          "BEGIN;";
        // Each of the 100 levels gets 100 rows. As 100 is a multiple of 5, the rows of one level
        // share a score: i = 7 and i = 107 both give level 8 with score 2, so the query returns
        // Tries 100 and Highscore 2 for it.
        for (int i = 0; i < kVisitRows; ++i)
            sql += "INSERT INTO MapPersistentLevel VALUES (" + std::to_string(i % 100 + 1) + "," + std::to_string(i % 5) +
                   ",1,'p1');";
        sql += "COMMIT;";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        // Comes after the file is filled and closed, so the manager starts with the complete table
        // in place.
        DatabaseManager::Init();
        parameters = SqliteDatabase::Parameters::New(1);
        parameters[0] = System::String::New("p1");
    }
    ~LegacyScene() { parameters = nullptr; }
    bool Booted() const { return m_Player.Booted(); }

    // Declared first, so it is built before the other members and destroyed after them.
    BootedGamePlayer m_Player;
    std::string path;
    SqliteDatabase::Parameters parameters;
};

LegacyScene& Scene()
{
    // Built on the first call and shared by both benchmarks, so the table is created and filled
    // once per process.
    static LegacyScene scene;
    return scene;
}

void BM_RestoreLevelQueryMappedOntoLevels(benchmark::State& state)
{
    LegacyScene& scene = Scene();
    if (!scene.Booted())
        return state.SkipWithError("the player did not boot");
    const Ref<System::String> query = System::String::New(kLevelQuery);
    for (auto _ : state)
    {
        auto levels = DatabaseManager::ExecuteQuery<Level>(query, scene.parameters);
        benchmark::DoNotOptimize(levels.Get());
    }
}
BENCHMARK(BM_RestoreLevelQueryMappedOntoLevels);

void BM_RawPrepareStepLoopOfTheSameQuery(benchmark::State& state)
{
    LegacyScene& scene = Scene();
    if (!scene.Booted())
        return state.SkipWithError("the player did not boot");
    for (auto _ : state)
    {
        // Opening, preparing, binding and closing are inside the loop, so every pass pays for them
        // as well as for the stepping.
        sqlite3* db = nullptr;
        sqlite3_open(scene.path.c_str(), &db);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, kLevelQuery, -1, &statement, nullptr);
        // Parameter numbers start at 1, and the length 2 is the byte count of "p1".
        sqlite3_bind_text(statement, 1, "p1", 2, SQLITE_TRANSIENT);
        // Gives the column reads a result that is used. One pass over the 100 groups adds 5,050
        // for the levels, 10,000 for the tries, 200 for the high scores and 0 for the stars:
        // 15,250.
        int64_t sum = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int c = 0; c < 4; ++c)
                sum += sqlite3_column_int(statement, c);
        sqlite3_finalize(statement);
        sqlite3_close(db);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RawPrepareStepLoopOfTheSameQuery);
} // namespace
