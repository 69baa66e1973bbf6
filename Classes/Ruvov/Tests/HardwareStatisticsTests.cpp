// The hardware report: its gates, its form body and its one request.
#include "Classes/Ruvov/HardwareStatistics.h"

#include "Classes/Ruvov/Testing/InstallWWWConnection.h"
#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"
#include "Classes/Ruvov/Testing/PumpUntil.h"
#include "Classes/Ruvov/WWWConnection.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceInfo.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/MD5.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/Application/SystemInfo.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/CommandLine.h"
#include "Runtime/WWW/WWW.h"

#include <gtest/gtest.h>


namespace
{
TEST(EscapeFormValue, ReservedControlAndHighBytes)
{
    struct Case
    {
        std::string text;
        const char* escaped;
    };
    const Case cases[] = {
        {"a&b=c", "a%26b%3dc"},
        {"100%", "100%25"},
        {"\xC3\xA9", "%c3%a9"},
        {"GLES 2.0", "GLES+2.0"},
        {"@;:<>?\"'/\\!#+", "%40%3b%3a%3c%3e%3f%22%27%2f%5c%21%23%2b"},
        {"-_.~$,()*[]", "-_.~$,()*[]"},
        {std::string("\x01\x1f\x7f", 3), "%01%1f%7f"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeFormValue(c.text), c.escaped) << c.text;
}

TEST(CleanGraphicsVersion, RemovesTheDriverAndTheCharacterBeforeIt)
{
    EXPECT_EQ(CleanGraphicsVersion("GLES 2.0 DRV-7", "DRV-7"), "GLES 2.0");
    EXPECT_EQ(CleanGraphicsVersion("DRV-7 GLES 2.0", "DRV-7"), "DRV-7 GLES 2.0");
    EXPECT_EQ(CleanGraphicsVersion("xDRV-7", "DRV-7"), "xDRV-7");        // position 1
    EXPECT_EQ(CleanGraphicsVersion("OpenGL ES 3.0 (17) tail", "(17)"), "OpenGL ES 3.0 tail");
    EXPECT_EQ(CleanGraphicsVersion("GLES 2.0", ""), "GLES 2.0");
    EXPECT_EQ(CleanGraphicsVersion("GLES 2.0", "other"), "GLES 2.0");
}

TEST(HardwareStatisticsFlags, CapabilityBits)
{
    HardwareGraphicsCaps caps;
    EXPECT_EQ(HardwareStatisticsFlags(caps), 1073744064);
    caps.hasNativeDepthTexture = true;
    EXPECT_EQ(HardwareStatisticsFlags(caps), 0x400008C0 | 0x1000000);
    caps.hasNativeShadowMap = true;
    EXPECT_EQ(HardwareStatisticsFlags(caps), 0x400008C0 | 0x3000000);
}

class HardwareStatisticsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static TempFolder home;
        SetApplicationHomePath(home.Path());
    }
    void SetUp() override
    {
        InstallWWWConnection();
        SetWWWDelegateClassName("RuvovWWWConnectionDelegate");
        PlayerPrefs::DeleteKey("StatsDone");
        static const char* arguments[] = {"player"};
        SetupCommandLine(1, arguments);
        DeviceProfile profile;
        profile.systemVersion = "8.1";
        profile.model = "iPhone5,3";
        profile.processorType = "arm64";
        SetDeviceProfile(profile);
        sources.graphics = {"Mesa Soft Renderer", "Mesa/X.org", "OpenGL ES 2.0 DRV-7", "DRV-7", 511.9f, false, false};
        sources.bundleIdentifier = "com.example.game";
        sources.screenWidth = 640;
        sources.screenHeight = 1136;
        sources.endpoint = server.URL("/HWStats.cgi");
    }
    void TearDown() override
    {
        ReleaseHardwareStatistics(pending);
        SetDeviceProfile(DeviceProfile());
    }

    LoopbackHTTPServer server;
    HardwareStatisticsSources sources;
    WWW* pending = nullptr;
};

TEST_F(HardwareStatisticsTest, BodyHasTheFixedOrderEscapesAndHash)
{
    const std::string uuid = RuvovDeviceUniqueIdentifier();
    const std::string signedText = std::string(GetHardwareStatisticsPrefix()) + uuid + "iPhone OS 8.1" + "arm64" +
                                   "Mesa Soft Renderer" + "Mesa/X.org" + "OpenGL ES 2.0";
    const std::string expected = "os=iPhone+OS+8.1&cpu=arm64&gfxname=Mesa+Soft+Renderer&gfxvendor=Mesa%2fX.org"
                                 "&gfxversion=OpenGL+ES+2.0&gfxdriver=DRV-7&cpucount=" +
                                 std::to_string(SystemInfo::GetProcessorCount()) +
                                 "&ram=" + std::to_string(SystemInfo::GetPhysicalMemoryMB()) +
                                 "&vram=511&screen=640+x+1136&platform=8&flags=1073744064&hash=" +
                                 MD5HexString(signedText.data(), signedText.size()) +
                                 "&appId=com.example.game&uuid=" + uuid +
                                 "&model=iPhone5,3&ruvov=4.6.5f1&build=0.0.0";
    EXPECT_EQ(BuildHardwareStatisticsBody(sources), expected);
    sources.buildVersion = "1.2.3";
    EXPECT_NE(BuildHardwareStatisticsBody(sources).find("&build=1.2.3"), std::string::npos);
    EXPECT_EQ(std::string_view(GetHardwareStatisticsPrefix()).size(), 28u);
    EXPECT_NE(std::string(GetHardwareStatisticsEndpoint()).find("/HWStats.cgi"), std::string::npos);
}

TEST_F(HardwareStatisticsTest, SentOnceAsAFormPostWithTheFlagSetFirst)
{
    SendHardwareStatistics(pending, sources);
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(PlayerPrefs::GetString("StatsDone", ""), "yes"); // before any answer
    ASSERT_TRUE(PumpUntil([&] { return pending->IsDone(); }));
    std::vector<LoopbackHTTPServer::Request> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/HWStats.cgi");
    EXPECT_EQ(requests[0].Header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].Header("x-ruvov-version"), "4.6.5f1");
    EXPECT_EQ(requests[0].body, BuildHardwareStatisticsBody(sources));

    ReleaseHardwareStatistics(pending);
    EXPECT_EQ(pending, nullptr);
    SendHardwareStatistics(pending, sources); // the next launch
    EXPECT_EQ(pending, nullptr);
}

TEST_F(HardwareStatisticsTest, GatesLeaveThePreferenceAlone)
{
    sources.enableHWStatistics = false;
    SendHardwareStatistics(pending, sources);
    EXPECT_EQ(pending, nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("StatsDone"));

    sources.enableHWStatistics = true;
    static const char* batch[] = {"player", "-batchmode"};
    SetupCommandLine(2, batch);
    SendHardwareStatistics(pending, sources);
    EXPECT_EQ(pending, nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("StatsDone"));
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HardwareStatisticsTest, AFailedReportIsNotRetried)
{
    sources.endpoint = "http://127.0.0.1:1/HWStats.cgi";
    SendHardwareStatistics(pending, sources);
    ASSERT_NE(pending, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return pending->IsDone(); }));
    EXPECT_NE(pending->GetError(), nullptr);
    ReleaseHardwareStatistics(pending);
    sources.endpoint = server.URL("/HWStats.cgi");
    SendHardwareStatistics(pending, sources);
    EXPECT_EQ(pending, nullptr);
}
} // namespace
