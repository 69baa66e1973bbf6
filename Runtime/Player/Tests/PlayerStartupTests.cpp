#include "Runtime/Base/Testing/LogCapture.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Camera/RenderLoops/LightVolumeMeshes.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/InstanceIDTable.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Graphics/CreateTextureFromCode.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIDrawingResources.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Interfaces/GlobalCallbacks.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Loading/PreloadLevelOperation.h"
#include "Runtime/Misc/UserAuthorizationState.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/PersistentManager/PersistentManager.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/BuiltinResourceManager.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Time/TimeManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace
{
size_t LoadedObjectCount()
{
    InstanceIDToObjectMap* table = GetInstanceIDToObjectMap();
    return table ? table->size() : 0;
}

Ruvov::GameObject* FindStartupGameObject(const std::string& name)
{
    std::vector<Object*> all;
    Object::FindObjectsOfType(Ruvov::GameObject::kClassID, &all, true);
    for (Object* object : all)
        if (static_cast<Ruvov::GameObject*>(object)->GetName() == name)
            return static_cast<Ruvov::GameObject*>(object);
    return nullptr;
}
} // namespace

TEST(PlayerStartupTest, ABundleWithoutMainDataStopsBeforeAnyEngineObjectExists)
{
    TempFolder bundle;
    std::filesystem::create_directories(bundle / "Data");
    LogCapture capture;
    TestPlayer player;
    EXPECT_FALSE(player.BootBundle(bundle.Path()));
    EXPECT_EQ(capture.CountContaining("No mainData file was found, quitting player!"), 1u);
    EXPECT_FALSE(IsEngineInitialized());
    EXPECT_EQ(GetPersistentManager(), nullptr);
    EXPECT_EQ(LoadedObjectCount(), 0u);
}

TEST(PlayerStartupTest, AMissingPreloadedManagerNamesItsSlotAndPosition)
{
    struct Case
    {
        int classID;
        const char* text;
    };
    const Case cases[] = {
        {PlayerSettings::kClassID, "Could..... not preload global game manager #0   i=0"},
        {InputManager::kClassID, "Could..... not preload global game manager #1   i=1"},
        {BuildSettings::kClassID, "Could..... not preload global game manager #10   i=2"},
        {GraphicsSettings::kClassID, "Could..... not preload global game manager #6   i=3"},
        {QualitySettings::kClassID, "Could..... not preload global game manager #11   i=4"},
    };
    for (const Case& c : cases)
    {
        TempFolder bundle;
        ASSERT_TRUE(WriteTestBundle(bundle.Path(), {{c.classID}, {}}));
        LogCapture capture;
        TestPlayer player;
        EXPECT_FALSE(player.BootBundle(bundle.Path())) << c.text;
        EXPECT_EQ(capture.CountContaining(std::string("PlayerInitEngineNoGraphics settings: ") + c.text), 1u)
            << capture.Text();
        EXPECT_FALSE(IsEngineInitialized()) << "a failed start-up is cleaned up";
    }
}

TEST(PlayerStartupTest, GarbageOrTruncatedMainDataFailsTheNoGraphicsPhase)
{
    TempFolder source;
    ASSERT_TRUE(WriteTestBundle(source.Path()));
    std::ifstream in(source / "Data/mainData", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& bytes : {std::string(200, '\x5a'), whole.substr(0, whole.size() / 2), std::string()})
    {
        TempFolder bundle;
        bundle.Write("Data/mainData", bytes);
        LogCapture capture;
        TestPlayer player;
        EXPECT_FALSE(player.BootBundle(bundle.Path())) << bytes.size();
        EXPECT_EQ(capture.CountContaining("PlayerInitEngineNoGraphics settings: Could..... not preload"), 1u)
            << capture.Text();
    }
}

TEST(PlayerStartupTest, ABundleBootsRunsFramesAndShutsDownClean)
{
    TempFolder bundle;
    ASSERT_TRUE(WriteTestBundle(bundle.Path(), {{}, {"Main Camera", "Board"}}));
    LogCapture capture;
    {
        TestPlayer player;
        ASSERT_TRUE(player.BootBundle(bundle.Path())) << capture.Text();
        EXPECT_EQ(GetPlayerDataFolder(), bundle / "Data");
        EXPECT_NE(FindStartupGameObject("Main Camera"), nullptr) << capture.Text();
        EXPECT_NE(FindStartupGameObject("Board"), nullptr);
        for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        {
            EXPECT_TRUE(GetManagerContext().m_ManagerClassIDs[slot] == -1 || GetGameManagerIfExists(slot) != nullptr)
                << "slot " << slot;
        }
        const int before = GetTimeManager().GetFrameCount();
        player.StepFrames(10);
        EXPECT_EQ(GetTimeManager().GetFrameCount(), before + 10);
        // Objects that survive level loads go at shutdown too.
        FindStartupGameObject("Board")->SetHideFlags(4);
        MakeGameObject("Made At Run Time")->SetHideFlags(4);
        player.Shutdown();
        EXPECT_FALSE(IsEngineInitialized());
        EXPECT_EQ(LoadedObjectCount(), 0u);
        EXPECT_EQ(GetPersistentManager(), nullptr);
    }
    EXPECT_EQ(capture.CountContaining("Initialize engine version: 4.6.5f1 (c2bb1d7d067c)"), 1u);
    EXPECT_EQ(capture.CountContaining("Loading manager failed"), 0u) << capture.Text();
}

