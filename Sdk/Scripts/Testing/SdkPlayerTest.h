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
};
FakeZoltNative& ZoltNativeFake();

class SdkPlayerTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::vector<std::string> Messages() const;
    void ClearLog();
    // The bundle's streaming-assets folder.
    std::string StreamingAssets() const;
    // Writes a file below the streaming assets, making its folders.
    void WriteStreamingAsset(const std::string& relativePath, const std::string& contents) const;

    TempFolder m_Home;
    TempFolder m_Bundle;
    TestPlayer m_Player;
    std::unique_ptr<LogCapture> m_Log;
};

// The message of one console print: its first line, without the console's
// file-and-line tail.
std::string LoggedMessage(const std::string& print);
