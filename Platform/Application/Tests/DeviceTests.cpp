/*
 * Checks what the application learns about its device: model tables, profile parsing, identifiers,
 * languages, reachability, version ranges and small platform switches. Most answers come from one
 * process-wide DeviceProfile, so a test builds or parses a profile, installs it with
 * SetDeviceProfile and then asks the functions under test. Some of those keep what they worked
 * out, and several tests install a second profile to see that the answer follows it. Rules that
 * are plain functions of their arguments are checked with tables of cases.
 */
#include "Platform/Application/AdvertisingIdentifier.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceInfo.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/ShareSheets.h"
#include "Platform/Application/MD5.h"
#include "Platform/Application/OpenURL.h"
#include "Platform/Application/PlatformUtilities.h"
#include "Platform/Application/ProcessConfiguration.h"
#include "Platform/Application/SystemInfo.h"

#include "Platform/Application/Testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/xattr.h>

namespace fs = std::filesystem;

namespace
{
// The fields not named here keep the defaults of DeviceProfile.
DeviceProfile ProfileWith(std::string model, std::string version = "8.1")
{
    DeviceProfile profile;
    profile.model = std::move(model);
    profile.systemVersion = std::move(version);
    return profile;
}

// Restores the default profile after each test.
class DeviceTest : public ::testing::Test
{
protected:
    // The profile is process-wide, so one left installed would change what later tests read.
    void TearDown() override { SetDeviceProfile(DeviceProfile()); }
};

TEST(DeviceGeneration, ModelTableAndDPI)
{
    struct Case
    {
        const char* model;
        int generation;
        float dpi;
    };
    // The rows cover known models and the edges of matching. "iPhone5," without a second number
    // answers 13 like "iPhone5,1", and "iPhone7,23" answers 21 like "iPhone7,2". The rows
    // "iPhone2,2", "iPad5,1" and "iPod7,1" give 10001, 10002 and 10003, one number for each family
    // and each with a DPI. A string of no family gives 0, and its DPI is -1.
    const Case cases[] = {
        {"iPhone2,1", 3, 163}, {"iPhone2,2", 10001, 326}, {"iPhone3,1", 8, 326},   {"iPhone4,1", 11, 326},
        {"iPhone5,1", 13, 326}, {"iPhone5,3", 17, 326},  {"iPhone5,", 13, 326},    {"iPhone6,2", 18, 326},
        {"iPhone7,1", 22, 401}, {"iPhone7,2", 21, 326},  {"iPhone7,23", 21, 326},  {"iPod1,1", 4, 163},
        {"iPod4,1", 9, 326},    {"iPod5,1", 14, 326},    {"iPod7,1", 10003, 326},  {"iPad1,1", 7, 132},
        {"iPad2,4", 10, 132},   {"iPad2,5", 15, 163},    {"iPad3,3", 12, 264},     {"iPad3,4", 16, 264},
        {"iPad4,1", 19, 264},   {"iPad4,4", 20, 326},    {"iPad4,6", 20, 326},     {"iPad4,7", 23, 326},
        {"iPad5,1", 10002, 264}, {"iPad5,3", 24, 264},   {"x86_64", 0, -1},        {"", 0, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(DeviceGenerationFromModel(c.model), c.generation);
        EXPECT_EQ(ScreenDPIForGeneration(c.generation), c.dpi);
    }
    // A null model is accepted and counts as unknown.
    EXPECT_EQ(DeviceGenerationFromModel(nullptr), 0);
}

TEST_F(DeviceTest, GenerationAndDPIComeFromTheProfileModel)
{
    SetDeviceProfile(ProfileWith("iPhone7,1"));
    EXPECT_EQ(RuvovGetDeviceGeneration(), 22);
    EXPECT_EQ(RuvovGetScreenDPI(), 401.0f);
    SetDeviceProfile(ProfileWith("x86_64"));
    // The second profile has to replace the 22 found for the first one, so a kept generation must
    // not outlive its profile.
    EXPECT_EQ(RuvovGetDeviceGeneration(), 0);
    EXPECT_EQ(RuvovGetScreenDPI(), -1.0f);
    // The DPI is asked twice because -1 is a real answer here: the repeated question must give it
    // again.
    EXPECT_EQ(RuvovGetScreenDPI(), -1.0f);
}

TEST(DeviceProfile, ParsesKeysOverDefaultsAndRejectsBadInput)
{
    DeviceProfile profile;
    std::string error;
    ASSERT_TRUE(ParseDeviceProfile(R"({"model": "iPad4,7", "systemVersion": "7.1.2", "preferredLanguages": ["pt-BR"],
                                      "reachabilityFlags": 262146, "physicalMemoryMB": 1024})",
                                   profile, error));
    EXPECT_EQ(profile.model, "iPad4,7");
    EXPECT_EQ(profile.systemVersion, "7.1.2");
    // The JSON has no "systemName", so this value shows that missing keys keep their defaults.
    EXPECT_EQ(profile.systemName, "iPhone OS");
    EXPECT_EQ(profile.preferredLanguages, std::vector<std::string>{"pt-BR"});
    EXPECT_EQ(profile.reachabilityFlags, 262146u);
    EXPECT_EQ(profile.physicalMemoryMB, 1024);