// The render manager lives from the graphics settings' class initialization
// to its cleanup: a second boot starts with a new one, whose camera lists
// hold nothing of the first.
TEST(PlayerStartupTest, TheRenderManagerLivesFromClassInitializationToClassCleanup)
{
    TempFolder bundle;
    ASSERT_TRUE(WriteTestBundle(bundle.Path(), {{}, {"Main Camera"}}));
    LogCapture capture;
    TestPlayer player;
    ASSERT_TRUE(player.BootBundle(bundle.Path())) << capture.Text();
    RenderManager* first = GetRenderManagerPtr();
    ASSERT_NE(first, nullptr);
    player.StepFrames(1);
    player.Shutdown();
    EXPECT_EQ(GetRenderManagerPtr(), nullptr);

    TestPlayer again;
    ASSERT_TRUE(again.BootBundle(bundle.Path())) << capture.Text();
    ASSERT_NE(GetRenderManagerPtr(), nullptr);
    EXPECT_EQ(GetRenderManagerPtr()->GetCurrentCamera(), nullptr);
    again.StepFrames(1);
}

// The sprite renderer loads its default material in the after-graphics
// callbacks and its class cleanup forgets it: an engine started again in the
// same process runs the callbacks again, once per start.
TEST(PlayerStartupTest, EachEngineStartRunsTheAfterGraphicsCallbacksOnce)
{
    static int calls = 0;
    calls = 0;
    constexpr GlobalCallback count = [] { ++calls; };
    TempFolder bundle;
    ASSERT_TRUE(WriteTestBundle(bundle.Path(), {{}, {"Main Camera"}}));
    LogCapture capture;
    GetGlobalCallbacks().afterGraphicsInitialized.Register(count);
    for (int run = 1; run <= 2; ++run)
    {
        TestPlayer player;
        ASSERT_TRUE(player.BootBundle(bundle.Path())) << capture.Text();
        EXPECT_EQ(calls, run) << "start " << run;
        EXPECT_TRUE(PlayerInitEngineGraphics());
        EXPECT_EQ(calls, run) << "start " << run << " runs them once";
        player.Shutdown();
    }
    GetGlobalCallbacks().afterGraphicsInitialized.Unregister(count);
}

// A test's reset stops the engine without the player's cleanup: the engine's
// stop still ends what it owns, and the next start begins afresh.
TEST(PlayerStartupTest, AnEngineStopWithoutThePlayersCleanupEndsWhatTheEngineOwns)
{
    RuntimeInitialize();
    InitPathNamePersistentManager();
    InitializeEngine();
    ASSERT_NE(GetPersistentManager(), nullptr);
    SetDisableImmediateDestruction(true);
    GetPlayerLevelState().loadedLevelIndex = 2;
    Ruvov::GameObject* kept = MakeGameObject("Kept Across Loads");
    RegisterDontDestroyOnLoad(*kept);
    GetInputEventQueue().Push(InputEvent());
    CleanupEngine();
    EXPECT_EQ(GetPersistentManager(), nullptr);

    InitPathNamePersistentManager();
    InitializeEngine();
    EXPECT_FALSE(GetDisableImmediateDestruction());
    EXPECT_EQ(GetLoadedLevel(), -1);
    EXPECT_TRUE(GetPlayerLevelState().dontDestroyOnLoad.empty()) << "an instance ID of the last engine";
    EXPECT_TRUE(GetInputEventQueue().IsEmpty()) << "an event the last engine's GUI never read";
    Ruvov::GameObject* made = MakeGameObject("Destroyed At Once");
    const int id = made->GetInstanceID();
    DestroyObjectHighLevel(made);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    CleanupEngine();
}

