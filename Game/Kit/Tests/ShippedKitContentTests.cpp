// The kit's resources as the application ships them: a bundle built from the
// project's content carries the store documents, the store file, the map's
// packaged default and an overlay prefab the box can use.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Game/Data/ConnectionManager.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Kit/ZQULocalConfig.h"
#include "Game/Kit/ZQUOverLayMsg.h"
#include "Game/Kit/ZQURemoteConfigAsFile.h"
#include "Runtime/Player/PlayerStartup.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Components.h"

namespace
{
using System::String;

// Builds a bundle from the project's real content folder, boots the player on it and reads the
// kit's resources through the classes that use them in the game. A failure here therefore points
// at the content or its packing as much as at the code. The tests reach each class through its
// Instance or Create call and then check the values or parts it loaded.
class ShippedKitContentTest : public KitPlayerTest
{
protected:
    bool WriteBundle(const std::string& folder) override
    {
        std::string output;
        const bool built = BuildKitBundle(RUVOV_CONTENT_DIR, folder, output);
        EXPECT_TRUE(built) << output;
        return built;
    }
};
} // namespace

TEST_F(ShippedKitContentTest, StoreDocumentsAndTheMapDefaultAreReadable)
{
    for (const auto& [platform, store] : {std::pair{8, "appstore"}, {11, "google"}})
    {
        // The configuration is held in statics, so without this the second round would answer from
        // the first platform's document. The platform must also be set before Instance reads it.
        ZQULocalConfig::ResetStatics();
        SetReportedRuntimePlatform(platform);
        Ref<ZQULocalConfig> config = ZQULocalConfig::Instance();
        // The defaults passed here and below differ from the expected values, so a missing key
        // fails the test instead of passing by its default.
        EXPECT_EQ(config->GetValue(String::New("store"), String::New(""))->ToUTF8(), store);
        EXPECT_EQ(config->GetValue(String::New("bundleIdentifier"), String::New(""))->ToUTF8(), "com.brenvik.classroom");
        EXPECT_TRUE(config->GetValue(String::New("s3CloudFrontEnabled"), false));
        EXPECT_FALSE(ZQULocalConfig::isAmazon);
    }
    Ref<ZQURemoteConfigAsFile> map =
        ZQURemoteConfigAsFile::Create(String::New("http://127.0.0.1:1/map/config.json.txt"), String::New("map"));
    // No frame is stepped after Create, so the file must already be in place when Create returns.
    EXPECT_TRUE(std::filesystem::exists(DivivUvozev::Application::persistentDataPath()->ToUTF8() +
                                        "/config/map/0/config.json.txt"));
    EXPECT_TRUE(map->HasKey(String::New("s3CloudFrontEnabled")));
}

TEST_F(ShippedKitContentTest, TheOverlayPrefabHasEveryPartTheBoxNeeds)
{
    // Leaves only the messages of the box's creation, which the loop searches for a logged
    // exception.
    ClearLog();
    Ref<ZQUOverLayMsg> box = ZQUOverLayMsg::Instance();
    for (const std::string& message : Messages())
        EXPECT_EQ(message.find("Exception"), std::string::npos) << message;
    ASSERT_NE(box->_loadingAnim, nullptr);
    // Stops the test on null, since the text object is dereferenced further down.
    ASSERT_NE(box->_msgTxt, nullptr);
    box->Show(String::New("Hello"), true, false);
    StepFrames(1);
    EXPECT_TRUE(box->view->activeSelf());
    EXPECT_TRUE(box->view->renderer()->enabled());
    EXPECT_EQ(box->_msgTxt->text()->ToUTF8(), "Hello");
}

TEST_F(ShippedKitContentTest, TheGameServerClientTakesItsAddressesFromTheStoreDocument)
{
    Ref<ConnectionManager> client = ConnectionManager::Instance();
    // Both addresses, including their closing slash, must be set by the time Instance returns.
    EXPECT_EQ(client->_serverDomain->ToUTF8(), "http://game.classroom.invalid/");
    EXPECT_EQ(client->_probeAddress->ToUTF8(), "http://probe.classroom.invalid/");
}
