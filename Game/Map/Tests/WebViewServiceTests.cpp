// The web view service's streaming-assets files and its logging stand-in,
// in the player on a small bundle: the address and path of a file on this
// platform, the copy made on the platform that packs its assets, and the
// names that would leave the folder.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Game/Kit/KitText.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Map/NullWebViewImpl.h"
#include "Game/Map/WebViewService.h"
#include "Runtime/Player/PlayerStartup.h"
#include "ScriptAPI/Core/Application.h"

namespace
{
using System::String;
using Strings = std::vector<std::string>;

// Reported as the running platform, this value makes the service copy the file to the data folder
// instead of answering with its place in the streaming assets.
constexpr int kWebViewPackedPlatform = 11;

std::string StreamingFolder() { return KitText::Of(DivivUvozev::Application::streamingAssetsPath()); }
std::string DataFolder() { return KitText::Of(DivivUvozev::Application::persistentDataPath()); }
// Keeps a null name null instead of building a string from it.
Ref<String> WebText(const char* text) { return text ? String::New(text) : nullptr; }

class WebViewServiceTest : public KitPlayerTest
{
protected:
    // Picks the log lines that contain the text anywhere. Just the wording counts; the kind of
    // message is not looked at.
    Strings ErrorsAbout(const std::string& part) const
    {
        Strings found;
        for (const std::string& line : Messages())
            if (line.find(part) != std::string::npos)
                found.push_back(line);
        return found;
    }
};

TEST_F(WebViewServiceTest, AFileOfTheStreamingAssetsIsAddressedInPlaceAndNothingIsCopied)
{
    const Ref<String> name = String::New("ios/intro.html");
    EXPECT_EQ(KitText::Of(WebViewService::GetFilePath(name)), "file://" + StreamingFolder() + "/ios/intro.html");
    EXPECT_EQ(KitText::Of(WebViewService::GetFileContents(name)), StreamingFolder() + "/ios/intro.html");
    EXPECT_FALSE(std::filesystem::exists(DataFolder() + "/ios/intro.html"));
}

TEST_F(WebViewServiceTest, ANameThatLeavesTheStreamingAssetsAnswersEmptyWithAnError)
{
    // A step up at the start, an absolute path, one folder down followed by two up, which ends one
    // above the root, and the bare parent folder.
    const char* const names[] = {"../secret.txt", "/etc/passwd", "pages/../../up.html", ".."};
    for (const char* name : names)
    {
        // Cleared per name, so the two errors counted below are one from each of the two calls.
        ClearLog();
        EXPECT_EQ(KitText::Of(WebViewService::GetFilePath(WebText(name))), "") << name;
        EXPECT_EQ(KitText::Of(WebViewService::GetFileContents(WebText(name))), "") << name;
        EXPECT_EQ(ErrorsAbout("leaves the streaming assets").size(), 2u) << name;
    }
    // A dotted name that stays inside is a file like any other.
    EXPECT_EQ(KitText::Of(WebViewService::GetFileContents(WebText("pages/..x.html"))), StreamingFolder() + "/pages/..x.html");
}

// The player's download class reads no local files, so the read here ends
// with nothing: the wait still ends and the copy is replaced by what came.
TEST_F(WebViewServiceTest, OnThePackedPlatformAFailedReadEndsTheWaitAndReplacesTheCopyWithWhatCame)
{
    std::filesystem::create_directories(StreamingFolder());
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // service looks for it.
    std::ofstream(StreamingFolder() + "/outro.html") << "<p>bye</p>";
    std::filesystem::create_directories(DataFolder());
    // The old copy has text in it, so anything left over from it would show in the comparison at
    // the end.
    std::ofstream(DataFolder() + "/outro.html") << "an older and longer copy";
    // Has to come before the call, which picks its way by the reported platform.
    SetReportedRuntimePlatform(kWebViewPackedPlatform);
    const std::string path = KitText::Of(WebViewService::GetFileContents(String::New("outro.html")));
    EXPECT_EQ(path, DataFolder() + "/outro.html");
    std::stringstream copied;
    // Inserting an empty buffer puts the target stream in a failed state but leaves its text
    // empty, and the text is what gets compared.
    copied << std::ifstream(path).rdbuf();
    EXPECT_EQ(copied.str(), "");
}

TEST_F(WebViewServiceTest, OnThePackedPlatformANameBelowAFolderIsCopiedIntoThatFolderOfTheDataFolder)
{
    std::filesystem::create_directories(StreamingFolder() + "/ios");
    std::ofstream(StreamingFolder() + "/ios/intro.html") << "<p>hi</p>";
    // The folder itself is removed too, so the service has to create it before it can write the
    // copy.
    std::filesystem::remove_all(DataFolder() + "/ios");
    SetReportedRuntimePlatform(kWebViewPackedPlatform);
    ClearLog();
    const std::string address = KitText::Of(WebViewService::GetFilePath(String::New("ios/intro.html")));
    EXPECT_EQ(address, "file://" + DataFolder() + "/ios/intro.html");
    EXPECT_TRUE(std::filesystem::is_regular_file(DataFolder() + "/ios/intro.html")) << "the copy is where the address points";
    EXPECT_TRUE(ErrorsAbout("cannot write").empty());
}

// The position arguments and the html text of ShowFromString do not appear in the lines; an
// address passed to Show does.
TEST_F(WebViewServiceTest, TheLoggingStandInWritesOneLinePerCall)
{
    NullWebViewImpl view;
    view.SetCallback(String::New("IntroController"), String::New("OnWebCallback"));
    view.Show(String::New("https://pages.example/intro.html"), 0, 0, 0, 0);
    view.ShowFromString(String::New("<p/>"), 1, 2, 3, 4);
    view.Hide();
    const Strings expected = {"Setting callback; object=IntroController; method=OnWebCallback",
                              "Showing https://pages.example/intro.html in a webview",
                              "Showing local html in a webview", "Webview is now hidden"};
    Strings lines;
    // rfind with position 0 matches at the start of the line alone, so this keeps the view's own
    // lines and drops other output. Their order is compared as well.
    for (const std::string& line : Messages())
        if (line.rfind("Setting callback", 0) == 0 || line.rfind("Showing", 0) == 0 || line.rfind("Webview", 0) == 0)
            lines.push_back(line);
    EXPECT_EQ(lines, expected);
}
} // namespace