// The last run's dialog object had an instance ID that the next run hands
// out again: an answered request must not reach the new run's object.
TEST(PlayerStartupTest, ARestartedEngineLeavesTheObjectWithTheLastAuthorizationDialogsIDAlone)
{
    RuntimeInitialize();
    InitPathNamePersistentManager();
    InitializeEngine();
    UserAuthorizationState& authorization = GetUserAuthorizationState();
    authorization.Request(UserAuthorizationState::kWebCam);
    (void)authorization.GetDialogBehaviour();
    Ruvov::GameObject* dialog = FindStartupGameObject("");
    ASSERT_NE(dialog, nullptr);
    const int dialogID = dialog->GetInstanceID();
    authorization.Reply(true, false);
    CleanupEngine();

    InitPathNamePersistentManager();
    InitializeEngine();
    Ruvov::GameObject* reused = nullptr;
    for (int i = 0; i < 16 && reused == nullptr; ++i)
        if (Ruvov::GameObject* made = MakeGameObject("Made In The Next Run"); made->GetInstanceID() == dialogID)
            reused = made;
    ASSERT_NE(reused, nullptr) << "the next run hands out the dialog's instance ID again";
    EXPECT_EQ(GetUserAuthorizationState().GetDialogBehaviour(), nullptr);
    EXPECT_EQ(Object::IDToPointer(dialogID), reused);
    CleanupEngine();
}

namespace
{
// Resources an engine run makes for itself belong to that run: a later run
// that gives an object of its own the instance ID the earlier run's resource
// had still gets a resource of its own. Run-time IDs count down from the same
// start in every run, so the second run makes objects of the resource's class
// until one takes that ID.
template <class T, class Get, class Make>
void ExpectASecondRunMakesItsOwn(Get get, Make make)
{
    int firstRunID = 0;
    {
        TestPlayer player;
        player.BootWithCodeManagers();
        T* resource = get();
        ASSERT_NE(resource, nullptr);
        firstRunID = resource->GetInstanceID();
        player.Shutdown();
    }
    TestPlayer player;
    player.BootWithCodeManagers();
    std::vector<T*> made;
    while (made.size() < 64 && (made.empty() || made.back()->GetInstanceID() > firstRunID))
        made.push_back(make());
    ASSERT_EQ(made.back()->GetInstanceID(), firstRunID);
    T* resource = get();
    ASSERT_NE(resource, nullptr);
    for (T* object : made)
        EXPECT_NE(resource, object) << "instance " << object->GetInstanceID();
    for (T* object : made)
        DestroySingleObject(object);
    player.Shutdown();
}
} // namespace

TEST(PlayerStartupTest, ASecondEngineRunMakesItsOwnGUIClipTexture)
{
    ExpectASecondRunMakesItsOwn<Texture2D>(
        &GetGUIClipTexture, [] { return CreateTexture2DFromCode(kInstantiateOrCreateFromCodeAwakeFromLoad); });
}

