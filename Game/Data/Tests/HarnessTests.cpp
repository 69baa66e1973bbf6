// The event hub's actions and RaiseAction forms, the server test harness
// behaviour and reporter, and the client's token-by-token JSON log.
#include "Game/Data/ConnectionManagerTest.h"
#include "Game/Data/EventManager.h"
#include "Game/Data/TestResultReporter.h"
#include "Game/Data/Testing/ConnectionTest.h"
#include "Game/Kit/Testing/KitDownloads.h"
#include "ScriptAPI/Core/GameObject.h"

namespace
{
using System::String;

class HarnessTest : public ConnectionTest
{
};
} // namespace

TEST_F(HarnessTest, ActionsRaiseTheirSubscribersInOrderAndNothingWithoutAny)
{
    EventManager::skipSlidesIntro.Invoke();
    EventManager::backButtonPressed.Invoke();
    EventManager::removeNewDanceSequence.Invoke();
    Ref<DataTests::ReplyRecorder> other = MakeRef<DataTests::ReplyRecorder>();
    EventManager::removeNewDanceSequence += recorder->OnDone();
    EventManager::removeNewDanceSequence += other->OnDone();
    EventManager::removeNewDanceSequence.Invoke();
    EventManager::removeNewDanceSequence -= recorder->OnDone();
    EventManager::removeNewDanceSequence.Invoke();
    EXPECT_EQ(recorder->done, 1);
    EXPECT_EQ(other->done, 2);

    EventManager::RaiseAction(Ref<EventManager::Action>());
    EventManager::RaiseAction(recorder->OnDone());
    EventManager::RaiseAction<Ref<String>>(nullptr, String::New("lost"));
    EventManager::RaiseAction<Ref<String>>(recorder->OnText(), String::Empty());
    EventManager::RaiseAction<Ref<String>>(recorder->OnText(), String::New("x"));
    EXPECT_EQ(recorder->done, 2);
    EXPECT_EQ(recorder->texts, (std::vector<std::string>{"", "x"}));
}

TEST_F(HarnessTest, TheHarnessLogsTheDefaultUserAndRunsTheProbeWhenEnabled)
{
    cm->_probeAddress = String::New(server.Address("showPromo"));
    Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::New();
    Ref<ConnectionManagerTest> harness = holder->AddComponent<ConnectionManagerTest>();
    ASSERT_TRUE(StepUntil(m_Player, [&] { return LinesStartingWith("True") == 1; }));
    EXPECT_EQ(harness->cm.Get(), cm.Get());
    EXPECT_EQ(LinesStartingWith("{\"ServerUpdateDate\":"), 2u);  // the mapper's and UserToJson's
    EXPECT_EQ(LinesStartingWith("=== UserToJson3 "), 1u);
    EXPECT_EQ(server.RequestsTo("showPromo").size(), 1u);

    harness->SetDusklarkToken(String::New(R"({"t":12345,"u":"v"})"));
    EXPECT_EQ(cm->_accessToken->ToUTF8(), "12345");
    EXPECT_EQ(LinesStartingWith("Conn:---: => google token set to ********"), 1u);
    harness->SetDusklarkToken(String::New(R"({"token":"AbcSecret"})"));
    EXPECT_EQ(cm->_accessToken->ToUTF8(), "AbcSecret");
    EXPECT_EQ(LinesHolding({"AbcSecret", "12345"}), std::vector<std::string>{});
}

TEST_F(HarnessTest, AReporterLogsItsAnswerAndStartsTheNextTestWhenGiven)
{
    MakeRef<TestResultReporter>(String::New("alone"), nullptr)->Callback(String::New("ok"));
    EXPECT_EQ(Messages(), std::vector<std::string>{"|| Test::alone || has completed with response: ok"});
    ClearLog();
    Ref<TestResultReporter> chained = MakeRef<TestResultReporter>(String::New("first"), recorder->OnDone());
    chained->Callback(String::New(R"({"Token":"Zz9"})"));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"|| Test::first || has completed with response: {\"Token\":\"********\"}",
                                                     "|| Starting next test ||"}));
    EXPECT_EQ(recorder->done, 1);
    EXPECT_FALSE(chained->passed);
}

TEST_F(HarnessTest, PrintJsonLogsOneLinePerToken)
{
    ConnectionManager::PrintJson(String::New(R"({"a":[1,"x",true,null,2.5,5000000000]})"));
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "ObjectStart,,", "PropertyName,a,System.String", "ArrayStart,,", "Int,1,System.Int32",
                              "String,x,System.String", "Boolean,True,System.Boolean", "Null,,",
                              "Double,2.5,System.Double", "Long,5000000000,System.Int64", "ArrayEnd,,", "ObjectEnd,,"}));
}
