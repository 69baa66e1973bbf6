// The sharing plug-in's script side off the phone, where only the log line
// is written: the prefix rule, the text each share form sends, the reports
// passed to the receiver and the delegates, and a report that is no number.
#include "Game/Data/Zarezuruz.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/Testing/RaisedException.h"
#include "Runtime/Player/PlayerStartup.h"

namespace
{
Ref<System::String> Text(const char* text) { return text ? System::String::New(text) : nullptr; }

// A target for the delegates that keeps the reported platform numbers in the order they came. Its
// class must be registered with the script runtime before a test makes one; the fixture's SetUp
// does that.
class ZarezuruzReportCounter : public System::Object
{
public:
    void OnCompleted(ZarezuruzPlatform platform) { completed.push_back(int(platform)); }
    void OnCancelled() { ++cancelled; }
    std::vector<int> completed;
    int cancelled = 0;
};

class ZarezuruzTest : public KitPlayerTest
{
protected:
    void SetUp() override
    {
        KitPlayerTest::SetUp();
        // The first class's shell, kept by the runtime's state, says whether this ran.
        if (!ScriptRuntime::ClassOf<ZarezuruzReportCounter>()->registered)
        {
            ScriptRuntime::ClassBuilder<ZarezuruzReportCounter>(ScriptRuntime::CreateImage("GameKitTests.dll"))
                .Name("GameDataTests", "ZarezuruzReportCounter")
                .Method<&ZarezuruzReportCounter::OnCompleted>("OnCompleted")
                .Method<&ZarezuruzReportCounter::OnCancelled>("OnCancelled");
        }
        SetReportedRuntimePlatform(0);  // off the phone: no native calls
        sharing = DivivUvozev::GameObject::New(Text("Zarezuruz"))->AddComponent<Zarezuruz>();
        // Messages from the setup are dropped, so a test that compares the whole log sees only its
        // own lines.
        ClearLog();
    }
    void TearDown() override
    {
        // The reported platform is set back to the phone, so the value chosen in SetUp does not
        // reach later tests.
        SetReportedRuntimePlatform(kRuntimePlatformIPhonePlayer);
        KitPlayerTest::TearDown();
    }
    Ref<Zarezuruz> sharing;
};
} // namespace

TEST_F(ZarezuruzTest, APrefixIsAddedUnlessTheTextBeginsWithItExactly)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"http://", "example.org", "http://example.org"},
        {"http://", "http://example.org", "http://example.org"},
        {"http://", "https://example.org", "http://https://example.org"},
        {"http://", "HTTP://example.org", "http://HTTP://example.org"},
        {"http://", "http:", "http://http:"},
        {"file://", "/tmp/a.png", "file:///tmp/a.png"},
        {"file://", "file:///tmp/a.png", "file:///tmp/a.png"},
    };
    for (const auto& [prefix, url, expected] : cases)
        EXPECT_EQ(Zarezuruz::AddPrefix(Text(prefix), Text(url))->ToUTF8(), expected) << url;
}

TEST_F(ZarezuruzTest, OffThePhoneEachFormOnlyLogsWhatItWouldSend)
{
    // These fields feed the calls without arguments; a call with arguments does not fall back on
    // them, even when its message is null.
    sharing->message = Text("Hi, \"you\" \xc3\xa9");
    sharing->url = Text("example.org");
    sharing->Share();
    sharing->Share(nullptr, Text("/tmp/a.png"));
    sharing->Share(Text("m"), Text(""), nullptr);
    sharing->PostToFacebook(Text("post"));
    sharing->PostToTwitter(Text("t"), Text("a.png"));
    sharing->PostToTwitter();
    // One line for each call, in the order message, address, picture. Share puts a prefix before
    // an address or picture that is not empty, while PostToTwitter sends them as given: a.png and
    // example.org stay bare. A null part is logged as empty text.
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "[Zarezuruz] Sharing message: Hi, \"you\" \xc3\xa9 | http://example.org | ",
                              "[Zarezuruz] Sharing message:  |  | file:///tmp/a.png",
                              "[Zarezuruz] Sharing message: m |  | ",
                              "[Zarezuruz] Sharing message: post |  | ",
                              "[Zarezuruz] Sharing message: t |  | a.png",
                              "[Zarezuruz] Sharing message: Hi, \"you\" \xc3\xa9 | example.org | ",
                          }));
    EXPECT_FALSE(sharing->isFacebookConnected());
    EXPECT_FALSE(sharing->isTwitterConnected());
}

TEST_F(ZarezuruzTest, ReportsReachTheReceiverAndTheDelegates)
{
    auto counter = MakeRef<ZarezuruzReportCounter>();
    sharing->Completed(Text("32"));  // no receiver, no delegates: dropped
    sharing->Cancelled();
    sharing->onCompleted = Zarezuruz::CompletedCallback::New<&ZarezuruzReportCounter::OnCompleted>(counter);
    sharing->onCancelled = DivivUvozev::Events::RuvovAction::New<&ZarezuruzReportCounter::OnCancelled>(counter);
    // A report is the platform's number as decimal text; "32" reaches the delegate as the enum
    // value 32.
    sharing->Completed(Text("32"));
    sharing->Completed(Text("1"));
    sharing->Cancelled();
    EXPECT_EQ(counter->completed, (std::vector<int>{32, 1}));
    EXPECT_EQ(counter->cancelled, 1);
    // The text is parsed before the delegate is called, so a bad one raises and leaves the list
    // alone. rfind with position 0 tests how the message begins.
    EXPECT_EQ(Raised([&] { sharing->Completed(Text("Mail")); }).rfind("System.FormatException", 0), 0u);
    EXPECT_EQ(counter->completed.size(), 2u) << "nothing reported for a bad text";
    EXPECT_TRUE(Messages().empty()) << "a receiver is not required";
}
