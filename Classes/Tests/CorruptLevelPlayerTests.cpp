// The player on the default bundle with a corrupt level file as the first
// scene: bit-flipped copies of its own level files, and whole files the
// level-file fuzzer found. Each once crashed the player or hung it; now the
// load repairs or leaves out what cannot be a scene, says so, and the run
// goes on to its last frame.
#include "Platform/Application/Testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace
{
struct CorruptLevel
{
    const char* name;   // what the copy once did
    const char* level;  // the bundle's file it is made from
    std::uintmax_t size; // that file's size when the flips were found
    std::vector<std::pair<int, int>> flips; // byte offset, bit
    const char* said;   // a line the load logs about it
};

const CorruptLevel kCorruptLevels[] = {
    {"a transform cycle recursed without bound", "level1", 304765, {{219210, 1}},
     "CheckConsistency: Transform child has another parent"},
    {"a mesh renderer listed as a transform was used as one", "level8", 16857, {{6624, 3}},
     "Component Transform of game object 'LevelText' is listed as MeshRenderer; removing the entry"},
    {"a sprite renderer listed as a transform left a game object without one", "level8", 16857,
     {{13999, 3}, {8332, 1}}, "Component SpriteRenderer of game object 'Wp768_120' is listed as Transform"},
    {"a text mesh without its game object crashed at unload", "level8", 16857, {{788, 2}},
     "Component (TextMesh) has a broken GameObject reference. Fixing!"},
    {"colliders without their game object crashed at shutdown", "level1", 304765, {{83591, 7}, {100337, 6}},
     "Component (BoxCollider2D) has a broken GameObject reference. Fixing!"},
    {"a canvas renderer was sent a script's messages", "level0", 12453,
     {{1459, 7}, {9715, 3}, {5587, 6}, {8832, 0}, {10168, 1}, {1368, 3}, {8945, 5}, {11248, 7}},
     "Component CanvasRenderer of game object 'Lock' is listed as class"},
    {"a collider without a transform was woken", "level1", 304765,
     {{217129, 7}, {53553, 5}, {190940, 1}, {121325, 2}, {254095, 6}, {77191, 0}, {243037, 7}, {300156, 1}},
     "CheckConsistency: a second transform claims game object 'maxOpenedLevel'"},
    {"two transforms of one game object made a hierarchy walk endless", "level0", 12453,
     {{5930, 2}, {6379, 5}, {3135, 1}, {5419, 2}, {4572, 2}, {7788, 3}, {4360, 5}, {4324, 2}},
     "CheckConsistency: a second transform claims game object 'TabsRoot'"},
    {"a repair woke a rect transform inside a cycle", "level0", 12453,
     {{7178, 0}, {11380, 7}, {5942, 1}, {9650, 4}, {1109, 3}, {4577, 1}, {4576, 3}, {1345, 2}},
     "CheckConsistency: a second transform claims game object 'LevelDownloader'"},
    {"a backdrop's transform listed under another class", "level3", 2957,
     {{2529, 7}, {2179, 1}, {2288, 7}, {648, 3}, {1030, 5}, {1311, 2}, {2749, 5}, {1421, 6}},
     "CheckConsistency: a second transform claims game object 'Backdrop'"},
};

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The default bundle, every file linked, with level0 replaced by bytes.
void MakeBundle(const fs::path& bundle, const std::string& level0)
{
    const fs::path source = RUVOV_DEFAULT_BUNDLE;
    fs::create_directories(bundle / "Data");
    for (const fs::directory_entry& entry : fs::directory_iterator(source))
        if (entry.path().filename() != "Data")
            fs::create_symlink(entry.path(), bundle / entry.path().filename());
    for (const fs::directory_entry& entry : fs::directory_iterator(source / "Data"))
        if (entry.path().filename() != "level0")
            fs::create_symlink(entry.path(), bundle / "Data" / entry.path().filename());
    std::ofstream(bundle / "Data" / "level0", std::ios::binary) << level0;
}

std::string FlippedCopy(const CorruptLevel& corrupt)
{
    std::string bytes = ReadAll(fs::path(RUVOV_DEFAULT_BUNDLE) / "Data" / corrupt.level);
    for (const auto& [offset, bit] : corrupt.flips)
        if (offset < int(bytes.size()))
            bytes[offset] = char(bytes[offset] ^ (1 << bit));
    return bytes;
}

struct FirstSceneRun
{
    int status = -1;
    std::string out, log;
};

// The player program on the bundle with that first scene, for 30 frames.
FirstSceneRun RunWithFirstScene(const std::string& level0)
{
    TempFolder home;
    const fs::path bundle = fs::path(home.Path()) / "Bundle";
    MakeBundle(bundle, level0);
    std::ofstream(fs::path(home.Path()) / "device.json") << R"({"screenWidth": 384, "screenHeight": 512})";
    const fs::path log = fs::path(home.Path()) / "player.log";
    const std::string command = "RUVOV_HOME='" + home.Path() + "' '" RUVOV_PLAYER_PROGRAM "' --data '" +
                                bundle.string() + "' --frames 30 --log '" + log.string() + "' > '" + home.Path() +
                                "/out.txt' 2>&1";
    FirstSceneRun run;
    run.status = std::system(command.c_str());
    run.out = ReadAll(fs::path(home.Path()) / "out.txt");
    run.log = ReadAll(log);
    return run;
}

void ExpectRanToTheEnd(const FirstSceneRun& run)
{
    ASSERT_TRUE(WIFEXITED(run.status)) << "the player died\n"
                                       << run.out.substr(run.out.size() > 4000 ? run.out.size() - 4000 : 0);
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_NE(run.out.find("player: 30 frames"), std::string::npos) << "the run stopped early";
}
} // namespace

TEST(CorruptLevelPlayerRun, EachCorruptCopyIsRepairedWithALineAndTheRunGoesOn)
{
    for (const CorruptLevel& corrupt : kCorruptLevels)
    {
        SCOPED_TRACE(corrupt.name);
        const FirstSceneRun run = RunWithFirstScene(FlippedCopy(corrupt));
        ExpectRanToTheEnd(run);
        // A rebuilt bundle moves the bytes: the copy must still not crash,
        // but what it breaks is then another thing.
        if (fs::file_size(fs::path(RUVOV_DEFAULT_BUNDLE) / "Data" / corrupt.level) == corrupt.size)
        {
            EXPECT_NE(run.log.find(corrupt.said), std::string::npos) << "no line: " << corrupt.said;
        }
    }
}

// Whole level files the level-file fuzzer found, kept beside this file.
TEST(CorruptLevelPlayerRun, FoundLevelFilesRunToTheEnd)
{
    const fs::path folder = fs::path(RUVOV_FRAME_REFERENCES).parent_path() / "CorruptLevels";
    int played = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    {
        SCOPED_TRACE(entry.path().filename().string());
        ExpectRanToTheEnd(RunWithFirstScene(ReadAll(entry.path())));
        ++played;
    }
    EXPECT_GT(played, 0);
}
