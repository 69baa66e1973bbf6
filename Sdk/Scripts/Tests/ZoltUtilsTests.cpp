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

#include "Classes/Ruvov/Testing/InstallWWWConnection.h"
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
    // Null and empty are different answers: null means there is no such file, an empty string
    // means the file is there with no text in it. Callers can therefore test for null alone to
    // learn whether a file exists.
    ASSERT_NE(empty.Get(), nullptr);
    EXPECT_EQ(empty->Length(), 0);
    EXPECT_EQ(ZoltUtils::ReadStreamingAssetsFile(Text("missing.txt")).Get(), nullptr);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ZoltUtilsTest, AStreamingAssetsFileIsCopiedByteForByteOverTheDestination)
{
    // The length is given because the text holds a zero byte; built from the literal alone the
    // string would stop after "PK". The twelve bytes are two letters, three raw bytes, a space and
    // "zipped". The 0xff byte also shows that the copy does not pass through a text conversion.
    const std::string bytes("PK\0\x01\xff zipped", 12);
    WriteStreamingAsset("pack.zip", bytes);
    const std::string destination = m_Home.Path() + "/copy.bin";
    // The old content has 24 characters against the 12 of the archive, so a copy that wrote over
    // it without truncating would leave a tail and fail the comparison. The temporary stream
    // closes at the end of the statement, which puts the text on disk before the copy starts.
    std::ofstream(destination) << "older and longer content";
    EXPECT_TRUE(ZoltUtils::CopyStreamingAssetsFile(Text("pack.zip"), Text(destination.c_str())));
    std::ifstream in(destination, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), bytes);
    // A missing source is reported by the return value alone; the log stays empty.
    EXPECT_FALSE(ZoltUtils::CopyStreamingAssetsFile(Text("absent.zip"), Text(destination.c_str())));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ZoltUtilsTest, UnzipHandsTheNativeSideATemporaryCopyAndRemovesItAfterwards)
{
    WriteStreamingAsset("pack.zip", "PK");
    const std::string folder = m_Home.Path();
    ZoltUtils::Unzip(Text("pack.zip"), Text(folder.c_str()));
    ASSERT_EQ(ZoltNativeFake().unzips.size(), 1u);
    // The temporary copy has a fixed name and is placed in the destination folder itself.
    EXPECT_EQ(ZoltNativeFake().unzips[0].archive, folder + "/tmpzqzolt.zip");
    EXPECT_EQ(ZoltNativeFake().unzips[0].destination, folder);
    // The fake notes whether the archive existed during the call. That cannot be checked
    // afterwards, because the copy is deleted before Unzip returns.
    EXPECT_TRUE(ZoltNativeFake().unzips[0].archivePresent);
    EXPECT_FALSE(std::filesystem::exists(folder + "/tmpzqzolt.zip"));
    // A missing archive: one error line, nothing asked of the native side.
    ZoltUtils::Unzip(Text("absent.zip"), Text(folder.c_str()));
    EXPECT_EQ(ZoltNativeFake().unzips.size(), 1u);
    EXPECT_EQ(Messages(), Strings{"Unzip:: Didn't read streaming assets zip file absent.zip"});
}

TEST_F(ZoltUtilsTest, TheBundleVersionIsAskedUntilTheNativeSideAnswersAndThenKept)
{
    // The fake has no version yet. The null answer is not cached, otherwise the next read could
    // not pick up 3.1.4.
    EXPECT_EQ(ZoltUtils::bundleVersion().Get(), nullptr);
    ZoltNativeFake().bundleVersion = "3.1.4";
    EXPECT_EQ(ZoltUtils::bundleVersion()->ToUTF8(), "3.1.4");
    ZoltNativeFake().bundleVersion = "9.9";
    EXPECT_EQ(ZoltUtils::bundleVersion()->ToUTF8(), "3.1.4");
    // Three reads but two questions: the first got null, the second got 3.1.4, and the third was
    // answered from the cache, which is why 9.9 does not appear.
    EXPECT_EQ(ZoltNativeFake().bundleVersionAsked, 2);
    ZoltNativeFake().bundleIdentifier = "com.example.game";
    EXPECT_EQ(ZoltUtils::BundleIdentifier()->ToUTF8(), "com.example.game");
    // One line is logged for each question put to the native side, so the cached third read of the
    // version adds none.
    EXPECT_EQ(Messages(), (Strings{"Ruvov native bundle version NULL", "Ruvov native bundle version: 3.1.4",
                                   "Ruvov native bundle identifier: com.example.game"}));
}

