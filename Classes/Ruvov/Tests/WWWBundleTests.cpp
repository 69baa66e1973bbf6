// A bundle served by the loopback test server, downloaded through the script
// class WWW over the shell's connection and loaded through assetBundle by the
// player's bundle services: its file is opened by the persistent manager.
#include "Classes/Ruvov/Testing/InstallWWWConnection.h"
#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"
#include "Classes/Ruvov/Testing/PumpUntil.h"
#include "Classes/Ruvov/WWWConnection.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/PersistentManager/PersistentManager.h"
#include "Runtime/Player/PlayerAssetBundleServices.h"
#include "Runtime/Player/Testing/TestAssetBundle.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/WebStream/WebStream.h"
#include "ScriptAPI/AssetBundles/AssetBundle.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/WWW.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
namespace S = DivivUvozev;
using BundleResponse = LoopbackHTTPServer::Response;
// Serves a test bundle from the loopback server, downloads it with the script class WWW and
// follows it through assetBundle, Load and Unload. Get queues the response and starts the
// download, and Finish pumps until it is done; only then do the tests ask for the bundle. This
// constant names the file inside the bundle, by which the persistent manager is asked whether the
// file is loaded and which instance IDs its objects have.
constexpr const char* kHeroFile = "CAB-hero";

class WWWBundleTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The static's initializer runs once per process, even when gtest repeats the suite and
        // calls this function again.
        static bool started = [] {
            SetInternalCallRegistration(&RegisterAllInternalCalls);
            InitializeScriptingRuntime();
            S::RegisterEngineImage();
            S::RegisterAssetBundleClasses();
            auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            manager->GetAssemblyNames() = {"DivivUvozev.dll"};
            manager->AwakeFromLoad(kDefaultAwakeFromLoad);
            InitPathNamePersistentManager();
            return true;
        }();
        (void)started;
    }

    void SetUp() override
    {
        InstallWWWConnection();
        SetWWWDelegateClassName("RuvovWWWConnectionDelegate");
        SetWWWRequestProviderClassName("RuvovWWWRequestDefaultProvider");
        // Undone by TearDown, so the services are installed only while a test runs.
        InstallPlayerAssetBundleServices();
    }

    void TearDown() override { UninstallPlayerAssetBundleServices(); }

    static std::string BundleBytes()
    {
        const std::vector<std::uint8_t> container = WriteTestAssetBundle();
        // Built from iterators because the container is binary: a zero byte does not end the
        // string.
        return std::string(container.begin(), container.end());
    }

    static bool IsHeroFileLoaded() { return GetPersistentManager()->IsFileLoaded(kHeroFile); }

    // The frame updates the web streams while the connection is pumped.
    static bool Finish(S::WWW& www)
    {
        return PumpUntil([&] {
            UpdateAllWebStreams();
            return www.isDone();
        });
    }

    Ref<S::WWW> Get(const std::string& body)
    {
        BundleResponse response;
        response.body = body;
        // Set before the WWW is created, so the request cannot reach the server ahead of its
        // answer.
        server.Respond(response);
        return S::WWW::New(System::String::New(server.URL("/hero.ruvov3d")).Get());
    }

    // A fixture member, so it outlives the downloads that are local to a test body.
    LoopbackHTTPServer server;
};

TEST_F(WWWBundleTest, ADownloadedBundleLoadsItsAssetByNameOnce)
{
    Ref<S::WWW> www = Get(BundleBytes());
    ASSERT_TRUE(Finish(*www));
    EXPECT_EQ(www->error(), nullptr);
    Ref<S::AssetBundle> bundle = www->assetBundle();
    ASSERT_NE(bundle, nullptr);
    // Kept as a number, because it is looked up again after Unload, when the bundle object is
    // gone.
    const int bundleID = bundle->GetInstanceID();
    EXPECT_EQ(bundleID, GetPersistentManager()->GetInstanceIDFromPathAndFileID(kHeroFile, 1));
    // Asking again returns the same bundle object instead of loading the file a second time.
    EXPECT_EQ(www->assetBundle(), bundle);
    EXPECT_TRUE(IsHeroFileLoaded());
    Ref<S::Object> hero = bundle->Load(System::String::New("hero").Get(), S::TypeOf<S::GameObject>().Get());
    ASSERT_NE(hero, nullptr);
    // In this file, file ID 1 is the bundle itself and 2 is the hero object.
    EXPECT_EQ(hero->GetInstanceID(), GetPersistentManager()->GetInstanceIDFromPathAndFileID(kHeroFile, 2));
    EXPECT_EQ(hero->name()->ToUTF8(), "Hero");
    // With false, the bundle object goes and its file is closed, but the hero loaded from it stays
    // alive, as the three checks below show.
    bundle->Unload(false);
    EXPECT_EQ(Object::IDToPointer(bundleID), nullptr);
    EXPECT_FALSE(IsHeroFileLoaded());
    EXPECT_NE(Object::IDToPointer(hero->GetInstanceID()), nullptr);
}

TEST_F(WWWBundleTest, AFailedOrForeignDownloadGivesNoBundle)
{
    {
        // Captures what is logged when plain text is taken for a bundle; the block ends the
        // capture before the 404 case.
        LogCapture log;
        Ref<S::WWW> text = Get("plain text");
        ASSERT_TRUE(Finish(*text));
        EXPECT_EQ(text->assetBundle(), nullptr);
    }
    BundleResponse missing;
    missing.status = 404;
    missing.reason = "Not Found";
    missing.body = "missing";
    server.Respond(missing);
    Ref<S::WWW> failed = S::WWW::New(System::String::New(server.URL("/missing")).Get());
    ASSERT_TRUE(Finish(*failed));
    // Unlike the plain text case, where only the missing bundle is checked, a 404 must also set
    // error.
    EXPECT_NE(failed->error(), nullptr);
    EXPECT_EQ(failed->assetBundle(), nullptr);
    EXPECT_FALSE(IsHeroFileLoaded());
}
} // namespace
