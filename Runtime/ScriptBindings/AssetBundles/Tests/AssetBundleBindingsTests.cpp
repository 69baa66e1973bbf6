// The bundle natives through their script classes, with downloads over a
// stand-in connection that the test finishes by hand.
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Mono/MonoManager.h"
#include "ScriptAPI/Core/GameObject.h"
#include "Runtime/WebStream/WebStream.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/TypeObject.h"
#include "Runtime/ScriptBindings/AssetBundles/AssetBundleBindings.h"
#include "Runtime/ScriptBindings/AssetBundles/AssetBundleCreateOperation.h"
#include "Runtime/ScriptBindings/AssetBundles/Testing/BundleTestServices.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/WWW/WWW.h"
#include "Runtime/WWW/WWWConnectionCallbacks.h"
#include "Runtime/WWW/WWWConnectionFunctions.h"
#include "ScriptAPI/AssetBundles/AssetBundle.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/WWW.h"
#include "ScriptAPI/Core/YieldInstructions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace S = DivivUvozev;

// One download as the fake network sees it. The data member holds the whole body received so far,
// not the latest piece, because the WWW code reads it back through dataBytes and dataLength.
struct BundleFakeConnection
{
    void* udata = nullptr;
    std::string url;
    std::string data;
};

// In order of creation, so back() is the download started last. The pointers are not owned:
// release deletes a connection without removing its entry, so older entries may dangle and should
// not be followed.
std::vector<BundleFakeConnection*> gBundleConnections;

BundleFakeConnection& BundleConnectionOf(void* connection) { return *static_cast<BundleFakeConnection*>(connection); }

WWWConnectionFunctions BundleFakeFunctions()
{
    WWWConnectionFunctions functions;
    functions.beginGet = [](void* udata, const WWW::Headers&, const char* url) -> void* {
        auto* connection = new BundleFakeConnection{udata, url, {}};
        gBundleConnections.push_back(connection);
        return connection;
    };
    // Goes through the installed functions, so a post is recorded like a get; its body is dropped.
    functions.beginPost = [](void* udata, const WWW::Headers& headers, const char* url, const void*, int) {
        return GetWWWConnectionFunctions().beginGet(udata, headers, url);
    };
    functions.release = [](void* connection) { delete &BundleConnectionOf(connection); };
    functions.dataBytes = [](void* connection) {
        const std::string& data = BundleConnectionOf(connection).data;
        // An empty body is reported as null, not as a pointer to an empty string's terminator.
        return data.empty() ? nullptr : reinterpret_cast<const uint8_t*>(data.data());
    };
    functions.dataLength = [](void* connection) { return static_cast<int>(BundleConnectionOf(connection).data.size()); };
    // The pointer belongs to the connection's string and is valid until release.
    functions.urlString = [](void* connection) { return BundleConnectionOf(connection).url.c_str(); };
    functions.requestAbort = [](void*) {};
    return functions;
}

// The message of the null-reference error the call raises; "no exception" for none.
template <class F>
std::string BundleNullReferenceMessage(F&& call)
{
    // Any ScriptException is caught and its message alone is returned. An empty result therefore
    // means that an error was raised with an empty or null message, which the tests must tell
    // apart from "no exception".
    try
    {
        call();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        const Ref<System::String>& message = e.GetException()->Message();
        return message ? message->ToUTF8() : std::string();
    }
    return "no exception";
}

class AssetBundleBindingsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The derived fixture inherits this function, so it runs once for each of the two suites.
        // The static local makes the set-up happen a single time in the process.
        static bool registered = [] {
            // Order matters: the natives are queued and the registration function is set before
            // the runtime starts, and the script classes are registered after it.
            InstallAssetBundleBindings();
            SetInternalCallRegistration(&RegisterAllInternalCalls);
            InitializeScriptingRuntime();
            S::RegisterEngineImage();
            S::RegisterAssetBundleClasses();
            auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            // The assembly list is filled in before AwakeFromLoad, so the manager wakes with it in
            // place.
            manager->GetAssemblyNames() = {"DivivUvozev.dll"};
            manager->AwakeFromLoad(kDefaultAwakeFromLoad);
            return true;
        }();
        (void)registered;
    }

    void SetUp() override
    {
        // Entries left by an earlier test may point to released connections, so each test starts
        // with an empty list.
        gBundleConnections.clear();
        SetWWWConnectionFunctions(BundleFakeFunctions());
    }
    void TearDown() override { SetWWWConnectionFunctions(WWWConnectionFunctions()); }

    // A script download whose connection answered with the body in two
    // pieces and finished; the stream of a packed body is updated as the
    // frame would, until it is ready.
    static Ref<S::WWW> Downloaded(const std::string& body)
    {
        Ref<S::WWW> www = S::WWW::New(System::String::New("http://127.0.0.1/hero.ruvov3d").Get());
        // Read straight after New, which has already begun the request and so pushed its
        // connection.
        BundleFakeConnection& connection = *gBundleConnections.back();
        const unsigned size = static_cast<unsigned>(body.size());
        RuvovWWWOnResponse(connection.udata, 200, size, "");
        // The counts passed to OnData are running totals, not piece sizes. For the 29-byte text
        // body the first call reports 14 of 29 and the second 29 of 29; for the body "x" the first
        // piece is empty and dataBytes gives null. The data member is set before each call so that
        // it agrees with the count.
        connection.data = body.substr(0, body.size() / 2);
        RuvovWWWOnData(connection.udata, static_cast<int>(connection.data.size()), size);
        connection.data = body;
        RuvovWWWOnData(connection.udata, static_cast<int>(size), size);
        RuvovWWWOnFinished(connection.udata);
        // The limit keeps a stream that never becomes ready from hanging the run. The loop then
        // ends with isDone still false, and the caller's own check fails.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!www->isDone() && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            UpdateAllWebStreams();
        }
        return www;
    }
};

