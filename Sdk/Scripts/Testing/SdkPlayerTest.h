#pragma once
// Test support: the engine booted on a small bundle with the SDK's script
// image, its statics fresh, the engine log captured, and recording fakes of
// the native entries the SDK's utilities call. Files placed under
// StreamingAssets() are what the scripts read as streaming assets.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Runtime/Player/Testing/TestPlayer.h"

// What the fake native side answers and what it was told.
struct FakeZoltNative
{
    std::string bundleVersion;     // empty: the entry answers null
    std::string bundleIdentifier;  // empty: null
    std::string cacheDir;
    std::vector<std::string> nativeLog;
    int bundleVersionAsked = 0;
    // Each unzip request: the archive, the destination, and whether the
    // archive was there when asked.
    struct Unzip
    {
        std::string archive;
        std::string destination;
        bool archivePresent = false;
    };
    std::vector<Unzip> unzips;

    // The service manager's and the facades' entries: each call as
    // "<entry>(<arguments>)", in order.
    std::vector<std::string> calls;
    int32_t setupAnswer = 1;       // zoltSetup
    int32_t resumeAnswer = 2;      // zoltAlmOnResume
    std::string appId;             // empty: null
    std::string fileContent;       // getFileContent; empty: null
    // The locations, shelf and rewarded-video entries' answers.
    int32_t serviceSetupAnswer = 1;  // the three set-up entries
    int32_t locationShowAnswer = 0;  // zoltLocationMgrShow
    int32_t shelfReadyAnswer = 1;    // asIsLocationReady
    int32_t rewardedShowAnswer = 0;  // zoltRewardedAds_ShowAd
    int32_t rewardedReadyAnswer = 0;
    int32_t rewardedPlayingAnswer = 0;
    // What RegisterSendDirectMessageToRuvovCallback was handed last.
    void (*directCallback)(const char*, const char*) = nullptr;
};
FakeZoltNative& ZoltNativeFake();
// Registers the fakes under the native entries' names and empties the record.
void InstallZoltNativeFakes();
// Has every engine start of a player run register the fakes beside the
// engine's own internal calls; asking again changes nothing.
void UseZoltNativeFakesInPlayerRuns();

class SdkPlayerTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The player stops here, once a derived fixture's members are gone, so no
    // script object a fixture holds outlives the script runtime's stop.
    ~SdkPlayerTest() override;

    std::vector<std::string> Messages() const;
    void ClearLog();
    // The bundle's streaming-assets folder.
    std::string StreamingAssets() const;
    // Writes a file below the streaming assets, making its folders.
    void WriteStreamingAsset(const std::string& relativePath, const std::string& contents) const;
    // The build-data asset "ZoltSerializedData" among the resources, its
    // eight texts "v1" to "v8" in declaration order.
    void InstallBuildData();
    // The platform the scripts see: 8 the phone (the default), 0 the editor.
    void SetPlatform(int platform);

    TempFolder m_Home;
    TempFolder m_Bundle;
    TestPlayer m_Player;
    std::unique_ptr<LogCapture> m_Log;
    Ref<System::Object> m_BuildData;
};

// The message of one console print: its first line, without the console's
// file-and-line tail.
std::string LoggedMessage(const std::string& print);