    // The inputs are empty text, a cut-off object, an array in place of the object, and two keys
    // with values of the wrong type.
    for (const char* bad : {"", "{", "[1, 2]", R"({"model": 5})", R"({"preferredLanguages": "en"})"})
    {
        SCOPED_TRACE(bad);
        error.clear();
        EXPECT_FALSE(ParseDeviceProfile(bad, profile, error));
        EXPECT_FALSE(error.empty());
        // The profile held "iPad4,7" from the parse above, so a refused input puts the defaults
        // back and does not leave the earlier values.
        EXPECT_EQ(profile.model, DeviceProfile().model);
    }
}

TEST(DeviceProfile, NumbersOutOfRangeKeepTheirDefaultWithALine)
{
    // Each would wrap or overflow when converted; the rest of the file still counts.
    struct Case
    {
        const char* json;
        const char* said;
    };
    // Each row has one number out of range beside a good model, so the parse must succeed with
    // exactly one warning. A bad preset brings back the whole default list, while a bad frame rate
    // range is dropped alone: 1e39 is past the largest float, about 3.4e38, and [30, 1e39] goes
    // while [2, 30] is in range.
    const Case cases[] = {
        {R"({"screenWidth": -384, "model": "iPad4,7"})", R"("screenWidth" -384 is out of range (a whole number from 1 to 16384); the default 640 is kept)"},
        {R"({"screenHeight": 1e23, "model": "iPad4,7"})", R"("screenHeight" 1e+23 is out of range)"},
        {R"({"screenWidth": 0, "model": "iPad4,7"})", R"("screenWidth" 0 is out of range)"},
        {R"({"screenWidth": 384.5, "model": "iPad4,7"})", R"("screenWidth" 384.5 is out of range)"},
        {R"({"reachabilityFlags": -1, "model": "iPad4,7"})", R"(the default 2 is kept)"},
        {R"({"physicalMemoryMB": 99999999999, "model": "iPad4,7"})", R"("physicalMemoryMB" 99999999999 is out of range)"},
        {R"({"audioSpeakerMode": 8, "model": "iPad4,7"})", R"("audioSpeakerMode" 8 is out of range)"},
        {R"({"videoCapturePermission": -2, "model": "iPad4,7"})", R"("videoCapturePermission" -2)"},
        {R"({"model": "iPad4,7", "cameras": [{"presets": [640, -1]}]})", R"("presets" -1 is out of range (a whole number from 1 to 16384); the default presets are kept)"},
        {R"({"model": "iPad4,7", "cameras": [{"frameRateRanges": [[30, 1e39], [2, 30]]}]})", R"("frameRateRanges" 1e+39 is out of range (from 30 to 1000); the range is left out)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        DeviceProfile profile;
        std::string error;
        std::vector<std::string> warnings;
        ASSERT_TRUE(ParseDeviceProfile(c.json, profile, error, &warnings)) << error;
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.said), std::string::npos) << warnings[0];
        EXPECT_EQ(profile.model, "iPad4,7") << "the keys in range still count";
        const DeviceProfile defaults;
        EXPECT_EQ(profile.screenWidth, defaults.screenWidth);
        EXPECT_EQ(profile.screenHeight, defaults.screenHeight);
        EXPECT_EQ(profile.reachabilityFlags, defaults.reachabilityFlags);
        EXPECT_EQ(profile.physicalMemoryMB, defaults.physicalMemoryMB);
        EXPECT_EQ(profile.audioSpeakerMode, defaults.audioSpeakerMode);
        EXPECT_EQ(profile.videoCapturePermission, defaults.videoCapturePermission);
        // An assertion that stops the test, because the next lines index the first camera.
        ASSERT_FALSE(profile.cameras.empty());
        EXPECT_EQ(profile.cameras[0].presets, defaults.cameras[0].presets);
        // A limit converted without a check would have become infinity and would fail this bound.
        for (const auto& [low, high] : profile.cameras[0].frameRateRanges)
            EXPECT_LE(high, 1000.0f);
    }

    DeviceProfile profile;
    std::string error;
    std::vector<std::string> warnings;
    // Both ends of a range belong to it: 16384 and 1 are taken as screen sizes, and 4294967295,
    // the largest 32-bit unsigned value, as flags.
    ASSERT_TRUE(ParseDeviceProfile(R"({"screenWidth": 16384, "screenHeight": 1, "reachabilityFlags": 4294967295})",
                                   profile, error, &warnings));
    EXPECT_TRUE(warnings.empty()) << "the bounds themselves are in range";
    EXPECT_EQ(profile.screenWidth, 16384);
    EXPECT_EQ(profile.reachabilityFlags, 4294967295u);
    // A value of the wrong type refuses the whole input, unlike a number out of range, which costs
    // only its own key.
    EXPECT_FALSE(ParseDeviceProfile(R"({"screenWidth": "wide"})", profile, error, &warnings)) << "not a number at all";
}

