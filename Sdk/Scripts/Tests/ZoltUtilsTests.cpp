// The SDK's script utilities on the booted engine: streaming-assets reads,
// the bundle caches, the native log, the package probes, the exported
// player settings and the JSON object text.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Classes/Ruvov/WWWConnection.h"
#include "Sdk/Scripts/PlayerSettingsReader.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Sdk/Scripts/ZoltUtils.h"
#include "Sdk/Scripts/ZoltVersionsMgr.h"

namespace
{
using Brenvik::Plugins::ZOLT::PlayerSettingsReader;
using Brenvik::Plugins::ZOLT::TextTable;
using Brenvik::Plugins::ZOLT::ZoltUtils;
using Brenvik::Plugins::ZOLT::ZoltVersionsMgr;
using Strings = std::vector<std::string>;

Ref<System::String> Text(const char* text) { return System::String::New(text); }

class ZoltUtilsTest : public SdkPlayerTest
{
};

TEST_F(ZoltUtilsTest, AStreamingAssetsFileReadsWholeAndAMissingOneIsNullWhileAnEmptyOneIsEmpty)
{
    WriteStreamingAsset("dir/a.txt", "line1\nline2\n");
    WriteStreamingAsset("empty.txt", "");
    EXPECT_EQ(ZoltUtils::ReadStreamingAssetsFile(Text("dir/a.txt"))->ToUTF8(), "line1\nline2\n");
    Ref<System::String> empty = ZoltUtils::ReadStreamingAssetsFile(Text("empty.txt"));
    ASSERT_NE(empty.Get(), nullptr);
    EXPECT_EQ(empty->Length(), 0);
    EXPECT_EQ(ZoltUtils::ReadStreamingAssetsFile(Text("missing.txt")).Get(), nullptr);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ZoltUtilsTest, AStreamingAssetsFileIsCopiedByteForByteOverTheDestination)
{
    const std::string bytes("PK\0\x01\xff zipped", 12);
    WriteStreamingAsset("pack.zip", bytes);
    const std::string destination = m_Home.Path() + "/copy.bin";
    std::ofstream(destination) << "older and longer content";
    EXPECT_TRUE(ZoltUtils::CopyStreamingAssetsFile(Text("pack.zip"), Text(destination.c_str())));
    std::ifstream in(destination, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), bytes);
    EXPECT_FALSE(ZoltUtils::CopyStreamingAssetsFile(Text("absent.zip"), Text(destination.c_str())));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ZoltUtilsTest, UnzipHandsTheNativeSideATemporaryCopyAndRemovesItAfterwards)
{
    WriteStreamingAsset("pack.zip", "PK");
    const std::string folder = m_Home.Path();
    ZoltUtils::Unzip(Text("pack.zip"), Text(folder.c_str()));
    ASSERT_EQ(ZoltNativeFake().unzips.size(), 1u);
    EXPECT_EQ(ZoltNativeFake().unzips[0].archive, folder + "/tmpzqzolt.zip");
    EXPECT_EQ(ZoltNativeFake().unzips[0].destination, folder);
    EXPECT_TRUE(ZoltNativeFake().unzips[0].archivePresent);
    EXPECT_FALSE(std::filesystem::exists(folder + "/tmpzqzolt.zip"));
    // A missing archive: one error line, nothing asked of the native side.
    ZoltUtils::Unzip(Text("absent.zip"), Text(folder.c_str()));
    EXPECT_EQ(ZoltNativeFake().unzips.size(), 1u);
    EXPECT_EQ(Messages(), Strings{"Unzip:: Didn't read streaming assets zip file absent.zip"});
}

TEST_F(ZoltUtilsTest, TheBundleVersionIsAskedUntilTheNativeSideAnswersAndThenKept)
{
    EXPECT_EQ(ZoltUtils::bundleVersion().Get(), nullptr);
    ZoltNativeFake().bundleVersion = "3.1.4";
    EXPECT_EQ(ZoltUtils::bundleVersion()->ToUTF8(), "3.1.4");
    ZoltNativeFake().bundleVersion = "9.9";
    EXPECT_EQ(ZoltUtils::bundleVersion()->ToUTF8(), "3.1.4");
    EXPECT_EQ(ZoltNativeFake().bundleVersionAsked, 2);
    ZoltNativeFake().bundleIdentifier = "com.example.game";
    EXPECT_EQ(ZoltUtils::BundleIdentifier()->ToUTF8(), "com.example.game");
    EXPECT_EQ(Messages(), (Strings{"Ruvov native bundle version NULL", "Ruvov native bundle version: 3.1.4",
                                   "Ruvov native bundle identifier: com.example.game"}));
}

