/*
 * Checks the manager's table that gives each file path a small index, and the remaps that redirect
 * a path before it is made absolute. The fixture creates a new manager for each test, so the exact
 * indices and slot counts expected here hold whatever ran before.
 */
#include "Runtime/Base/File.h"
#include "Runtime/PersistentManager/Tests/PersistentManagerFixture.h"

using PathTable = PersistentManagerTest;

TEST_F(PathTable, PathsDifferingOnlyInCaseShareAnIndexAndKeepTheFirstSpelling)
{
    const int first = PM().InsertPathName(std::string("Assets/Level.Data"), true);
    EXPECT_EQ(PM().InsertPathName(std::string("assets/level.data"), true), first);
    // With false the call can only look up, so getting the same index shows that the engine-string
    // overload folds case to the same key.
    EXPECT_EQ(PM().InsertPathName(EngineString("ASSETS/LEVEL.DATA"), false), first);
    EXPECT_EQ(PM().PathIndexToPathName(first), "Assets/Level.Data");
    EXPECT_EQ(PM().PathIndexToEngineString(first), EngineString("Assets/Level.Data"));
    // Only ASCII letters fold.
    EXPECT_NE(PM().InsertPathName(std::string("Assets/Level.Data\xC3\x84"), true),
              PM().InsertPathName(std::string("assets/level.data\xC3\xA4"), true));
}

TEST_F(PathTable, EveryNewPathAddsOneSlotAndNothingElseDoes)
{
    EXPECT_EQ(PM().GetFileSlotCount(), 0u);
    EXPECT_EQ(PM().InsertPathName(std::string("a"), false), -1);
    EXPECT_EQ(PM().GetFileSlotCount(), 0u) << "a lookup never inserts";
    EXPECT_EQ(PM().InsertPathName(std::string("a"), true), 0);
    EXPECT_EQ(PM().InsertPathName(std::string("b"), true), 1);
    // Differs from "a" only in case, so it answers 0 and the count below stays at 2.
    EXPECT_EQ(PM().InsertPathName(std::string("A"), true), 0);
    EXPECT_EQ(PM().GetFileSlotCount(), 2u);
    EXPECT_TRUE(PM().GetLocalToGlobal(1).empty());
    EXPECT_EQ(PM().PathIndexToPathName(7), "") << "an index never given answers empty";
}

TEST_F(PathTable, PathRemapsKeepTheFirstTargetAndCanBeRemoved)
{
    PM().SetPathRemap("Library/Ruvov Default Resources", "/bundle/first");
    // Folds to the key already present, so this second target is ignored.
    PM().SetPathRemap("library/ruvov default resources", "/bundle/second");
    EXPECT_EQ(PM().RemapToAbsolutePath("LIBRARY/ruvov default resources"), "/bundle/first");
    EXPECT_EQ(PM().RemapToAbsolutePath("other"), PathToAbsolutePath("other"));
    // A path that is already absolute comes back unchanged, while a relative one goes through
    // PathToAbsolutePath.
    EXPECT_EQ(PM().RemapToAbsolutePath("/abs/other"), "/abs/other");

    PM().SetPathRemap("LIBRARY/RUVOV DEFAULT RESOURCES", "");
    EXPECT_EQ(PM().RemapToAbsolutePath("library/ruvov default resources"),
              PathToAbsolutePath("library/ruvov default resources"));
}

TEST(BuiltinResourcePaths, AreRecognizedWithoutRegardToCase)
{
    struct Case
    {
        const char* path;
        bool builtin;
    };
    // The whole name must match: one extra character at the end, or the leading part alone, is
    // refused.
    const Case cases[] = {
        {"library/ruvov default resources", true},
        {"Library/Ruvov Default Resources", true},
        {"library/ruvov_web_old", true},
        {"LIBRARY/RUVOV EDITOR RESOURCES", true},
        {"library/ruvov default resources2", false},
        {"library/ruvov", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsBuiltinResourceFilePath(c.path), c.builtin) << c.path;
}