TEST_F(DeviceTest, AProfileFileWithANegativeScreenSizeRunsOnTheDefaultSize)
{
    TempFolder home;
    SetApplicationHomePath(home.Path());
    std::ofstream(home.Path() + "/device.json") << R"({"screenWidth": -384, "screenHeight": -512})";
    // The profile is loaded once and kept. Dropping it after the home is set and the file written
    // makes the next GetDeviceProfile read device.json from this home.
    GetProcessConfiguration().deviceProfile.profile.reset();
    ::testing::internal::CaptureStderr();
    // The warnings are printed during this first read, so the capture has to be running already.
    const DeviceProfile& loaded = GetDeviceProfile();
    const std::string said = ::testing::internal::GetCapturedStderr();
    SetApplicationHomePath("");
    EXPECT_EQ(loaded.screenWidth, 640);
    EXPECT_EQ(loaded.screenHeight, 1136);
    EXPECT_NE(said.find("device.json: \"screenWidth\" -384 is out of range"), std::string::npos) << said;
    EXPECT_NE(said.find("device.json: \"screenHeight\" -512 is out of range"), std::string::npos) << said;
}

TEST_F(DeviceTest, InstalledApplicationsAndAdvertisingComeFromTheProfile)
{
    DeviceProfile profile;
    std::string error;
    EXPECT_TRUE(profile.openableURLSchemes.empty()) << "none installed by default";
    EXPECT_FALSE(profile.advertisingTrackingEnabled) << "tracking not allowed by default";
    ASSERT_TRUE(ParseDeviceProfile(R"({"openableURLSchemes": ["game"], "advertisingTrackingEnabled": true,
                                      "advertisingIdentifier": "A-B", "storeAvailable": false})",
                                   profile, error));
    SetDeviceProfile(profile);
    EXPECT_TRUE(RuvovCanOpenURL("game://"));
    EXPECT_FALSE(RuvovCanOpenURL("other://"));
    // A web address can be opened though "https" is not in the list; "other" is refused because
    // the profile does not name it.
    EXPECT_TRUE(RuvovCanOpenURL("https://promo.test/"));
    EXPECT_FALSE(RuvovCanOpenURL("not a url"));
    EXPECT_EQ(AdvertisingIdentifier(), "A-B");
    EXPECT_FALSE(GetDeviceProfile().storeAvailable);
    // The identifier is still "A-B" in the profile; with tracking off it is withheld and the
    // answer is nullopt.
    profile.advertisingTrackingEnabled = false;
    SetDeviceProfile(profile);
    EXPECT_EQ(AdvertisingIdentifier(), std::nullopt);
}

TEST_F(DeviceTest, ComposeSheetsAreAvailableForTheProfilesServicesOnly)
{
    DeviceProfile profile;
    std::string error;
    SetDeviceProfile(profile);
    EXPECT_FALSE(ComposeServiceAvailable(kServiceTypeFacebook)) << "no account by default";
    ASSERT_TRUE(ParseDeviceProfile(R"({"composeServices": ["com.apple.social.twitter"]})", profile, error)) << error;
    SetDeviceProfile(profile);
    EXPECT_TRUE(ComposeServiceAvailable(kServiceTypeTwitter));
    EXPECT_FALSE(ComposeServiceAvailable(kServiceTypeFacebook));
    DeviceProfile refused;
    // A single string is not taken as a list of one: the parse fails and no service is added.
    EXPECT_FALSE(ParseDeviceProfile(R"({"composeServices": "com.apple.social.twitter"})", refused, error));
    EXPECT_TRUE(refused.composeServices.empty());
}

