// The SDK log: what each level writes, the line format, the size cap, and
// the upload with the server's answers.
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Reachability.h"
#include "Platform/Application/UserDefaults.h"
#include "Sdk/ZoltkitCore/Testing/ZoltTestServer.h"
#include "Sdk/ZoltkitCore/Testing/ZoltkitCoreFixture.h"
#include "Sdk/ZoltkitCore/ZOLTLogger.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
class LoggerTest : public ZoltkitCoreTest
{
protected:
    std::shared_ptr<ZOLTLogger> Make()
    {
        auto logger = std::make_shared<ZOLTLogger>(GetZoltTaskRunner());
        logger->setServerUrl(m_Server.URL("/log/"));
        return logger;
    }

    static std::string FileText(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ZoltTestServer m_Server;
};

TEST(ZoltLogFormat, TimesArePinnedToTheMillisecondInUTC)
{
    EXPECT_EQ(ZoltLogTime(1433161845.123), "2015-06-01T12:30:45.123Z");
    EXPECT_EQ(ZoltLogTime(0), "1970-01-01T00:00:00.000Z");
}

TEST(ZoltLogFormat, OnlyLinesOfFourFieldsAreRead)
{
    const std::vector<ZoltLogEntry> entries =
        ParseZoltLogFile("t1;first;Error;Appshelf\nt2;has;semicolon;None;X\nt3;third;Info;RunTimeConfig\n");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, "first");
    EXPECT_EQ(entries[1].component, "RunTimeConfig");
}

TEST_F(LoggerTest, TheLevelDecidesWhatIsWritten)
{
    auto logger = Make();
    EXPECT_EQ(logger->logFile(), GetUserDocumentsPath() + "/zqzolt/zolt.log");
    EXPECT_TRUE(std::filesystem::is_directory(GetUserDocumentsPath() + "/zqzolt"));
    logger->log("Appshelf", 1, "an error");
    logger->log("Appshelf", 3, "some info");
    logger->log("Appshelf", 0, "plain");
    logger->log("Appshelf", 7, "unknown type");
    Drain();
    std::string text = FileText(logger->logFile());
    EXPECT_NE(text.find(";plain;None;Appshelf\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("an error"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);

    logger->setLogLevel(2);
    logger->log("AppsFlyer", 2, "a warning");
    logger->log("AppsFlyer", 3, "still dropped");
    logger->log(std::nullopt, 1, "no component");
    Drain();
    text = FileText(logger->logFile());
    EXPECT_NE(text.find(";a warning;Warning;AppsFlyer\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("still dropped"), std::string::npos);
    EXPECT_EQ(text.find("no component"), std::string::npos);
    EXPECT_EQ(m_Log->CountContaining("Wrong number of parameters - ignoring log message."), 1u);
}

TEST_F(LoggerTest, AFileOverTheCapTakesNoMoreLines)
{
    auto logger = Make();
    std::filesystem::create_directories(GetUserDocumentsPath() + "/zqzolt");
    std::ofstream(logger->logFile(), std::ios::binary) << std::string(kZoltLogFileCap, 'a');
    logger->log("c", 0, "one more");
    Drain();
    EXPECT_GT(std::filesystem::file_size(logger->logFile()), kZoltLogFileCap) << "exactly the cap still takes a line";
    const uintmax_t size = std::filesystem::file_size(logger->logFile());
    logger->log("c", 0, "dropped");
    Drain();
    EXPECT_EQ(std::filesystem::file_size(logger->logFile()), size);
    EXPECT_EQ(m_Log->CountContaining("file size is to big."), 1u);
}

TEST_F(LoggerTest, TheServersAnswerDecidesTheFilesFate)
{
    struct Case
    {
        int status;
        bool fileKept, disabled;
    };
    for (const Case& c : {Case{200, false, false}, Case{320, false, true}, Case{500, true, false}})
    {
        UserDefaults::Standard().RemoveObject(kZoltDisableLogKey);
        m_Server.Answer("/log/", c.status, "");
        auto logger = Make();
        logger->log("Appshelf", 0, "kept; or not");
        logger->log("Appshelf", 0, "sent");
        logger->onPaused();
        Drain();
        EXPECT_EQ(std::filesystem::exists(logger->logFile()), c.fileKept) << c.status;
        EXPECT_EQ(UserDefaults::Standard().GetInteger(kZoltDisableLogKey).value_or(0) != 0, c.disabled) << c.status;
        EXPECT_EQ(Make()->disable(), c.disabled) << "the next launch's logger";
        std::filesystem::remove(logger->logFile());
    }
    const std::vector<LoopbackHTTPServer::Request> uploads = m_Server.RequestsTo("/log/");
    ASSERT_EQ(uploads.size(), 3u);
    EXPECT_EQ(uploads[0].method, "POST");
    EXPECT_EQ(uploads[0].Header("content-type"), "application/json");
    EXPECT_EQ(uploads[0].Header("content-length"), std::to_string(uploads[0].body.size()));
    const ZoltJson document = ZoltJson::parse(uploads[0].body);
    ASSERT_EQ(document["log"].size(), 1u) << "the line with a ';' in its message is skipped";
    EXPECT_EQ(document["log"][0]["message"], "sent");
    EXPECT_EQ(document["log"][0]["priority"], "None");
    EXPECT_EQ(document["logger_version"], "2");
    EXPECT_EQ(document["zolt_version"], "1.9.1");
    EXPECT_EQ(document["store"], "apple");
    EXPECT_EQ(document["bundleId"], "None");
    EXPECT_NE(ZoltJson::parse(uploads[1].body)["guid"], document["guid"]) << "every launch has its own guid";
    EXPECT_EQ(m_Log->CountContaining("Error: got 320 status response - stop sending logs for good"), 1u);
    EXPECT_EQ(m_Log->CountContaining("Error: got 500 status response - retry will accour at the next session end"), 1u);
}

TEST_F(LoggerTest, WithoutNetworkAPauseSendsNothing)
{
    m_Server.Answer("/log/", 200, "");
    auto logger = Make();
    logger->log("c", 0, "waiting");
    Drain();
    SetReachabilityFlags(ReachabilityFlagsFor(NotReachable));
    logger->onPaused();
    Drain();
    EXPECT_TRUE(m_Server.RequestsTo("/log/").empty());
    EXPECT_TRUE(std::filesystem::exists(logger->logFile()));
}
} // namespace
