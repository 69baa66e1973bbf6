/*
 * Runs a table of Info.plist contents through the status bar preferences and checks the hidden
 * flag and style that come out, including the defaults (hidden, style 0) for absent or mistyped
 * keys. Every case gets its own temporary bundle folder. The bundle path and the platform services
 * are process-wide, so the test restores both at the end.
 */
#include "Platform/Application/StatusBarPreferences.h"

#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/PlatformServices.h"
#include "Platform/Application/Testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(StatusBarPreferencesTest, TheInfoPlistKeysAreReadOnceWhileThePlatformRuns)
{
    struct Case
    {
        const char* what;
        const char* entries;  // inside the Info.plist dictionary; null: no file at all
        bool hidden;
        int style;
    };
    const Case cases[] = {
        {"no file", nullptr, true, 0},
        {"no keys", "", true, 0},
        {"shown, black opaque", "<key>UIStatusBarHidden</key><false/><key>UIStatusBarStyle</key><string>UIStatusBarStyleBlackOpaque</string>", false, 1},
        {"hidden, black translucent", "<key>UIStatusBarHidden</key><true/><key>UIStatusBarStyle</key><string>UIStatusBarStyleBlackTranslucent</string>", true, 1},
        {"default style", "<key>UIStatusBarStyle</key><string>UIStatusBarStyleDefault</string>", true, 0},
        {"hidden of the wrong kind keeps the default", "<key>UIStatusBarHidden</key><string>NO</string>", true, 0},
        {"style of the wrong kind", "<key>UIStatusBarStyle</key><integer>1</integer>", true, 0},
    };
    const std::string previous = GetApplicationBundlePath();
    for (const Case& c : cases)
    {
        TempFolder bundle;
        if (c.entries)
            std::ofstream(bundle.Path() + "/Info.plist")
                << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" << c.entries << "</dict></plist>";
        SetApplicationBundlePath(bundle.Path());
        // Drops the values kept from the previous case; without it the new bundle path would have
        // no effect on the answers.
        StopPlatformServices();
        EXPECT_EQ(GetStatusBarPreferences().Hidden(), c.hidden) << c.what;
        EXPECT_EQ(GetStatusBarPreferences().Style(), c.style) << c.what;
        // Kept: a file removed later changes nothing until the platform restarts.
        std::filesystem::remove(bundle.Path() + "/Info.plist");
        EXPECT_EQ(GetStatusBarPreferences().Hidden(), c.hidden) << c.what;
    }
    // Stops once more so that the last case's values do not outlive its folder.
    StopPlatformServices();
    SetApplicationBundlePath(previous);
}