TEST_F(ZoltUtilsTest, TheNativeLogLineCarriesTheRealTimeAndReachesBothLogs)
{
    ZoltUtils::NativeLog(Text("hello"));
    ASSERT_EQ(ZoltNativeFake().nativeLog.size(), 1u);
    const std::string line = ZoltNativeFake().nativeLog[0];
    EXPECT_EQ(Messages(), Strings{line});
    // "<seconds with one decimal>:hello"
    const size_t colon = line.find(':');
    ASSERT_NE(colon, std::string::npos);
    EXPECT_EQ(line.substr(colon), ":hello");
    ASSERT_GE(colon, 3u);
    EXPECT_EQ(line[colon - 2], '.');
}

TEST_F(ZoltUtilsTest, TheTemporaryCacheIsTheEnginesWheneverItIsSet)
{
    ZoltNativeFake().cacheDir = "/native/caches";
    const std::string path = ZoltUtils::temporaryCachePath()->ToUTF8();
    EXPECT_FALSE(path.empty());
    EXPECT_NE(path, "/native/caches");
}

TEST_F(ZoltUtilsTest, APackageIsPresentWhenItsVersionFileIsWithOrWithoutTheSuffix)
{
    WriteStreamingAsset("zolt/versions/ZOLTSplash.sdkpackage.version.txt", "");
    struct Case
    {
        const char* name;
        bool present;
    };
    const Case cases[] = {{"ZOLTSplash", true},
                          {"ZOLTSplash.sdkpackage", true},
                          {"ZOLTSplash.sdkpackage.version.txt", true},
                          {"ZOLTBanners", false},
                          {".sdkpackage", false}};
    for (const Case& c : cases)
        EXPECT_EQ(ZoltVersionsMgr::IsPackageExist(Text(c.name)), c.present) << c.name;
    EXPECT_TRUE(ZoltVersionsMgr::IsSplashInstalled());
    EXPECT_FALSE(ZoltVersionsMgr::IsGLDInstalled());
}

TEST_F(ZoltUtilsTest, AnExportedSettingIsItsFirstLineWithoutLineEndsAndMissingIsEmpty)
{
    WriteStreamingAsset("PlayerSettings/bundleVersion.txt", "2.0.1\r\nsecond line\n");
    WriteStreamingAsset("PlayerSettings/one.txt", "only\r\r\n");
    EXPECT_EQ(PlayerSettingsReader::bundleVersion()->ToUTF8(), "2.0.1");
    EXPECT_EQ(PlayerSettingsReader::readingFileIntoString(Text("one"))->ToUTF8(), "only");
    EXPECT_TRUE(Messages().empty());
    Ref<System::String> missing = PlayerSettingsReader::readingFileIntoString(Text("absent"));
    ASSERT_NE(missing.Get(), nullptr);
    EXPECT_EQ(missing->Length(), 0);
    EXPECT_EQ(Messages().size(), 1u);  // the exception, logged
}

TEST_F(ZoltUtilsTest, AJsonObjectTextIsWrittenInOrderWithoutEscaping)
{
    EXPECT_EQ(ZoltUtils::BuildJsonStringFromDict(nullptr).Get(), nullptr);
    Ref<TextTable> table = MakeRef<TextTable>();
    EXPECT_EQ(ZoltUtils::BuildJsonStringFromDict(table)->ToUTF8(), "{}");
    table->Add(Text("b"), Text("say \"hi\""));
    table->Add(Text("a"), nullptr);
    table->Add(Text("n"), Text("12"));
    EXPECT_EQ(ZoltUtils::BuildJsonStringFromDict(table)->ToUTF8(),
              "{\"b\" : \"say \"hi\"\",\"a\" : \"\",\"n\" : \"12\"}");
}
} // namespace

namespace
{
// A loopback port that takes connections and never answers.
class SilentServer
{
public:
    SilentServer()
    {
        m_Socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(m_Socket, 4) == 0 &&
            getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_Port = ntohs(address.sin_port);
    }
    ~SilentServer() { close(m_Socket); }
    int Port() const { return m_Port; }

private:
    int m_Socket = -1;
    int m_Port = 0;
};

TEST_F(ZoltUtilsTest, AUrlReadThatNeverFinishesGivesUpAfterEightSecondsOfRealTime)
{
    InstallWWWConnection();
    SetWWWDelegateClassName("RuvovWWWConnectionDelegate");
    SetWWWRequestProviderClassName("RuvovWWWRequestDefaultProvider");
    ForgetWWWRequestProvider();
    SilentServer server;
    ASSERT_NE(server.Port(), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/Info.plist";
    bool timedOut = false;
    Ref<System::String> error;
    const auto start = std::chrono::steady_clock::now();
    Ref<System::String> text = Brenvik::Plugins::ZOLT::DownloadTextBlocking(url, timedOut, error);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(text.Get(), nullptr);
    EXPECT_TRUE(timedOut) << ScriptRuntime::ToUTF8(error.Get());
    EXPECT_GE(seconds, 8.0);
    EXPECT_LT(seconds, 10.0);
    EXPECT_EQ(Messages(), Strings{"trying to read file: " + url});
}
} // namespace
