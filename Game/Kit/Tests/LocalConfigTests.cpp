// The packaged configuration: the document chosen by platform and store
// file, the typed reads with their defaults and logs, and the resource
// helpers' name fallback, on bundles made by the builder program.
#include <algorithm>
#include <map>

#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Kit/Testing/KitResources.h"
#include "Game/Kit/ZQULocalConfig.h"
#include "Game/Kit/ZQUResourcesUtils.h"
#include "Runtime/Player/PlayerStartup.h"

namespace
{
using System::String;

constexpr int kAndroid = 11, kWindowsWebPlayer = 5, kOSXEditor = 0;

// Each document's "doc" value is the name of its own folder, so a test that reads "doc" knows
// which file was chosen and can rebuild its path.
std::map<std::string, std::string> StoreDocuments()
{
    return {{"ios/config.json", R"({"doc":"ios"})"},
            {"google/config.json", R"({"doc":"google"})"},
            {"amazon/config.json", R"({"doc":"amazon"})"}};
}

// Turns a null text into "(null)", which keeps a null answer apart from the defaults "(none)" and
// "dflt" that the reads pass in.
std::string DocText(const Ref<String>& text) { return text.Get() ? text->ToUTF8() : "(null)"; }

struct StoreCase
{
    int platform;
    const char* storeFile;  // null: no store file in the bundle
    const char* document;   // the "doc" read, "(none)" when no document was chosen
    bool amazon;
    bool storeError;
};

// The bundle's contents depend on the test parameter, so each store case gets a bundle of its own
// instead of sharing one.
class LocalConfigChoiceTest : public KitPlayerTest, public testing::WithParamInterface<StoreCase>
{
protected:
    bool WriteBundle(const std::string& folder) override
    {
        std::map<std::string, std::string> texts = StoreDocuments();
        // A null storeFile leaves the file out of the bundle altogether. That is a different case
        // from a file that is present but lacks the key, though on Android both end in the google
        // document with the error logged.
        if (GetParam().storeFile)
            texts["lastappliedstore.json"] = GetParam().storeFile;
        return BuildTextResourceBundle(m_Content.Path(), folder, texts);
    }
    TempFolder m_Content;
};

// Compares whole lines, not parts of them. This matters when no document is chosen: "Local config
// file:" then matches only a line with nothing after the colon.
bool Logged(const std::vector<std::string>& messages, const std::string& line)
{
    return std::find(messages.begin(), messages.end(), line) != messages.end();
}
} // namespace

TEST_P(LocalConfigChoiceTest, ThePlatformAndStoreFileChooseTheDocument)
{
    const StoreCase& c = GetParam();
    // The platform has to be reported before the first Instance() call, because the document is
    // chosen once and a later change would not reach it.
    SetReportedRuntimePlatform(c.platform);
    Ref<ZQULocalConfig> config = ZQULocalConfig::Instance();
    EXPECT_EQ(DocText(config->GetValue(String::New("doc"), String::New("(none)"))), c.document);
    EXPECT_EQ(ZQULocalConfig::isAmazon, c.amazon);
    // An equality and not just a search: the cases without a store error also prove that this line
    // stays out of the log.
    EXPECT_EQ(Logged(Messages(), "No Applied key lastappliedstore using google store !!!"), c.storeError);
    // For "amazon" this gives "amazon/config.json". For "(none)" the path is empty, and both log
    // lines below are still expected, ending at their colon.
    const std::string path = c.document == std::string("(none)") ? "" : std::string(c.document) + "/config.json";
    EXPECT_TRUE(Logged(Messages(), "ZQULocalConfig._configFilePath:" + path));
    EXPECT_TRUE(Logged(Messages(), "Local config file:" + path));
    EXPECT_EQ(ZQULocalConfig::Instance().Get(), config.Get());  // chosen once
}

// Platform 8 and the OSX editor read the ios document whatever the store file says. On Android the
// exact text "google" or a JSON null picks google, and other text picks amazon, even "Google" with
// a capital. A missing key, a document that is no object or a missing file falls back to google
// and logs the error. The web player gets no document, so the read answers its default.
INSTANTIATE_TEST_SUITE_P(
    Stores, LocalConfigChoiceTest,
    testing::Values(StoreCase{8, R"({"lastappliedstore":"amazon"})", "ios", false, false},
                    StoreCase{kOSXEditor, nullptr, "ios", false, false},
                    StoreCase{kAndroid, R"({"lastappliedstore":"google"})", "google", false, false},
                    StoreCase{kAndroid, R"({"lastappliedstore":"Google"})", "amazon", true, false},
                    StoreCase{kAndroid, R"({"lastappliedstore":"samsung"})", "amazon", true, false},
                    StoreCase{kAndroid, R"({"lastappliedstore":null})", "google", false, false},
                    StoreCase{kAndroid, R"({"store":"amazon"})", "google", false, true},
                    StoreCase{kAndroid, R"(["amazon"])", "google", false, true},
                    StoreCase{kAndroid, nullptr, "google", false, true},
                    StoreCase{kWindowsWebPlayer, R"({"lastappliedstore":"amazon"})", "(none)", false, false}));

namespace
{
class LocalConfigReadTest : public KitPlayerTest
{
protected:
    bool WriteBundle(const std::string& folder) override
    {
        // The ios document has twelve keys, a number the last test counts on. "true" and "True"
        // differ only in case and must stay two entries. The second document is named plain
        // "config" and holds an array, so it serves both the bare-name fallback and the check that
        // an array is no dictionary.
        return BuildTextResourceBundle(m_Content.Path(), folder,
                                       {{"ios/config.json", R"({"text":"hello","yes":"yes","true":"true",
                                          "True":"True","digit":"1","seven":7,"half":2.5,"wide":9999999999,
                                          "flag":true,"nothing":null,"list":[1],"empty":""})"},
                                        {"config", R"(["bare"])"}});
    }
    TempFolder m_Content;
};

