// The gate service through the remote configuration's stored copy: gates by
// number and level, the keys each gate carries, open state asked afresh,
// the popup rule, and configurations refused whole with one error line.
#include <algorithm>

#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Map/Map.h"
#include "Game/Map/Testing/MapTestServices.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace
{
using namespace BrenvikRuvov::Map;
using MapTesting::GateServiceFrom;
using System::String;

const char* const kOneGate = R"({"MapGates":{"g2":{"gate":2,"Level":11,"Keys":{"CreditsKey":{"RequiredCredits":60}}}}})";

class GateServiceTest : public KitPlayerTest
{
protected:
    void SetUp() override
    {
        KitPlayerTest::SetUp();
        Map::Instance()->set_LevelService(&levels);
    }
    void TearDown() override
    {
        Map::Instance()->set_LevelService(nullptr);
        Map::Instance()->set_GateService(nullptr);
        KitPlayerTest::TearDown();
    }
    std::vector<std::string> Errors(const std::string& prefix)
    {
        std::vector<std::string> found;
        for (const std::string& m : Messages())
            if (m.rfind(prefix, 0) == 0)
                found.push_back(m);
        return found;
    }
    static std::vector<std::string> KeyNames(IMapGate& gate)
    {
        std::vector<std::string> names;
        for (const auto& entry : *gate.KeyDictParam())
            names.push_back(entry.first->ToUTF8());
        return names;
    }
    void GivePass(bool pass)
    {
        Ref<PersistenceManager> pm = PersistenceManager::Instance();
        if (!pm->User.Get())
            pm->User = MakeRef<UserWrapper>();
        pm->User->set_GatePass(pass);
    }
    MapTesting::RecordLevels levels;
};

TEST_F(GateServiceTest, OneGateIsFoundByNumberAndLevelWithItsKeys)
{
    Ref<MapGateService> service = GateServiceFrom(kOneGate);
    IMapGate* gate = service->GetGate(2);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(service->GateForLevel(11), gate);
    EXPECT_EQ(gate->Gate(), 2);
    EXPECT_EQ(gate->Level(), 11);
    EXPECT_EQ(KeyNames(*gate), (std::vector<std::string>{"CreditsKey", "GatePassKey"}));
    EXPECT_EQ(service->GateForLevel(10), nullptr);
    EXPECT_EQ(service->GetGate(1), nullptr);
    EXPECT_TRUE(service->CanContinueToLevel(10));
    Ref<KeyDetails> credits = gate->GetKeyCommandDict(String::New("CreditsKey"));
    ASSERT_TRUE(credits.Get());
    EXPECT_TRUE(credits->ContainsKey(String::New("RequiredCredits")));
    EXPECT_EQ(gate->GetKeyCommandDict(String::New("Persistency")).Get(), nullptr);
    EXPECT_EQ(Errors("MapGate::GetKeyCommandDict Didn't find dictionary for key Persistency").size(), 1u);
}

TEST_F(GateServiceTest, GateOpensByCreditsOrGatePassWhicheverComesFirst)
{
    struct Case
    {
        std::initializer_list<int32_t> scores;
        bool pass;
        bool open;
    } cases[] = {
        {{4}, false, false},           // 35 credits
        {{1}, false, false},           // 10
        {{4, 3}, false, true},         // 65
        {{2, 2, 2}, false, true},      // 60 exactly
        {{2, 2, 1, 1}, false, true},   // 60 from mixed grades
        {{0, 5, 4}, false, false},     // 0 and 5 earn nothing: 35
        {{}, true, true},              // the gate pass alone
        {{4}, true, true},
    };
    Ref<MapGateService> service = GateServiceFrom(kOneGate);
    Map::Instance()->set_GateService(service.Get());
    for (const Case& c : cases)
    {
        levels.SetScores(c.scores);
        GivePass(c.pass);
        EXPECT_EQ(service->CanContinueToLevel(11), c.open) << "pass " << c.pass;
        EXPECT_EQ(service->GetGate(2)->IsOpen(), c.open);
    }
}

TEST_F(GateServiceTest, CreditsJustBelowTheRequirementKeepTheGateClosed)
{
    Ref<MapGateService> service =
        GateServiceFrom(R"({"MapGates":{"a":{"gate":2,"Level":11,"Keys":{"CreditsKey":{"RequiredCredits":59}}}}})");
    Map::Instance()->set_GateService(service.Get());
    levels.SetScores({4, 2});  // 55
    EXPECT_FALSE(service->CanContinueToLevel(11));
    levels.SetScores({4, 3});  // 65
    EXPECT_TRUE(service->CanContinueToLevel(11));
}

TEST_F(GateServiceTest, PopUpIsDueWhileClosedAndOnceAfterOpening)
{
    Ref<MapGateService> service = GateServiceFrom(kOneGate);
    Map::Instance()->set_GateService(service.Get());
    IMapGate* gate = nullptr;
    EXPECT_TRUE(service->ShouldOpenGatePopUpForLevel(11, gate));
    EXPECT_EQ(gate, service->GetGate(2));
    levels.SetScores({4, 4});
    EXPECT_TRUE(service->ShouldOpenGatePopUpForLevel(11, gate));  // open, popup not yet opened
    gate->OpenPopUp();
    EXPECT_TRUE(MapGate::_alreadyOpenedOpenPopUp);
    EXPECT_FALSE(service->ShouldOpenGatePopUpForLevel(11, gate));
    EXPECT_EQ(gate, service->GetGate(2));
    levels.SetScores({});
    EXPECT_TRUE(service->ShouldOpenGatePopUpForLevel(11, gate));  // closed gates always ask
    EXPECT_FALSE(service->ShouldOpenGatePopUpForLevel(12, gate));
    EXPECT_EQ(gate, nullptr);
}

TEST_F(GateServiceTest, PopUpOfAGateWithoutCommandIsOnlyAnErrorLine)
{
    Ref<MapGateService> service = GateServiceFrom(R"({"MapGates":{"a":{"gate":11,"Level":101,"Keys":{}}}})");
    ClearLog();
    service->GetGate(11)->OpenPopUp();
    EXPECT_EQ(Errors("No gate popUp for gate 11").size(), 1u);
    EXPECT_TRUE(Errors("Map/Gate1PopUpPrefab").empty());
}

TEST_F(GateServiceTest, AcceptedConfigurations)
{
    struct Case
    {
        const char* json;
        std::vector<std::pair<int32_t, int32_t>> gatesAndLevels;
    } cases[] = {
        {R"({"MapGates":{"a":{"gate":"3","Level":"21","Keys":{}}}})", {{3, 21}}},
        {R"({"MapGates":{"a":{"gate":2.0,"Level":11,"Other":[1],"Keys":{"8APlusGrades":{"required":8}}}}})",
         {{2, 11}}},
        {R"({"MapGates":{"a":{"Keys":{}}}})", {{0, 0}}},
        {R"({"MapGates":{"a":{"gate":2,"Level":11},"b":{"gate":3,"Level":21}}})", {{2, 11}, {3, 21}}},
        {R"({"Other":1})", {}},
        {R"({"MapGates":[1,2]})", {}},
        {R"(not json at all)", {}},
    };
    for (const Case& c : cases)
    {
        ClearLog();
        Ref<MapGateService> service = GateServiceFrom(c.json);
        std::vector<std::pair<int32_t, int32_t>> built;
        for (const auto& [number, gate] : service->Gates())
            built.emplace_back(number, gate->Level());
        EXPECT_EQ(built, c.gatesAndLevels) << c.json;
        EXPECT_TRUE(Errors("MapGateService: gate configuration refused").empty()) << c.json;
    }
}

TEST_F(GateServiceTest, ConfigurationsBreakingTheFormatAreRefusedWhole)
{
    struct Case
    {
        const char* json;
        const char* rule;
    } cases[] = {
        {R"({"MapGates":{"ok":{"gate":1,"Level":1},"a":5}})", "gate entry \"a\" is not an object"},
        {R"({"MapGates":{"a":{"gate":2,"Level":11,"Keys":[1]}}})", "\"Keys\" of gate entry \"a\" is not an object"},
        {R"({"MapGates":{"a":{"gate":2,"Level":11},"b":{"gate":2,"Level":21}}})", "gate number 2 is used twice"},
        {R"({"MapGates":{"a":{"gate":2,"Level":11},"b":{"gate":3,"Level":11}}})", "level 11 is guarded twice"},
        {R"({"MapGates":{"a":{"gate":2,"Level":11,"Keys":{"GatePassKey":{}}}}})",
         "gate entry \"a\" lists \"GatePassKey\""},
        {R"({"MapGates":{"a":{"gate":4294967296,"Level":11}}})",
         "\"gate\" of gate entry \"a\" is not a 32-bit whole number"},
        {R"({"MapGates":{"a":{"gate":"two","Level":11}}})", "\"gate\" of gate entry \"a\" is not a 32-bit whole number"},
        {R"({"MapGates":{"a":{"gate":true,"Level":11}}})", "\"gate\" of gate entry \"a\" is not a 32-bit whole number"},
        {R"({"MapGates":{"a":{"gate":2,"Level":null}}})", "\"Level\" of gate entry \"a\" is not a 32-bit whole number"},
        {R"({"MapGates":{"a":{"gate":2,"Level":11,"Keys":{"CreditsKey":null}}}})",
         "key \"CreditsKey\" of gate entry \"a\" has no parameter object"},
        {R"({"MapGates":{"a":{"gate":2,"Level":11,"Keys":{"CreditsKey":{"RequiredCredits":1e12}}}}})",
         "\"RequiredCredits\" of key \"CreditsKey\" of gate entry \"a\" is not a 32-bit whole number"},
    };
    for (const Case& c : cases)
    {
        ClearLog();
        Ref<MapGateService> service = GateServiceFrom(c.json);
        EXPECT_TRUE(service->Gates().empty()) << c.json;
        EXPECT_EQ(service->GateForLevel(11), nullptr) << c.json;
        EXPECT_EQ(Errors("MapGateService: gate configuration refused").size(), 1u) << c.json;
        EXPECT_EQ(Errors(std::string("MapGateService: gate configuration refused: ") + c.rule).size(), 1u) << c.json;
    }
}

TEST_F(GateServiceTest, RegisteringANameOrGateTwiceRaises)
{
    Ref<MapGateService> service = GateServiceFrom(kOneGate);  // registers the four keys and gates 1-10
    EXPECT_THROW(MapTesting::RegisterGateCommands(*service), ScriptRuntime::ScriptException);
    EXPECT_EQ(service->GetKeyCommand(String::New("8APlusGrades")), nullptr);
    EXPECT_NE(service->GetKeyCommand(String::New("CreditsKey")), nullptr);
}

TEST_F(GateServiceTest, WithoutAddressSettingsNothingIsDownloaded)
{
    Ref<MapGateService> service = GateServiceFrom(kOneGate);
    EXPECT_EQ(service->RemoteConfig()->_remoteConfigUrl->Count(), 1);
    EXPECT_EQ((*service->RemoteConfig()->_remoteConfigUrl)[0]->ToUTF8(), "");
    EXPECT_EQ(Errors("MapGateService: \"s3CloudFrontDomain\" or \"bundleIdentifier\" is not set").size(), 1u);
}
} // namespace