TEST_F(ZoltUtilsTest, TheNativeLogLineCarriesTheRealTimeAndReachesBothLogs)
{
    ZoltUtils::NativeLog(Text("hello"));
    ASSERT_EQ(ZoltNativeFake().nativeLog.size(), 1u);
    const std::string line = ZoltNativeFake().nativeLog[0];
    // The same finished line goes to both logs, so the time is formatted once and the two texts
    // match exactly.
    EXPECT_EQ(Messages(), Strings{line});
    // "<seconds with one decimal>:hello"
    const size_t colon = line.find(':');
    ASSERT_NE(colon, std::string::npos);
    EXPECT_EQ(line.substr(colon), ":hello");
    // The shortest possible prefix is one digit, a point and one decimal. For "0.0:hello" the
    // colon is at index 3 and the point at index 1, which is colon - 2. Checking the length first
    // keeps that index from wrapping below zero.
    ASSERT_GE(colon, 3u);
    EXPECT_EQ(line[colon - 2], '.');
}

TEST_F(ZoltUtilsTest, TheTemporaryCacheIsTheEnginesWheneverItIsSet)
{
    // The native side gets a path of its own, so the path that comes back shows which side
    // supplied it.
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
    // The first three spellings all lead to the one version file written above. The last case is
    // the suffix with no package name before it, which must not match anything.
    const Case cases[] = {{"ZOLTSplash", true},
                          {"ZOLTSplash.sdkpackage", true},
                          {"ZOLTSplash.sdkpackage.version.txt", true},
                          {"ZOLTBanners", false},
                          {".sdkpackage", false}};
    for (const Case& c : cases)
        EXPECT_EQ(ZoltVersionsMgr::IsPackageExist(Text(c.name)), c.present) << c.name;
    // The package probes look for the same kind of version file, so the splash file makes this one
    // true and leaves the GLD probe false.
    EXPECT_TRUE(ZoltVersionsMgr::IsSplashInstalled());
    EXPECT_FALSE(ZoltVersionsMgr::IsGLDInstalled());
}

TEST_F(ZoltUtilsTest, AnExportedSettingIsItsFirstLineWithoutLineEndsAndMissingIsEmpty)
{
    WriteStreamingAsset("PlayerSettings/bundleVersion.txt", "2.0.1\r\nsecond line\n");
    // Two carriage returns stand before the line feed here, so removing just one "\r\n" pair would
    // leave "only\r".
    WriteStreamingAsset("PlayerSettings/one.txt", "only\r\r\n");
    EXPECT_EQ(PlayerSettingsReader::bundleVersion()->ToUTF8(), "2.0.1");
    EXPECT_EQ(PlayerSettingsReader::readingFileIntoString(Text("one"))->ToUTF8(), "only");
    EXPECT_TRUE(Messages().empty());
    // Unlike ReadStreamingAssetsFile, which answers null for a missing file, the settings reader
    // answers an empty string and leaves one line in the log.
    Ref<System::String> missing = PlayerSettingsReader::readingFileIntoString(Text("absent"));
    ASSERT_NE(missing.Get(), nullptr);
    EXPECT_EQ(missing->Length(), 0);
    EXPECT_EQ(Messages().size(), 1u);  // the exception, logged
}

