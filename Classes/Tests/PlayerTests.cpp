#include "Classes/PlayerMain.h"
#include "Classes/PlayerOptions.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Runtime/Base/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace
{
bool Parse(std::vector<const char*> args, PlayerOptions& options, std::string& error)
{
    args.insert(args.begin(), "player");
    return ParsePlayerOptions(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(PlayerOptions, ReadsEveryOption)
{
    PlayerOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--data", "bundle", "--frames", "12", "--write-frames", "out", "--touches", "t.txt", "--log",
                       "run.log", "-BatchMode", "-fmoddebuglevel", "3", "-automated"},
                      options, error))
        << error;
    EXPECT_EQ(options.dataFolder, "bundle");
    EXPECT_EQ(options.frames, 12);
    EXPECT_EQ(options.writeFramesFolder, "out");
    EXPECT_EQ(options.touchesFile, "t.txt");
    EXPECT_EQ(options.logFile, "run.log");
    EXPECT_FALSE(options.help);

    PlayerOptions defaults;
    ASSERT_TRUE(Parse({}, defaults, error));
    EXPECT_EQ(defaults.frames, -1);
    EXPECT_TRUE(defaults.dataFolder.empty());
    ASSERT_TRUE(Parse({"--frames", "0", "--help"}, defaults, error));
    EXPECT_EQ(defaults.frames, 0);
    EXPECT_TRUE(defaults.help);
}

TEST(PlayerOptions, BadCommandLines)
{
    struct Case
    {
        std::vector<const char*> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--DATA", "d"}, "unknown option '--DATA'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--data"}, "option '--data' needs a value"},
        {{"--log", ""}, "option '--log' needs a value"},
        {{"--frames", "-1"}, "option '--frames' needs a whole number of at least 0, not '-1'"},
        {{"--frames", "3x"}, "option '--frames' needs a whole number of at least 0, not '3x'"},
        {{"--frames", "99999999999"}, "option '--frames' needs a whole number of at least 0, not '99999999999'"},
        {{"-fmoddebuglevel"}, "option '-fmoddebuglevel' needs a value"},
    };
    for (const Case& c : cases)
    {
        PlayerOptions options;
        std::string error;
        EXPECT_FALSE(Parse(c.args, options, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

class TempDirectory
{
public:
    TempDirectory()
    {
        char pattern[] = "/tmp/ruvov-player-XXXXXX";
        m_Path = mkdtemp(pattern);
    }
    ~TempDirectory() { std::filesystem::remove_all(m_Path); }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

struct RunResult
{
    int status;
    std::string out;
    std::string err;
};

RunResult RunWith(std::vector<const char*> args)
{
    // The engine keeps the argument vector for the life of the process.
    static std::vector<std::vector<const char*>> keep;
    args.insert(args.begin(), "player");
    keep.push_back(args);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = RunPlayer(static_cast<int>(keep.back().size()), keep.back().data());
    std::string out = testing::internal::GetCapturedStdout();
    return {status, out, testing::internal::GetCapturedStderr()};
}

TEST(Player, HelpListsTheOptions)
{
    RunResult result = RunWith({"--help"});
    EXPECT_EQ(result.status, 0);
    for (const char* option : {"--data DIR", "--frames N", "--write-frames DIR", "--touches FILE", "--log FILE", "--help"})
        EXPECT_NE(result.out.find(option), std::string::npos) << option;
    EXPECT_EQ(result.err, "");
}

TEST(Player, BadCommandLineExitsWithStatusTwo)
{
    RunResult result = RunWith({"--frames", "10", "--nope"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "player: unknown option '--nope'\nTry 'player --help'.\n");
    EXPECT_EQ(result.out, "");
}

TEST(Player, MissingDataFolderFailsStartUp)
{
    RunResult result = RunWith({"--data", "/nonexistent/bundle"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "player: --data: no folder at '/nonexistent/bundle'\n");
}

TEST(Player, ReportsVersionAndFoldersAndCopiesTheLog)
{
    TempDirectory bundle;
    TempDirectory home;
    SetApplicationHomePath(home.Path());
    std::string logPath = home.Path() + "/run.log";
    std::string dataArgument = bundle.Path() + "/";
    RunResult result = RunWith({"--data", dataArgument.c_str(), "--log", logPath.c_str(), "-batchmode"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out.rfind("player 0.1\n", 0), 0u);
    EXPECT_NE(result.out.find("bundle: " + bundle.Path() + "\n"), std::string::npos);
    EXPECT_NE(result.out.find("data: " + bundle.Path() + "/Data\n"), std::string::npos);
    EXPECT_NE(result.out.find("documents: " + home.Path() + "/Documents\n"), std::string::npos);
    EXPECT_NE(result.out.find("caches: " + home.Path() + "/Library/Caches\n"), std::string::npos);
    EXPECT_FALSE(IsInteractiveMode()); // the engine saw -batchmode

    std::ifstream log(logPath);
    std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(logged, result.out);

    EXPECT_EQ(RunWith({"--log", "/nonexistent/dir/run.log"}).status, 1);
}
} // namespace