TEST(TargetResolution, SettingsAndGenerations)
{
    struct Case
    {
        int setting, generation, width, height;
    };
    // The native size passed in is 640 by 960, and the same setting scales by generation. Setting
    // 3 gives 0.6 on generation 8 (384 by 576), 0.5 on 7 (320 by 480) and 0.75 on 21 (480 by 720).
    // Setting 7 answers 768 by 1024, which is not a scale of the native size, and setting 0 leaves
    // it unchanged.
    const Case cases[] = {
        {3, 8, 384, 576}, {3, 7, 320, 480}, {3, 21, 480, 720}, {4, 8, 512, 768}, {4, 7, 480, 720},
        {4, 21, 640, 960}, {5, 21, 320, 480}, {6, 7, 640, 960}, {7, 8, 768, 1024}, {0, 8, 640, 960},
    };
    for (const Case& c : cases)
    {
        // Setting and generation are joined into one number for the failure message: setting 3
        // with generation 21 shows as 321.
        SCOPED_TRACE(c.setting * 100 + c.generation);
        int width = 0, height = 0;
        TargetResolutionForSetting(c.setting, c.generation, 640, 960, width, height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

TEST(MD5, KnownDigests)
{
    EXPECT_EQ(MD5HexString("", 0), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5HexString("abc", 3), "900150983cd24fb0d6963f7d28e17f72");
    uint8_t digest[kMD5DigestLength];
    EXPECT_EQ(ComputeMD5("abc", 3, digest), 1);
    // The first raw byte matches the first two hex digits, "90", of the text digest of "abc"
    // above.
    EXPECT_EQ(digest[0], 0x90);
}

TEST_F(DeviceTest, UniqueIdentifierIsTheVendorIdentifierFromSystem7AndKeptAcrossRuns)
{
    TempFolder home;
    SetApplicationHomePath(home.Path());
    SetDeviceProfile(ProfileWith("iPhone7,2", "8.1"));
    std::string first = RuvovDeviceUniqueIdentifier();
    // A UUID in text form has 32 hex digits and 4 hyphens.
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(first, GetVendorIdentifier());
    EXPECT_EQ(first.find_first_of("abcdef"), std::string::npos); // upper-case
    SetDeviceProfile(ProfileWith("iPhone7,2", "8.1"));           // a new run: caches gone, the file stays
    // The identifier can only be the same again if it was read back from the home folder, which is
    // why the test sets a home first.
    EXPECT_EQ(RuvovDeviceUniqueIdentifier(), first);
    SetApplicationHomePath("");
}

TEST_F(DeviceTest, UniqueIdentifierBeforeSystem7IsTheMACDigest)
{
    DeviceProfile profile = ProfileWith("iPhone3,1", "6.1.3");
    profile.macAddress = "a4:5e:60:0b:1c:ff";
    SetDeviceProfile(profile);
    // The address is put in upper case before it is hashed. Its text is 17 characters long: six
    // pairs of digits and five colons.
    EXPECT_EQ(RuvovDeviceUniqueIdentifier(), MD5HexString("A4:5E:60:0B:1C:FF", 17));
    // An address of five or seven parts gives an empty digest, not the digest of a malformed text.
    EXPECT_EQ(MACAddressDigest("a4:5e:60:0b:1c"), "");
    EXPECT_EQ(MACAddressDigest("a4:5e:60:0b:1c:ff:00"), "");

    // With no address there is nothing to hash, so even system 6.1.3 falls back to the vendor
    // identifier.
    profile.macAddress = "";
    SetDeviceProfile(profile);
    EXPECT_EQ(std::string(RuvovDeviceUniqueIdentifier()), GetVendorIdentifier());
}

TEST_F(DeviceTest, SystemLanguageTableIsReadOnce)
{
    struct Case
    {
        const char* code;
        int language;
    };
    // The region after the hyphen does not matter, so "en-GB" is 10. Two codes may share a number,
    // as "sr" and "hr" share 31. A code that is not in the table, is cut short or is empty gives
    // 40.
    const Case cases[] = {{"en-GB", 10}, {"pt", 28}, {"sr", 31}, {"hr", 31}, {"iw", 17}, {"nb", 26},
                          {"vi", 39},    {"ga", 40}, {"e", 40},  {"", 40}};
    for (const Case& c : cases)
        EXPECT_EQ(SystemLanguageFromCode(c.code), c.language) << c.code;

    DeviceProfile profile;
    profile.preferredLanguages = {"de-CH", "en"};
    SetDeviceProfile(profile);
    // Only the first preferred language counts: "de-CH" gives 15 although "en" is also in the
    // list.
    EXPECT_EQ(PlatformGetSystemLanguage(), 15);
    profile.preferredLanguages = {};
    SetDeviceProfile(profile);
    // An empty list gives 40, and it shows that installing a profile discards the 15 read before.
    EXPECT_EQ(GetSystemLanguage(), 40);
}

TEST(Reachability, FlagRule)
{
    // The answer is 1 for a cellular link, 2 for another link and 0 for none. A connection that
    // must first be set up counts as none unless it is cellular, and the cellular flag without the
    // reachable one counts for nothing. When the first argument is false the flags are ignored.
    EXPECT_EQ(InternetReachabilityFromFlags(true, kReachabilityReachable | kReachabilityIsWWAN), 1);
    EXPECT_EQ(InternetReachabilityFromFlags(true, kReachabilityReachable), 2);
    EXPECT_EQ(InternetReachabilityFromFlags(true, kReachabilityReachable | kReachabilityConnectionRequired), 0);
    EXPECT_EQ(InternetReachabilityFromFlags(
                  true, kReachabilityReachable | kReachabilityConnectionRequired | kReachabilityIsWWAN),
              1);
    EXPECT_EQ(InternetReachabilityFromFlags(true, kReachabilityIsWWAN), 0);
    EXPECT_EQ(InternetReachabilityFromFlags(false, kReachabilityReachable), 0);
}

TEST_F(DeviceTest, SystemVersionRange)
{
    // The parts are compared as numbers, so 10 is above 9, where a comparison of text would put
    // "8.10" first.
    EXPECT_EQ(CompareNumeric("8.10", "8.9"), 1);
    EXPECT_EQ(CompareNumeric("8.0", "8.0"), 0);
    // When one version runs out of parts first it is the lower one, so "8" and "8.0" are not
    // equal.
    EXPECT_EQ(CompareNumeric("8", "8.0"), -1);
    EXPECT_EQ(CompareNumeric("10.0", "9.3"), 1);
    SetDeviceProfile(ProfileWith("iPhone7,2", "8.1"));
    EXPECT_TRUE(IsSystemVersionInRange("8.0", "9"));
    EXPECT_FALSE(IsSystemVersionInRange("7.0", "8.0"));
    // The lower bound 8.1.1 has a part more than the profile's 8.1, which therefore lies below the
    // range.
    EXPECT_FALSE(IsSystemVersionInRange("8.1.1", "9"));
    EXPECT_TRUE(IsSystemVersionAtLeast("7.0"));
    std::string os;
    PlatformGetOperatingSystem(os);
    EXPECT_EQ(os, "iPhone OS 8.1");
}

TEST(PlatformUtilities, DoNotBackupFlagIsOneByte)
{
    TempFolder folder;
    std::string file = folder.Path() + "/saved.dat";
    std::ofstream(file) << "x";
    // Not each file system takes user attributes, so a refusal on this fresh file skips the test
    // and does not fail it.
    if (!SetDoNotBackupFlag(file))
        GTEST_SKIP() << "no user extended attributes here (errno " << errno << ")";
    char value[4] = {};
    // getxattr answers the size of the value. The buffer has room for 4 bytes, so a value of 2 to
    // 4 bytes would show up as its own size and not as an error.
    EXPECT_EQ(getxattr(file.c_str(), "user.com.apple.MobileBackup", value, sizeof(value)), 1);
    EXPECT_EQ(value[0], 1);
    EXPECT_TRUE(SetDoNotBackupFlag(folder.Path()));
    EXPECT_FALSE(SetDoNotBackupFlag(folder.Path() + "/missing"));
}

TEST(PlatformUtilities, IdleTimer)
{
    // The timer is expected to be on at the start, and the state is process-wide, so the test
    // turns it on again before it ends.
    EXPECT_TRUE(IsIdleTimerEnabled());
    SetIdleTimerEnabled(false);
    EXPECT_FALSE(IsIdleTimerEnabled());
    SetIdleTimerEnabled(true);
    EXPECT_TRUE(IsIdleTimerEnabled());
}

TEST(PlatformUtilities, FoldersAndMemory)
{
    SetApplicationHomePath("/var/app");
    EXPECT_EQ(GetUserLibraryPath(), "/var/app/Library");
    std::string documents, caches;
    PlatformGetDocumentsFolder(documents);
    PlatformGetCachesFolder(caches);
    EXPECT_EQ(documents, "/var/app/Documents");
    EXPECT_EQ(caches, "/var/app/Library/Caches");
    SetApplicationHomePath("");
    EXPECT_GT(SystemInfo::GetPhysicalMemoryMB(), 0);
    EXPECT_EQ(PlatformGetProcessorCount(), SystemInfo::GetProcessorCount());
    std::string processor;
    PlatformGetProcessorType(processor);
    // A processor type is answered even when the profile names none, as "UNKNOWN".
    EXPECT_FALSE(processor.empty());
}

// The name is read once per process: this is the one test that reads it.
TEST(PlatformUtilities, LaunchStoryboardNameIsReadOnceFromInfoPlist)
{
    TempFolder bundle;
    std::ofstream(bundle.Path() + "/Info.plist")
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>UILaunchStoryboardName</key>"
           "<string>LaunchScreen</string></dict></plist>";
    // The bundle path is process-wide, so it is kept here and put back at the end, before the
    // folder is removed.
    std::string previous = GetApplicationBundlePath();
    SetApplicationBundlePath(bundle.Path());
    const char* name = GetLaunchStoryboardName();
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "LaunchScreen");
    fs::remove(bundle.Path() + "/Info.plist");
    // The file is gone by now and the pointers themselves are compared, so this must be the string
    // kept from the first call.
    EXPECT_EQ(GetLaunchStoryboardName(), name);
    SetApplicationBundlePath(previous);
}
} // namespace

TEST(DeviceProfileCameras, CamerasAndTheCapturePermissionComeFromTheProfile)
{
    DeviceProfile profile;
    std::string error;
    // The size is asserted first because the next line indexes the second camera.
    ASSERT_EQ(profile.cameras.size(), 2u) << "a back and a front camera by default";
    EXPECT_TRUE(profile.cameras[1].front);
    ASSERT_TRUE(ParseDeviceProfile(R"({"videoCapturePermission": 2, "cameras": [
        {"name": "Wide", "presets": [640], "frameRateRanges": [[15, 30]], "lockRefused": true},
        {"name": "Selfie", "front": true}]})",
                                   profile, error))
        << error;
    // The list in the JSON replaces the two default cameras; it is not added to them, which would
    // give four.
    ASSERT_EQ(profile.cameras.size(), 2u);
    EXPECT_EQ(profile.cameras[0].presets, std::vector<int>{640});
    EXPECT_EQ(profile.cameras[0].frameRateRanges, (std::vector<std::pair<float, float>>{{15.0f, 30.0f}}));
    EXPECT_TRUE(profile.cameras[0].lockRefused);
    EXPECT_TRUE(profile.cameras[1].front);
    EXPECT_FALSE(profile.cameras[1].hasActiveFormat) << "no ranges given: no active format";
    // A camera that names no presets still gets a default set of four.
    EXPECT_EQ(profile.cameras[1].presets.size(), 4u);

    // This test has no fixture to restore the profile, so it keeps a copy and installs it again
    // itself.
    const DeviceProfile saved = GetDeviceProfile();
    SetDeviceProfile(profile);
    // The argument chooses what is asked: 1 answers the "videoCapturePermission" of 2 set above, 2
    // answers 1 from elsewhere, and 7 answers the same as 1.
    EXPECT_EQ(RuvovGetCapturePermission(1), 2);
    EXPECT_EQ(RuvovGetCapturePermission(2), 1);
    EXPECT_EQ(RuvovGetCapturePermission(7), 2);
    SetDeviceProfile(saved);

    // Wrong shapes refuse the whole input: cameras that are not a list, a range with one number in
    // place of two, and presets given as text.
    for (const char* bad : {R"({"cameras": 3})", R"({"cameras": [{"frameRateRanges": [[1]]}]})",
                            R"({"cameras": [{"presets": "all"}]})"})
    {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseDeviceProfile(bad, profile, error));
    }
}