TEST_F(ZoltUtilsTest, AJsonObjectTextIsWrittenInOrderWithoutEscaping)
{
    // A null table gives null, while a table without entries gives "{}".
    EXPECT_EQ(ZoltUtils::BuildJsonStringFromDict(nullptr).Get(), nullptr);
    Ref<TextTable> table = MakeRef<TextTable>();
    EXPECT_EQ(ZoltUtils::BuildJsonStringFromDict(table)->ToUTF8(), "{}");
    table->Add(Text("b"), Text("say \"hi\""));
    // A null value is written as an empty text, not as the JSON word null. The keys come out as b,
    // a, n, the order in which they were added, and the number-like 12 keeps its quotes because
    // all values here are texts.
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
    // The address is zeroed, so the port asked for is 0 and the system picks a free one;
    // getsockname then reads back which. If any of the three calls fails, m_Port stays 0, and the
    // test asserts on that before using the port.
    SilentServer()
    {
        m_Socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // There is no accept call. The system completes connections for a listening socket by
        // itself, up to the backlog, so a client connects and sends its request but gets no reply.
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
    SilentServer server;
    ASSERT_NE(server.Port(), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/Info.plist";
    bool timedOut = false;
    Ref<System::String> error;
    // A steady clock is not moved by changes to the system time, so the measured wait is real
    // elapsed time.
    const auto start = std::chrono::steady_clock::now();
    Ref<System::String> text = Brenvik::Plugins::ZOLT::DownloadTextBlocking(url, timedOut, error);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(text.Get(), nullptr);
    EXPECT_TRUE(timedOut) << ScriptRuntime::ToUTF8(error.Get());
    // The lower bound rules out an early failure such as a refused connection, which would also
    // give a null text. The upper bound leaves two seconds of slack over the limit of eight.
    EXPECT_GE(seconds, 8.0);
    EXPECT_LT(seconds, 10.0);
    EXPECT_EQ(Messages(), Strings{"trying to read file: " + url});
}
} // namespace

#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"
#include "Sdk/Scripts/AppLifeCycleResumeState.h"
#include "Sdk/Scripts/Json.h"

namespace
{
using Brenvik::Plugins::ZOLT::AppLifeCycleResumeState;
using Brenvik::Plugins::ZOLT::Json;

TEST_F(ZoltUtilsTest, AUrlReadOnTheMainThreadCompletesWhileItWaits)
{
    InstallWWWConnection();
    SetWWWDelegateClassName("RuvovWWWConnectionDelegate");
    SetWWWRequestProviderClassName("RuvovWWWRequestDefaultProvider");
    LoopbackHTTPServer server;
    LoopbackHTTPServer::Response response;
    response.body = "{\"global\": {}}";
    response.pauseAfter = 4;  // the body arrives in two parts
    // Four bytes of the body are followed by the other ten after 200 milliseconds, so a read that
    // returned with the first part would fail the text comparison below.
    response.pauseMilliseconds = 200;
    server.Respond(response);
    // Starts as true so that the check below passes only if the call itself clears it.
    bool timedOut = true;
    Ref<System::String> error;
    const auto start = std::chrono::steady_clock::now();
    Ref<System::String> text = Brenvik::Plugins::ZOLT::DownloadTextBlocking(server.URL("/zolt.json"), timedOut, error);
    ASSERT_NE(text.Get(), nullptr) << ScriptRuntime::ToUTF8(error.Get());
    EXPECT_EQ(text->ToUTF8(), "{\"global\": {}}");
    EXPECT_FALSE(timedOut);
    // Four seconds is half the time limit of the read, so passing means the wait ended because the
    // answer arrived and not because time ran out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
}

TEST_F(ZoltUtilsTest, AnObjectTreeIsWrittenBackAsTheJsonItWasReadFrom)
{
    // The keys b, a, e are out of alphabetical order, so a writer that sorted them would fail. The
    // last number is one beyond 2^53 in size and has no exact double; read as a double it would
    // come back ending in 992, so whole numbers must stay integers.
    const char* texts[] = {R"({"b":[1,2.5,"x",true,null,{}],"a":{"nested":false},"e":[]})", R"([])", R"("plain")",
                           R"(-9007199254740993)"};
    for (const char* text : texts)
        EXPECT_EQ(Json::Serialize(Json::Deserialize(Text(text)))->ToUTF8(), text);
    // A null object is the JSON word null, so the writer returns a four-letter text here and not a
    // null reference.
    EXPECT_EQ(Json::Serialize(nullptr)->ToUTF8(), "null");
    // Text that is not valid UTF-8 on the way in cannot reach the writer; an
    // unpaired surrogate is written replaced, not refused.
    EXPECT_NE(Json::Serialize(System::String::New(u"a\xd800")).Get(), nullptr);
}

TEST_F(ZoltUtilsTest, AnEnumValueIsFoundFromALooseText)
{
    struct Case
    {
        const char* text;
        AppLifeCycleResumeState expected;
        bool error;
    };
    // Matching ignores case and works both ways: "new" is a part of ALCRS_NEW_SESSION, while
    // "alcrs_resume_and_more" contains the whole of ALCRS_RESUME. A text that matches nothing
    // falls back to ALCRS_NONE and logs one error.
    const Case cases[] = {
        {"new", AppLifeCycleResumeState::ALCRS_NEW_SESSION, false},
        {"ALCRS_RESTART_APP", AppLifeCycleResumeState::ALCRS_RESTART_APP, false},
        {"resume", AppLifeCycleResumeState::ALCRS_RESUME, false},
        {"", AppLifeCycleResumeState::ALCRS_NONE, false},
        {"alcrs_resume_and_more", AppLifeCycleResumeState::ALCRS_RESUME, false},
        {"xyz", AppLifeCycleResumeState::ALCRS_NONE, true},
    };
    for (const Case& c : cases)
    {
        // Cleared for each case so that the count below belongs to that case alone. The log is not
        // cleared after the loop, and the check that follows reads the line left by "xyz", so that
        // case has to stay last.
        ClearLog();
        EXPECT_EQ(ZoltUtils::GetEnumFromString<AppLifeCycleResumeState>(Text(c.text)), c.expected) << c.text;
        EXPECT_EQ(Messages().size(), c.error ? 1u : 0u) << c.text;
    }
    EXPECT_EQ(Messages(), Strings{"Didn't match enum Brenvik.Plugins.ZOLT.AppLifeCycleResumeState value of xyz"});
    // A null text raises, whereas an unmatched one is just logged.
    EXPECT_THROW(ZoltUtils::GetEnumFromString<AppLifeCycleResumeState>(nullptr), ScriptRuntime::ScriptException);
}

TEST_F(ZoltUtilsTest, AFolderIsCopiedWithItsSubFoldersOnlyWhenAskedAndNeverOverwrites)
{
    namespace fs = std::filesystem;
    const std::string source = m_Home.Path() + "/source";
    // Creates the source folder and both levels below it in one call; the streams that follow can
    // make files but not folders.
    fs::create_directories(source + "/sub/deeper");
    std::ofstream(source + "/a.txt") << "a";
    std::ofstream(source + "/sub/b.txt") << "b";
    std::ofstream(source + "/sub/deeper/c.txt") << "c";
    const std::string flat = m_Home.Path() + "/flat";
    // The destination does not exist yet, so the copy has to create it.
    ZoltUtils::DirectoryCopy(Text(source.c_str()), Text(flat.c_str()), false);
    EXPECT_TRUE(fs::exists(flat + "/a.txt"));
    EXPECT_FALSE(fs::exists(flat + "/sub"));
    const std::string deep = m_Home.Path() + "/deep";
    ZoltUtils::DirectoryCopy(Text(source.c_str()), Text(deep.c_str()), true);
    // The file lies two levels down, so finding it shows that the copy recurses and does not stop
    // at the first sub-folder.
    std::ifstream in(deep + "/sub/deeper/c.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "c");
    // A second copy meets the files it made; a missing source is refused.
    EXPECT_THROW(ZoltUtils::DirectoryCopy(Text(source.c_str()), Text(flat.c_str()), false),
                 ScriptRuntime::ScriptException);
    // Caught by hand because the message is compared too, which EXPECT_THROW cannot do.
    try
    {
        ZoltUtils::DirectoryCopy(Text((source + "/none").c_str()), Text(flat.c_str()), false);
        // Reached only if the copy returned without raising, which has to count as a failure.
        ADD_FAILURE() << "copied";
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        EXPECT_EQ(e.GetException()->Message()->ToUTF8(),
                  "Source directory does not exist or could not be found: " + source + "/none");
    }
}
} // namespace
