// PlayerPrefs as script code uses it, over the user defaults store.
#include <filesystem>
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/UserDefaults.h"
#include "Runtime/ScriptBindings/Core/Tests/BindingsTestSupport.h"
#include "ScriptAPI/Core/PlayerPrefs.h"

namespace BindingsTests
{
namespace S = DivivUvozev;
using Prefs = S::PlayerPrefs;

// Runs the preferences calls of scripts against a real store whose files lie in a temporary home
// folder. The folder is set once for the suite, and the store is emptied before each test, since
// it is shared by the whole process. The tests then write through the script calls and read back
// the same way, through the engine's store, or through a second store loaded from the file.
class PlayerPrefsBindingsTest : public BindingsTest
{
protected:
    static void SetUpTestSuite()
    {
        // Static, so that the folder outlives this function and the home path stays valid for the
        // tests that follow.
        static TempFolder home;
        SetApplicationHomePath(home.Path());
    }
    void SetUp() override
    {
        BindingsTest::SetUp();
        Prefs::DeleteAll();
    }
};

TEST_F(PlayerPrefsBindingsTest, EachGetterReadsOnlyItsOwnKind)
{
    Prefs::SetInt(Str("int"), 42);
    Prefs::SetFloat(Str("float"), 1.5f);
    Prefs::SetString(Str("string"), Str("7"));
    struct Case
    {
        const char* key;
        int32_t asInt;
        float asFloat;
        const char* asString;
    };
    // Each getter is tried on every key. A value of another kind counts as missing, so even the
    // text "7" gives the default when read as an int.
    const Case cases[] = {
        {"int", 42, -1.0f, "default"},
        {"float", -1, 1.5f, "default"},
        {"string", -1, -1.0f, "7"},
        {"missing", -1, -1.0f, "default"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Prefs::GetInt(Str(c.key), -1), c.asInt);
        EXPECT_EQ(Prefs::GetFloat(Str(c.key), -1.0f), c.asFloat);
        EXPECT_EQ(Prefs::GetString(Str(c.key), Str("default"))->ToUTF8(), c.asString);
        // HasKey does not look at the kind: the three stored keys exist whichever getter would
        // read them.
        EXPECT_EQ(Prefs::HasKey(Str(c.key)), std::string(c.key) != "missing");
    }
    EXPECT_EQ(Prefs::GetString(Str("missing"))->ToUTF8(), "");
    // A null default comes back as it was passed.
    EXPECT_EQ(Prefs::GetString(Str("int"), nullptr).Get(), nullptr);
}

TEST_F(PlayerPrefsBindingsTest, KeysAndValuesCrossAsText)
{
    Prefs::SetString(Str("user@mail"), Str("Zoë"));
    // The "@" in a key becomes "_" in the store, so both spellings reach one value.
    EXPECT_EQ(Prefs::GetString(Str("user_mail"))->ToUTF8(), "Zoë");
    EXPECT_EQ(UserDefaults::Standard().GetString("user_mail"), "Zoë");

    // Null key and null value are the empty string.
    Prefs::SetString(nullptr, nullptr);
    EXPECT_TRUE(Prefs::HasKey(Str("")));
    EXPECT_EQ(Prefs::GetString(nullptr, Str("x"))->ToUTF8(), "");

    // An unpaired surrogate survives the round trip through the store.
    const char16_t lone[] = {u'a', char16_t(0xD800), u'b'};
    Ref<System::String> odd = System::String::New(std::u16string_view(lone, 3));
    Prefs::SetInt(odd, 9);
    EXPECT_EQ(Prefs::GetInt(odd, 0), 9);

    // 1 << 20 is 1048576 characters, compared by length after the round trip.
    std::string huge(1 << 20, 'q');
    Prefs::SetString(Str("huge"), Str(huge.c_str()));
    EXPECT_EQ(Prefs::GetString(Str("huge"))->ToUTF8().size(), huge.size());
}

TEST_F(PlayerPrefsBindingsTest, DeleteKeyAndDeleteAllRemoveValuesOfEveryKind)
{
    Prefs::SetInt(Str("a"), 1);
    Prefs::SetFloat(Str("b"), 2.0f);
    Prefs::SetString(Str("c"), Str("3"));
    Prefs::DeleteKey(Str("a"));
    EXPECT_FALSE(Prefs::HasKey(Str("a")));
    EXPECT_TRUE(Prefs::HasKey(Str("b")));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey(Str("b")));
    EXPECT_FALSE(Prefs::HasKey(Str("c")));
}

TEST_F(PlayerPrefsBindingsTest, ASaveThatCannotWriteIsLoggedAndKeepsTheValues)
{
    const std::string path = UserDefaults::Standard().GetPath();
    // A folder at the file's path makes the write fail. The value must survive in memory.
    std::filesystem::create_directories(path);  // a folder where the file must go
    Prefs::SetInt(Str("count"), 3);
    Prefs::Save();
    EXPECT_EQ(ConsoleCount("Could not save the preferences"), 1u);
    EXPECT_EQ(Prefs::GetInt(Str("count"), 0), 3);

    std::filesystem::remove_all(path);
    console->Clear();
    Prefs::Save();
    EXPECT_EQ(ConsoleCount("Could not save"), 0u);
    // A second store reads the file afresh, which proves that the later Save wrote the value kept
    // since the failure.
    UserDefaults reloaded(path);
    EXPECT_EQ(reloaded.GetInteger("count"), 3);
}

} // namespace BindingsTests
