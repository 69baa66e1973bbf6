// The map's packaged gate configuration as the application ships it: gates
// 1 to 9 guard levels 11, 21, ... 91, each with a credits key, and every
// gate also opens with the gate pass.
#include <fstream>
#include <sstream>

#include "Game/Kit/Testing/KitResources.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Map/MapGateService.h"
#include "Game/Map/Testing/MapTestServices.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "ScriptAPI/Core/Casts.h"
#include "Sdk/Scripts/PropertyListReader.h"

namespace
{
using namespace BrenvikRuvov::Map;

class ShippedMapContentTest : public KitPlayerTest
{
protected:
    // The project's own map default and store document, as text resources.
    bool WriteBundle(const std::string& folder) override
    {
        return BuildTextResourceBundle(m_Content.Path(), folder,
                                       {{"map/default/config", ContentText("Configuration/map/config.json")},
                                        {"ios/config.json", ContentText("Configuration/ios/config.json")}});
    }
    static std::string ContentText(const std::string& path)
    {
        std::stringstream text;
        text << std::ifstream(std::string(RUVOV_CONTENT_DIR) + "/" + path, std::ios::binary).rdbuf();
        return text.str();
    }
    TempFolder m_Content;
};

TEST_F(ShippedMapContentTest, PackagedGatesGuardEveryTenthLevelWithCredits)
{
    ClearLog();
    // The stored copy seeded from the package, without starting its download.
    Ref<ZQURemoteConfigAsFile> config = MapGateService::CreateAndLoadRemoteConfig();
    auto service = MakeRef<MapGateService>();
    MapTesting::RegisterGateCommands(*service);
    ASSERT_TRUE(service->BuildGates(config->GetDict(System::String::New("MapGates"))));
    ASSERT_EQ(service->Gates().size(), 9u);
    int32_t lastRequirement = 0;
    for (int32_t gate = 1; gate <= 9; ++gate)
    {
        IMapGate* found = service->GateForLevel(10 * gate + 1);
        ASSERT_NE(found, nullptr) << gate;
        EXPECT_EQ(found->Gate(), gate);
        Ref<KeyDetails> credits = found->GetKeyCommandDict(System::String::New("CreditsKey"));
        ASSERT_TRUE(credits.Get()) << gate;
        Ref<System::Object> required;
        ASSERT_TRUE(credits->TryGetValue(System::String::New("RequiredCredits"), required));
        const int32_t requirement = int32_t(*ScriptRuntime::Unbox<int64_t>(required.Get()));
        EXPECT_GT(requirement, lastRequirement) << gate;
        EXPECT_LE(requirement, 35 * 10 * gate) << "reachable with A+ on every level before it";
        lastRequirement = requirement;
    }
    // The packaged settings name the download address.
    EXPECT_EQ((*config->_remoteConfigUrl)[0]->ToUTF8(),
              "http://config.classroom.invalid/com.brenvik.classroom/map/config.json.txt");
    for (const std::string& message : Messages())
        EXPECT_EQ(message.find("gate configuration refused"), std::string::npos) << message;
}
} // namespace

namespace
{
// The packaged level data's upgrade table: each power-up's time in a level
// rises with its upgrade level, as its store text says, so an upgrade bought
// in the store lasts longer in the next level.
TEST_F(ShippedMapContentTest, EveryUpgradeLevelOfTheStoreGivesItsPowerUpALongerDuration)
{
    using Brenvik::Plugins::ZOLT::PropertyListReader;
    using Dictionary = Brenvik::Plugins::ZOLT::PropertyListDictionary;
    Ref<Dictionary> data = DivivUvozev::As<Dictionary>(
        PropertyListReader::Parse(ContentText("StreamingAssets/Info.plist")));
    ASSERT_TRUE(data.Get());
    Ref<Dictionary> store = data;
    for (const char* key : {"Defaults", "Global", "PowerUpManagement", "powerUpStore"})
    {
        Ref<System::Object> next;
        ASSERT_TRUE(store->TryGetValue(System::String::New(key), next)) << key;
        store = DivivUvozev::As<Dictionary>(next);
        ASSERT_TRUE(store.Get()) << key;
    }
    for (const char* kind : {"teleport", "time", "ghost", "abduction", "candy"})
    {
        Ref<System::Object> entry;
        ASSERT_TRUE(store->TryGetValue(System::String::New(kind), entry)) << kind;
        Ref<Dictionary> levels = DivivUvozev::As<Dictionary>(entry);
        ASSERT_TRUE(levels.Get()) << kind;
        double last = 0;
        for (int level = 1; level <= 5; ++level)
        {
            Ref<System::Object> duration;
            ASSERT_TRUE(levels->TryGetValue(System::String::New("duration" + std::to_string(level)), duration))
                << kind << " " << level;
            const double* seconds = ScriptRuntime::Unbox<double>(duration.Get());
            ASSERT_NE(seconds, nullptr) << kind << " " << level << ": seconds as a real";
            EXPECT_GT(*seconds, last) << kind << " " << level;
            last = *seconds;
        }
    }
}
} // namespace
