// Replays inputs through the preferences fuzz body: everything the fuzzer
// saved under Fuzz/crashes, and hand-made files of the same kinds.
#include "Platform/Application/Fuzz/PreferencesFuzzBody.h"
#include "Platform/Application/Testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Passes the size along, so an input with a NUL in the middle reaches the body whole.
void Feed(const std::string& text)
{
    FuzzPreferencesInput(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

TEST(PreferencesFuzzReplay, SavedInputsRunCleanly)
{
    const fs::path folder = FUZZ_CRASHES_DIR;
    // directory_iterator throws on a folder that does not exist, so the test stops here first and
    // prints the path. An empty folder passes.
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    for (const auto& item : fs::directory_iterator(folder))
    {
        if (!item.is_regular_file() || item.path().filename().string()[0] == '.')
            continue;
        std::ifstream in(item.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::vector<uint8_t> input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(item.path().string());
        FuzzPreferencesInput(input.data(), input.size());
    }
}

TEST(PreferencesFuzzReplay, HandMadeInputsRunCleanly)
{
    const std::string head = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    Feed("");
    Feed("bplist00");
    Feed(std::string("bplist00\xd1\x01\x02", 11));
    Feed(head + "<array><string>not a dictionary</string></array></plist>");
    Feed(head + "<dict><key>\x8d\x91</key><string>bad key</string></dict></plist>");
    Feed(head + "<dict><key>k</key><string>a\xff\xfe</string></dict></plist>");
    // The explicit length carries the text past its embedded NUL; built from the pointer alone,
    // the string would end after the a.
    Feed(head + std::string("<dict><key>k</key><string>a\0b</string></dict></plist>", 52));
    Feed(head + "<dict><key>d</key><dict><key>e</key><dict/></dict></dict></plist>");
}

TEST(UserDefaults, TextThatIsNotUTF8SurvivesTheFile)
{
    TempFolder folder;
    const std::string path = folder / "prefs.plist";
    {
        UserDefaults defaults(path);
        // 0xc3 opens a two-byte UTF-8 sequence that 0x28 cannot continue, and 0xff occurs nowhere
        // in UTF-8.
        defaults.SetString("\xc3\x28key", "value\xff");
        defaults.SetInteger("plain", 3);
        ASSERT_TRUE(defaults.Synchronize());
    }
    // Opened once the first object is gone, so the values have to come from the file.
    UserDefaults reloaded(path);
    EXPECT_EQ(reloaded.GetString("\xc3\x28key"), "value\xff");
    EXPECT_EQ(reloaded.GetInteger("plain"), 3);
    EXPECT_TRUE(reloaded.GetSetAsidePath().empty());
}
} // namespace