TEST(PlayerStartupTest, ASecondEngineRunMakesItsOwnDefaultCanvasMaterial)
{
    // A code-made engine maps no "UI/Default"; each run maps one of its own.
    const auto get = [] {
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        GetScriptMapper()->AddShader(shader, EngineString("UI/Default"));
        return UI::Canvas::GetDefaultCanvasMaterial();
    };
    ExpectASecondRunMakesItsOwn<Ruvov::Material>(get, [] {
        return static_cast<Ruvov::Material*>(
            Object::Produce(Ruvov::Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    });
}

TEST(PlayerStartupTest, ASecondEngineRunMakesItsOwnLightVolumeMesh)
{
    ExpectASecondRunMakesItsOwn<Mesh>([] { return GetLightVolumeMesh(LightVolumeMesh::kPyramid); },
                                      [] { return CreateMeshFromCode(); });
}

namespace
{
int gShellScreensMade = 0;
ScreenManager* MakeCountedShellScreen()
{
    ++gShellScreensMade;
    return new ScreenManager;
}
} // namespace

TEST(PlayerStartupTest, ABootedPlayerHasAScreenManagerUntilShutdown)
{
    {
        TestPlayer player;
        player.BootWithCodeManagers();
        ASSERT_NE(GetScreenManagerPtr(), nullptr);
        GetScreenManager().SetScreenSize(1136, 640);
        EXPECT_EQ(GetScreenManager().GetWidth(), 1136);
        EXPECT_EQ(GetScreenManager().GetHeight(), 640);
        player.Shutdown();
        EXPECT_EQ(GetScreenManagerPtr(), nullptr);
    }
    // The shell's maker, when installed, makes the instance.
    GetPlayerStartupHooks().makeScreenManager = &MakeCountedShellScreen;
    gShellScreensMade = 0;
    {
        TestPlayer player;
        player.BootWithCodeManagers();
        EXPECT_EQ(gShellScreensMade, 1);
        EXPECT_NE(GetScreenManagerPtr(), nullptr);
    }
    GetPlayerStartupHooks().makeScreenManager = nullptr;
    EXPECT_EQ(GetScreenManagerPtr(), nullptr);
}

TEST(PlayerStartupTest, TheVersionBannerPrintsOnceHoweverOftenGraphicsStart)
{
    LogCapture capture;
    TestPlayer player;
    player.BootWithCodeManagers();
    InitializeEngineGraphics();
    InitializeEngineGraphics();
    EXPECT_EQ(capture.CountContaining("Initialize engine version: "), 1u);
}

TEST(PlayerStartupTest, TheTargetFrameRateTellsTheShell)
{
    static int told = 0;
    const PlayerStartupHooks saved = GetPlayerStartupHooks();
    GetPlayerStartupHooks().targetFrameRateChanged = [](int rate) { told = rate; };
    EXPECT_EQ(GetTargetFrameRate(), -1);
    SetTargetFrameRate(45);
    EXPECT_EQ(GetTargetFrameRate(), 45);
    EXPECT_EQ(told, 45);
    SetTargetFrameRate(-1);
    GetPlayerStartupHooks() = saved;
    EXPECT_EQ(GetRuntimePlatform(), 8);
}

// A rate one run's script set does not pace the next run in the same process.
TEST(PlayerStartupTest, TheTargetFrameRateIsForgottenWhenTheEngineStops)
{
    {
        TestPlayer player;
        player.BootWithCodeManagers();
        SetTargetFrameRate(50);
    }
    EXPECT_EQ(GetTargetFrameRate(), -1);
}

TEST(PlayerStartupTest, ABrokenLevelFileIsLoggedAndFramesGoOn)
{
    TempFolder bundle;
    ASSERT_TRUE(WriteTestBundle(bundle.Path(), {{}, {"Main Camera"}}));
    std::ifstream in(bundle / "Data/mainData", std::ios::binary);
    std::string broken((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The object count after the header, engine version, target and type-tree flag: far too many objects.
    broken.replace(20 + 8 + 4 + 1, 4, "\xff\xff\xff\x7f");
    bundle.Write("Data/sharedassets0.assets", broken);
    bundle.Write("Data/level0", broken);
    LogCapture capture;
    TestPlayer player;
    ASSERT_TRUE(player.BootBundle(bundle.Path())) << capture.Text();
    EXPECT_NE(FindStartupGameObject("Main Camera"), nullptr);
    EXPECT_GE(capture.CountContaining("sharedassets0.assets' because it is corrupted"), 1u) << capture.Text();

    static int unloads = 0;
    unloads = 0;
    GetEngineHooks().levelUnloaded = [] { ++unloads; }; // start-up put the 2D world's reset here
    PreloadLevelOperation* load = CreatePreloadLevelOperation("level0", "sharedassets1.assets", 1, kLoadLevelReplace, false);
    for (int frame = 0; frame < 200 && !load->IsDone(); ++frame)
    {
        player.StepFrames(1);
        Thread::Sleep(0.002);
    }
    EXPECT_TRUE(load->IsDone());
    load->Release();
    EXPECT_GE(capture.CountContaining("level0' because it is corrupted"), 1u) << capture.Text();
    EXPECT_EQ(unloads, 1) << "the replacing load unloaded the old level once";
    const int before = GetTimeManager().GetFrameCount();
    player.StepFrames(5);
    EXPECT_EQ(GetTimeManager().GetFrameCount(), before + 5);
}

TEST(PlayerStartupTest, TheBuiltinResourceTableIsFilledOncePerProcess)
{
    size_t first = 0;
    for (int boot = 0; boot < 2; ++boot)
    {
        TestPlayer player;
        player.BootWithCodeManagers();
        ASSERT_NE(GetBuiltinResourceManagerIfExists(), nullptr);
        const size_t rows = GetBuiltinResourceManager().GetResources().size();
        EXPECT_GT(rows, 0u);
        if (boot == 0)
            first = rows;
        EXPECT_EQ(rows, first) << "a second start-up adds no rows";
    }
}

TEST(PlayerStartupTest, GraphicsStartInstallsTheShaderSearches)
{
    LogCapture capture;
    TestPlayer player;
    player.BootWithCodeManagers();
    // These bundles carry no built-in resource file: no error shader to load.
    EXPECT_EQ(Shader::GetDefault(), nullptr);
    EXPECT_EQ(capture.CountContaining("The resource Internal-ErrorShader.shader could not be loaded"), 1u)
        << capture.Text();

    ASSERT_NE(GetScriptMapper(), nullptr);
    auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    GetScriptMapper()->AddShader(shader, EngineString("Test/Mapped"));
    std::vector<PPtr<Shader>> dependencies;
    EXPECT_EQ(Shader::FindShaderByName("Test/Mapped", dependencies, false), shader)
        << "unbaked shaders are found through the script mapper";
    EXPECT_EQ(Shader::FindShaderByName("Test/Unknown", dependencies, false), nullptr);
    player.Shutdown();
}