TEST_F(AssetBundleBindingsTest, TheInternalCallsAllResolve)
{
    // The check returns the names that did not resolve, so an empty list is success.
    EXPECT_EQ(S::CheckAssetBundleInternalCalls(), std::vector<std::string>());
}

TEST_F(AssetBundleBindingsTest, WWWAssetBundleIsNullBeforeTheDownloadIsDoneAndForBytesThatAreNoBundle)
{
    // No callback is fired for this connection, so the download stays unfinished for the whole
    // test.
    Ref<S::WWW> running = S::WWW::New(System::String::New("http://127.0.0.1/bundle").Get());
    EXPECT_FALSE(running->isDone());
    EXPECT_EQ(running->assetBundle(), nullptr);

    Ref<S::WWW> text = Downloaded("this is plain text, no bundle");
    ASSERT_TRUE(text->isDone());
    EXPECT_EQ(text->assetBundle(), nullptr);
    // Asking again gives the same answer and keeps the request usable.
    EXPECT_EQ(text->assetBundle(), nullptr);
    // 29 is the length of the text above: the failed attempts to read a bundle left the body
    // whole.
    EXPECT_EQ(text->bytes().Length(), 29u);
}

TEST_F(AssetBundleBindingsTest, WWWAssetBundleOfADisposedDownloadRaises)
{
    Ref<S::WWW> www = Downloaded("x");
    www->Dispose();
    // The message sets this error apart from the empty one of a missing bundle and the "(null)" of
    // a missing argument or operation.
    EXPECT_EQ(BundleNullReferenceMessage([&] { www->assetBundle(); }), "WWW class has already been disposed.");
}

TEST_F(AssetBundleBindingsTest, BundleWithoutEngineObjectRaisesTheEmptyNullReference)
{
    // A wrapper whose bundle was unloaded (or never existed) has no engine object.
    Ref<S::AssetBundle> gone = MakeRef<S::AssetBundle>();
    // A valid type is passed so that the error can come only from the missing bundle.
    Ref<System::Type> type = S::TypeOf<S::Object>();
    EXPECT_EQ(BundleNullReferenceMessage([&] { gone->Load(System::String::New("a").Get(), type.Get()); }), "");
    EXPECT_EQ(BundleNullReferenceMessage([&] { gone->mainAsset(); }), "");
    EXPECT_EQ(BundleNullReferenceMessage([&] { gone->Unload(false); }), "");
}

TEST_F(AssetBundleBindingsTest, LoadWithANullTypeRaisesBeforeLookingAtTheBundle)
{
    Ref<S::AssetBundle> gone = MakeRef<S::AssetBundle>();
    // Both the bundle and the type are missing here. The message "(null)" belongs to the type
    // check, while the bundle check would give an empty one, so the result proves which runs
    // first.
    EXPECT_EQ(BundleNullReferenceMessage([&] { gone->Load(System::String::New("a").Get(), nullptr); }), "(null)");
}

TEST_F(AssetBundleBindingsTest, BundleRequestWithoutBundleRaises)
{
    Ref<S::AssetBundleRequest> request = MakeRef<S::AssetBundleRequest>();
    // Only the fact that an error is raised matters here, not its message.
    EXPECT_NE(BundleNullReferenceMessage([&] { request->asset(); }), "no exception");
}

TEST_F(AssetBundleBindingsTest, CreateRequestReadsItsOperation)
{
    Ref<S::AssetBundleCreateRequest> request = MakeRef<S::AssetBundleCreateRequest>();
    // The new request has no operation yet, which must raise and not be read through.
    EXPECT_EQ(BundleNullReferenceMessage([&] { request->assetBundle(); }), "(null)");

    auto* operation = new AssetBundleCreateOperation;
    // Stored as the AsyncOperation base because the native reads the pointer back as that type.
    request->m_Ptr = static_cast<AsyncOperation*>(operation);
    // With an operation whose bundle reference is still unset, the answer is null and no error.
    EXPECT_EQ(request->assetBundle(), nullptr);
    request->DisableCompatibilityChecks();
    EXPECT_FALSE(operation->m_EnableCompatibilityChecks);
}
// Adds a served bundle to each test. The services member must stay first, since the two pointers
// after it are initialised from it, and members are built in the order of declaration. The fixture
// is constructed after SetUpTestSuite, so the runtime and the classes are ready by then.
class DownloadedBundleTest : public AssetBundleBindingsTest
{
protected:
    BundleTestServices services;
    Ruvov::GameObject* hero = services.hero;
    AssetBundle* bundle = services.bundle;
};