struct ReadCase
{
    const char* key;
    // A plain function pointer lets one table drive every overload of GetValue; each reader turns
    // its result into text so that the rows compare alike.
    std::string (*read)(ZQULocalConfig&, const char* key);
    const char* expected;
    bool logged;  // a conversion failure is logged
};

std::string ReadText(ZQULocalConfig& c, const char* key) { return DocText(c.GetValue(String::New(key), String::New("dflt"))); }
// The cast makes the default an int32_t, which selects the 32-bit read; 9999999999 does not fit
// there and comes back as -1.
std::string ReadInt(ZQULocalConfig& c, const char* key) { return std::to_string(c.GetValue(String::New(key), int32_t(-1))); }
std::string ReadFloat(ZQULocalConfig& c, const char* key)
{
    // std::to_string prints six decimals, so 2.5 is expected as "2.500000" and the default as
    // "-1.000000".
    return std::to_string(c.GetValue(String::New(key), -1.0f));
}
// Reading with both defaults separates a converted false from a default. "True" read with default
// true gives false, so it was converted; "flag" gives back whichever default was passed, so it was
// not.
std::string ReadTrue(ZQULocalConfig& c, const char* key) { return c.GetValue(String::New(key), true) ? "true" : "false"; }
std::string ReadFalse(ZQULocalConfig& c, const char* key) { return c.GetValue(String::New(key), false) ? "true" : "false"; }
} // namespace

TEST_F(LocalConfigReadTest, TypedReadsConvertOrLogAndAnswerTheDefault)
{
    Ref<ZQULocalConfig> config = ZQULocalConfig::Instance();
    const ReadCase cases[] = {
        {"text", ReadText, "hello", false},
        {"missing", ReadText, "dflt", false},
        {"nothing", ReadText, "(null)", false},
        {"seven", ReadText, "dflt", true},  // a number is no text
        {"list", ReadText, "dflt", true},
        {"seven", ReadInt, "7", false},
        {"digit", ReadInt, "1", false},
        {"wide", ReadInt, "-1", true},  // beyond 32 bits
        {"half", ReadInt, "-1", true},
        {"text", ReadInt, "-1", true},
        {"missing", ReadInt, "-1", false},
        {"half", ReadFloat, "2.500000", false},
        {"seven", ReadFloat, "7.000000", false},
        {"flag", ReadFloat, "-1.000000", true},
        {"yes", ReadFalse, "true", false},
        {"true", ReadFalse, "true", false},
        {"True", ReadTrue, "false", false},  // any other text is false
        {"digit", ReadTrue, "false", false},
        {"text", ReadTrue, "false", false},
        {"nothing", ReadTrue, "false", false},  // a JSON null reads as null text: false
        {"flag", ReadFalse, "false", true},     // the literal true: the default
        {"flag", ReadTrue, "true", true},
        {"missing", ReadTrue, "true", false},
        {"missing", ReadFalse, "false", false},
        {"seven", ReadTrue, "false", true},  // not text, then 7 is not 1
        {"empty", ReadTrue, "true", true},  // the empty text is no number: logged, the default
    };
    for (const ReadCase& c : cases)
    {
        // Without this a failure logged by one row would still be in the log for the next and
        // break its check for silence.
        ClearLog();
        EXPECT_EQ(c.read(*config, c.key), c.expected) << c.key;
        // Rows with logged false fail on any message at all. The first message is added to the
        // output only when there is one, since indexing an empty list would be undefined.
        EXPECT_EQ(!Messages().empty(), c.logged) << c.key << (Messages().empty() ? "" : ": " + Messages()[0]);
    }
}

TEST_F(LocalConfigReadTest, ResourceTextsFallBackToTheBareNameAndOnlyObjectsAreDictionaries)
{
    using BrenvikRuvov::ZQUResourcesUtils;
    // The comparison below covers the whole log, so messages from the player's start have to go
    // first.
    ClearLog();
    EXPECT_EQ(ZQUResourcesUtils::OpenTextFile(String::New("missing/thing.txt")).Get(), nullptr);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Loading resource text file  missing/thing.txt",
                                                     "Loading resource text file  "}));
    // "elsewhere/config.json" is not there; its bare name "config" is.
    Ref<System::IO::StringReader> reader = ZQUResourcesUtils::OpenTextFile(String::New("elsewhere/config.json"));
    // Stops the test here on null, because the next line dereferences the reader.
    ASSERT_NE(reader.Get(), nullptr);
    EXPECT_EQ(reader->ReadToEnd()->ToUTF8(), "[\"bare\"]");
    // The same fallback finds the bare "config", but its content is an array, so the answer is
    // null although the text was found.
    EXPECT_EQ(ZQUResourcesUtils::GetDictionaryFromJsonFile(String::New("elsewhere/config.json")).Get(), nullptr);
    Ref<Brenvik::Plugins::ZOLT::JsonObject> dict =
        ZQUResourcesUtils::GetDictionaryFromJsonFile(String::New("ios/config.json"));
    ASSERT_NE(dict.Get(), nullptr);
    // Twelve entries means that the null value, the empty text and the two keys differing only in
    // case were all kept.
    EXPECT_EQ(dict->Count(), 12);
}
