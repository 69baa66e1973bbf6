/*
 * Covers the process-wide settings a player starts with: the parsed command line, the copy buffer,
 * stored preferences and the folders derived from the bundle and home paths. Each command line
 * test calls the setup function first, and a later setup replaces the earlier one entirely. The
 * preference and folder tests point the home path at temporary folders, so they leave the real one
 * alone.
 */
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/UserDefaults.h"
#include "Runtime/Base/CommandLine.h"
#include "Runtime/Base/FileSystem.h"
#include "Runtime/Base/ProcessSettings.h"
#include "Runtime/Base/StandardFolders.h"
#include "Platform/Application/Testing/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
using Values = std::vector<std::string>;

TEST(CommandLine, OptionsAndTheirValues)
{
    // Static because the arguments are handed back as this very pointer, so the array has to
    // outlive the call.
    static const char* argv[] = {"/app/player", "-x", "a", "b", "-y", "c", "-X", "late", "-empty"};
    SetupCommandLine(9, argv);
    EXPECT_EQ(GetCommandLineArgumentCount(), 9);
    EXPECT_EQ(GetCommandLineArguments(), argv);
    // Values run up to the next dash, which gives a and b. Names ignore case, so -X names the same
    // option, yet its value late is not added.
    EXPECT_EQ(GetCommandLineValues("x"), (Values{"a", "b"})); // first occurrence only
    EXPECT_EQ(GetCommandLineValues("y"), (Values{"c"}));
    EXPECT_EQ(GetCommandLineValues("z"), Values{});
    EXPECT_EQ(GetCommandLineValues("empty"), Values{});
    EXPECT_EQ(GetFirstCommandLineValue("X"), "a");
    EXPECT_EQ(GetFirstCommandLineValue("empty"), "");
    EXPECT_TRUE(HasCommandLineArgument("EMPTY"));
    // A value is not an option, even though the word is present.
    EXPECT_FALSE(HasCommandLineArgument("a"));
    EXPECT_TRUE(IsInteractiveMode());
}

TEST(CommandLine, BatchAndAutomatedModes)
{
    static const char* batch[] = {"player", "-BatchMode"};
    SetupCommandLine(2, batch);
    EXPECT_FALSE(IsInteractiveMode());
    static const char* automated[] = {"player", "-automated"};
    SetupCommandLine(2, automated);
    EXPECT_FALSE(IsInteractiveMode());
    // Neither word switches the mode: the first has no dash, and only one dash is stripped from
    // the second, which makes it an option named -batchmode.
    static const char* noDash[] = {"player", "batchmode", "--batchmode"};
    SetupCommandLine(3, noDash);
    EXPECT_TRUE(IsInteractiveMode());
    EXPECT_TRUE(HasCommandLineArgument("-batchmode"));
}

TEST(CommandLine, ProgramPathTakesPartInSearches)
{
    // The first entry is searched like the others, so an option in the program's place is found.
    static const char* argv[] = {"-weird", "value", "-next"};
    SetupCommandLine(3, argv);
    EXPECT_EQ(GetCommandLineValues("weird"), (Values{"value"}));
    SetupCommandLine(0, nullptr);
    EXPECT_FALSE(HasCommandLineArgument("weird"));
    EXPECT_EQ(GetCommandLineValues("weird"), Values{});
}

TEST(ProcessSettings, CopyBuffer)
{
    EXPECT_EQ(GetCopyBuffer(), "");
    SetCopyBuffer("copied");
    EXPECT_EQ(GetCopyBuffer(), "copied");
    // Empties the buffer again, as the first check expects it when the test is repeated in one
    // process.
    SetCopyBuffer("");
}

TEST(ProcessSettings, PreferencesPersistAsText)
{
    // The standard store binds to the home of its first use: one per process.
    static TempFolder home;
    SetApplicationHomePath(home.Path());
    EXPECT_EQ(GetStringPreference("unset"), "");
    // An unset key answers with the caller's default, whichever it is.
    EXPECT_TRUE(GetBoolPreference("unset", true));
    EXPECT_FALSE(GetBoolPreference("unset", false));
    SetBoolPreference("StatsDone", true);
    EXPECT_EQ(GetStringPreference("StatsDone"), "yes");
    EXPECT_TRUE(GetBoolPreference("StatsDone", false));
    SetBoolPreference("StatsDone", false);
    EXPECT_EQ(GetStringPreference("StatsDone"), "no");
    // A stored no wins over a default of true.
    EXPECT_FALSE(GetBoolPreference("StatsDone", true));
    SetStringPreference("Shout", "YES");
    EXPECT_FALSE(GetBoolPreference("Shout", false)); // exact case only
    // The @ in the key is turned into an underscore, so the value is found under Mail_Key, on disk
    // too.
    SetStringPreference("Mail@Key", "Zoë");
    EXPECT_EQ(GetStringPreference("Mail_Key"), "Zoë");

    EXPECT_TRUE(UserDefaults::Standard().Synchronize());
    // A second store opened on the same path sees only what was written out, hence the synchronize
    // before it.
    UserDefaults onDisk(UserDefaults::Standard().GetPath());
    EXPECT_EQ(onDisk.GetString("StatsDone"), "no");
    EXPECT_EQ(onDisk.GetString("Mail_Key"), "Zoë");
}

TEST(StandardFolders, DerivedFromTheApplicationFolders)
{
    TempFolder root;
    SetApplicationBundlePath("/bundle/App");
    EXPECT_EQ(GetAppDataPath(), "/bundle/App/Data");
    EXPECT_EQ(GetStreamingAssetsPath(), "/bundle/App/Data/Raw");

    SetApplicationHomePath(root / "home");
    // Asking for the path also creates the folder, which the next line checks.
    EXPECT_EQ(GetPersistentDataPath(), root / "home/Documents");
    EXPECT_TRUE(IsDirectoryCreated(root / "home/Documents"));
    EXPECT_EQ(GetTemporaryCachePath(), root / "home/Library/Caches");
    EXPECT_TRUE(IsDirectoryCreated(root / "home/Library/Caches"));

    SetApplicationHomePath("");
    EXPECT_EQ(GetPersistentDataPath(), "");
    // No folder can be made below a regular file, so both getters answer with an empty path.
    root.Write("blocked", "a file where the home should be");
    SetApplicationHomePath(root / "blocked");
    EXPECT_EQ(GetPersistentDataPath(), "");
    EXPECT_EQ(GetTemporaryCachePath(), "");
}
} // namespace
