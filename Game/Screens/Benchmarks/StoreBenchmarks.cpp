// The stores' work beside its natural baseline, on the shipped prefabs: the
// upgrade store's refresh of its five panels beside the ten level-data reads
// it makes (a price and a description per panel, each through a fresh copy
// of the level data as the refresh takes it), and opening the coin store
// beside loading and instantiating its prefab under the canvas.
#include <benchmark/benchmark.h>

#include "Game/Data/PersistenceManager.h"
#include "Game/GameImage.h"
#include "Game/Screens/InstantiateGUIPrefab.h"
#include "Game/Screens/StoreController.h"
#include "Game/Screens/StoreLevelData.h"
#include "Game/Screens/Testing/StoreScreensTest.h"
#include "Game/Screens/UpgradeStoreController.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Sdk/Scripts/Testing/SdkTestClasses.h"

namespace
{
using DivivUvozev::GameObject;
using System::String;

// The store bundle booted with the SDK wrapper started, level data for the
// five power-ups, and a player at open level 2 with every power-up unlocked.
class StoreBenchScene
{
public:
    // Any early return leaves m_Booted false, so callers must ask Booted() before they touch the
    // scene.
    StoreBenchScene()
    {
        SetApplicationHomePath(m_Home.Path());
        InstallPlayerScriptingHooks(&RegisterGameImages);
        SetApplicationBundlePath(m_Bundle.Path());
        std::string output;
        // The boot is tried only when the bundle was built; the build's output is dropped.
        if (!BuildStoreScreensBundle(m_Content.Path(), m_Bundle.Path(), output) || !m_Player.BootBundle(m_Bundle.Path()))
            return;
        SdkTests::RegisterSdkTestImage();
        UseStoreAssemblies();
        // The singletons are process-wide, so what an earlier benchmark left in them is cleared
        // before the lines below fill them again.
        ResetGameStatics();
        // The fakes and their bundle version must be in place before Init, which starts the
        // wrapper against them.
        InstallZoltNativeFakes();
        ZoltNativeFake().bundleVersion = "1.0.0";
        ZOLTWrapper::Instance()->Init();
        // The five names are the ones the baseline benchmark reads back; a name missing here would
        // leave it without an entry to read.
        UseStoreLevelData(m_Bundle.Path(),
                          StoreLevelDataPlist(StorePriceNode("teleport", 100) + StorePriceNode("time", 100) +
                                              StorePriceNode("ghost", 80) + StorePriceNode("abduction", 100) +
                                              StorePriceNode("candy", 100)));
        Ref<PersistenceManager> persistence = PersistenceManager::Instance();
        persistence->User = MakeRef<UserWrapper>();
        persistence->User->set_Coins(250);
        persistence->Levels = MakeRef<PersistenceManager::LevelList>();
        persistence->Levels->Add(MakeRef<Level>(1, 1, 3, 0));
        persistence->Levels->Add(MakeRef<Level>(2, 0, 0, 0));
        // One frame lets the booted scene settle before anything is timed.
        m_Player.StepFrames(1);
        m_Booted = true;
    }
    // The player goes down first, while the statics its scripts may still use are intact; only
    // then are they reset.
    ~StoreBenchScene()
    {
        m_Player.Shutdown();
        ResetGameStatics();
    }
    bool Booted() const { return m_Booted; }

private:
    // Members are destroyed in reverse order: the player goes before the folders its bundle and
    // home live in, and the log capture, declared first, outlasts them all.
    LogCapture m_Quiet;
    TempFolder m_Home;
    TempFolder m_Content;
    TempFolder m_Bundle;
    TestPlayer m_Player;
    bool m_Booted = false;
};

// Builds a new scene per call, outside the timed loop. The library may call a benchmark function
// several times while it settles on an iteration count, and each of those calls boots again.
template <class Body>
void InStoreScene(benchmark::State& state, Body body)
{
    StoreBenchScene scene;
    if (!scene.Booted())
    {
        state.SkipWithError("the store bundle did not boot");
        return;
    }
    body();
}

void BM_UpgradeStoreUpdateData(benchmark::State& state)
{
    InStoreScene(state, [&] {
        InstantiateGUIPrefab::CreatePrefab(String::New("UpgradesStore"));
        // Instantiate adds "(Clone)" to the prefab's name, hence the lookup. The store is opened
        // once, so the loop times UpdateData alone.
        Ref<UpgradeStoreController> store =
            GameObject::Find(String::New("UpgradesStore(Clone)"))->GetComponent<UpgradeStoreController>();
        for (auto _ : state)
            store->UpdateData();
    });
}

void BM_UpgradeStoreLevelDataReadsAlone(benchmark::State& state)
{
    InStoreScene(state, [&] {
        const char* const nodes[] = {"candy", "ghost", "teleport", "abduction", "time"};
        for (auto _ : state)
            for (const char* node : nodes)
            {
                // GetGLDInfo stays inside the inner loop on purpose: one iteration makes five
                // calls to it and ten reads. Hoisting it would make the baseline cheaper than the
                // refresh it is compared with.
                Ref<StoreLevelData::Dictionary> entries = StoreLevelData::PowerUpNode(ZOLTWrapper::GetGLDInfo(), node);
                benchmark::DoNotOptimize(StoreLevelData::Amount(entries, "price1"));
                benchmark::DoNotOptimize(StoreLevelData::Text(entries, "description1"));
            }
    });
}

void BM_OpenCoinStore(benchmark::State& state)
{
    InStoreScene(state, [&] {
        for (auto _ : state)
        {
            Ref<StoreController> store = StoreController::Open(true);
            // No frame is stepped in this loop, so a plain Destroy would never be carried out and
            // the open stores would pile up. The time of the destruction is counted here and in
            // the prefab baseline alike.
            DivivUvozev::Object::DestroyImmediate(store->gameObject());
        }
    });
}

void BM_InstantiateCoinStorePrefab(benchmark::State& state)
{
    InStoreScene(state, [&] {
        Ref<GameObject> canvas = GameObject::Find(String::New("Canvas"));
        for (auto _ : state)
        {
            Ref<DivivUvozev::Object> prefab = DivivUvozev::Resources::Load(String::New("Prefabs/GUI/Store"));
            Ref<GameObject> screen = DivivUvozev::As<GameObject>(DivivUvozev::Object::Instantiate(prefab));
            // Passing false keeps the prefab's local placement under the canvas instead of its
            // world position.
            screen->transform()->SetParent(canvas->transform(), false);
            DivivUvozev::Object::DestroyImmediate(screen);
        }
    });
}

BENCHMARK(BM_UpgradeStoreUpdateData);
BENCHMARK(BM_UpgradeStoreLevelDataReadsAlone);
BENCHMARK(BM_OpenCoinStore);
BENCHMARK(BM_InstantiateCoinStorePrefab);
} // namespace