TEST_F(DownloadedBundleTest, ABundleDownloadedThroughWWWLoadsItsAssetsByName)
{
    Ref<S::WWW> www = Downloaded(BundleBytes());
    ASSERT_TRUE(www->isDone());
    EXPECT_EQ(www->error(), nullptr);
    Ref<S::AssetBundle> loaded = www->assetBundle();
    ASSERT_NE(loaded, nullptr);
    // The bytes hold no real bundle object; loading asks the services for object 1 of the first
    // file and gets the prepared bundle, so the IDs must agree.
    EXPECT_EQ(loaded->GetInstanceID(), bundle->GetInstanceID());
    EXPECT_EQ(services.files, (std::set<std::string>{BundleTestServices::kFile}));
    // Asking twice gives the same bundle; the files are not registered again.
    EXPECT_EQ(www->assetBundle(), loaded);

    Ref<System::Type> gameObjectType = S::TypeOf<S::GameObject>();
    // The container's key is "hero", so finding it as "HERO" shows that the lookup ignores case.
    Ref<S::Object> asset = loaded->Load(System::String::New("HERO").Get(), gameObjectType.Get());
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->GetInstanceID(), hero->GetInstanceID());
    EXPECT_EQ(loaded->Load(System::String::New("villain").Get(), gameObjectType.Get()), nullptr);
    // The name exists, but the hero is not an AssetBundle and carries no such component, so the
    // type query turns it down.
    EXPECT_EQ(loaded->Load(System::String::New("hero").Get(), S::TypeOf<S::AssetBundle>().Get()), nullptr);
    // Comparing the references also shows that an engine object keeps one wrapper between calls.
    EXPECT_EQ(loaded->mainAsset(), asset);

    Ref<S::AssetBundleRequest> request = MakeRef<S::AssetBundleRequest>();
    // The request is filled in by hand; asset() then loads from these three fields and must give
    // the same object as Load.
    request->m_AssetBundle = loaded;
    request->m_Path = System::String::New("hero");
    request->m_Type = gameObjectType;
    EXPECT_EQ(request->asset(), asset);
}

TEST_F(DownloadedBundleTest, AnUnloadedBundleRaisesTheNullReferenceError)
{
    Ref<S::WWW> www = Downloaded(BundleBytes());
    Ref<S::AssetBundle> loaded = www->assetBundle();
    ASSERT_NE(loaded, nullptr);
    loaded->Unload(false);
    // Checked by ID, since the fixture's bundle pointer is left dangling once Unload has destroyed
    // the bundle.
    EXPECT_EQ(PPtr<AssetBundle>(services.bundleID).operator->(), nullptr);
    // The asset itself stays loaded without the flag.
    EXPECT_EQ(PPtr<Object>(hero->GetInstanceID()).operator->(), hero);
    Ref<System::Type> gameObjectType = S::TypeOf<S::GameObject>();
    EXPECT_EQ(BundleNullReferenceMessage([&] { loaded->Load(System::String::New("hero").Get(), gameObjectType.Get()); }), "");
    // A second unload raises as well, whatever the flag, because the wrapper has lost its bundle.
    EXPECT_EQ(BundleNullReferenceMessage([&] { loaded->Unload(true); }), "");
}

TEST_F(DownloadedBundleTest, DownloadsThatHoldNoBundleGiveNull)
{
    {
        LogCapture log;
        // A valid container whose first file is "level0" and not kFile, so the services know no
        // bundle object in it.
        Ref<S::WWW> level = Downloaded(BundleBytes("level0"));
        ASSERT_TRUE(level->isDone());
        EXPECT_EQ(level->assetBundle(), nullptr);
        EXPECT_NE(log.Text().find("The ruvov3d file is not a valid asset bundle."), std::string::npos);
        // The services never remove a name, so an empty set proves that the container was refused
        // before any file was registered.
        EXPECT_TRUE(services.files.empty());
    }

    Ref<S::WWW> failed = S::WWW::New(System::String::New("http://127.0.0.1/missing").Get());
    // A failed download counts as done, so here null comes from the failure and not from a
    // download still running.
    RuvovWWWOnFailure(gBundleConnections.back()->udata, "connection refused");
    ASSERT_TRUE(failed->isDone());
    EXPECT_NE(failed->error(), nullptr);
    EXPECT_EQ(failed->assetBundle(), nullptr);
}
} // namespace
