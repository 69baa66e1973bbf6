/*
 * Runs level loading against small serialized files that the fixture writes into a temporary
 * folder, then checks live objects, level state and log text. The usual path is: write the shared
 * assets and the level, create an operation, pump the preload manager until it is done, inspect
 * the result, release the operation. Files refer to each other by local identifier, so the numbers
 * used by the writers (material 2 and texture 3 in the shared file) are a contract with the level
 * file and the tests. The level state, the manager slots and the callback lists are process-wide,
 * so tests have to put back what they change.
 */
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Base/File.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Graphics/Lightmaps/LightmapSettings.h"
#include "Runtime/Interfaces/ISubstanceLoading.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Loading/PreloadData.h"
#include "Runtime/Loading/PreloadLevelOperation.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Loading/Testing/LoadingTestClasses.h"
#include "Runtime/Interfaces/GlobalCallbacks.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/PersistentManager/PersistentManager.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

#include <gtest/gtest.h>
#include <atomic>

#include <filesystem>

namespace
{
// The cast is unchecked, so T::kClassID must belong to T itself or to a type derived from it.
template<class T> T* Make()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// gtest builds a new fixture for each test, so the folder is per test, while the global managers
// set up here are not and need TearDown to clear them.
class LevelLoadingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Loads name their files relatively, such as "level0", so the base directory has to be the
        // folder to which the writers below add their absolute paths.
        m_Folder = m_TempFolder.Path();
        SetBaseDirectory(m_Folder);
        InitPathNamePersistentManager();
        auto* settings = Make<BuildSettings>();
        // The position in this list is the level index. Index 1, Forest, maps to "level0" and
        // "sharedassets1.assets", so the level file is numbered one below the index while the
        // shared file carries the index itself. Absent never gets a file, which gives the tests a
        // listed level that can't be loaded.
        settings->levels = {"Assets/Start.scene", "Assets/Forest.scene", "Assets/Absent.scene"};
        settings->AwakeFromLoad(kDidLoadFromDisk);
        SetManagerPtrInContext(ManagerContext::kBuildSettings, settings);
        // The level state outlives a test. Without this reset the loaded level and the list of
        // kept objects would carry over from the test before.
        GetPlayerLevelState() = PlayerLevelState();
    }
    void TearDown() override
    {
        // The preload manager goes first, because its operations work with the managers and files
        // that the next lines take away.
        DestroyPreloadManager();
        // Clears each slot and not only the build settings, since a test may install other
        // managers, as the lightmap test does.
        for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
            SetManagerPtrInContext(slot, nullptr);
        CleanupPersistentManager();
        SetBaseDirectory(std::string());
    }

    // sharedassets1.assets: PreloadData (1) listing the texture (3); a
    // material (2) that refers to the texture.
    void WriteSharedAssets(bool withPreloadData)
    {
        // The second argument of MapInstanceID picks the file: 0 is the file being written, 1 the
        // first external. Both objects are mapped before the first Add, because Add serializes at
        // once and the material's reference to the texture has to turn into (0, 3) at that moment.
        SerializedFileWriter writer;
        auto* texture = Make<TestTexture>();
        auto* material = Make<TestMaterial>();
        material->reference = texture;
        writer.MapInstanceID(texture->GetInstanceID(), 0, 3);
        writer.MapInstanceID(material->GetInstanceID(), 0, 2);
        if (withPreloadData)
        {
            // No mapping is needed for this object, since nothing refers to it. It only has to
            // land on local identifier 1.
            auto* preload = Make<PreloadData>();
            preload->m_Assets.push_back(texture);
            Add(writer, *preload, 1);
            DestroySingleObject(preload);
        }
        Add(writer, *material, 2);
        Add(writer, *texture, 3);
        ASSERT_TRUE(writer.WriteToFile(m_Folder + "/sharedassets1.assets"));
        // The originals go away so that what a test later finds in memory came from the file.
        DestroySingleObject(material);
        DestroySingleObject(texture);
    }

    // level0: a game object with its transform and a component that refers
    // to the shared material.
    void WriteLevel()
    {
        // Same order as in the shared file: externals and mappings first, then the objects, as
        // each Add serializes with the mappings known so far.
        SerializedFileWriter writer;
        SerializedFileWriterExternal shared;
        // As the first external this file gets index 1, which the mapping of -777 below relies on.
        shared.path = "sharedassets1.assets";
        writer.AddExternal(shared);
        Ruvov::GameObject* gameObject = MakeGameObject("Forest Root", false);
        auto* filter = Make<TestMeshFilter>();
        filter->Reset();
        gameObject->AttachComponent(*filter);
        // Only the ID is written, so no material has to be alive here. The mapping turns -777 into
        // file 1, local identifier 2, which is the material in sharedassets1.assets.
        filter->reference.SetInstanceID(-777);
        writer.MapInstanceID(-777, 1, 2);
        writer.MapInstanceID(gameObject->GetInstanceID(), 0, 1);
        writer.MapInstanceID(gameObject->GetTransform()->GetInstanceID(), 0, 2);
        writer.MapInstanceID(filter->GetInstanceID(), 0, 3);
        Add(writer, *gameObject, 1);
        Add(writer, *gameObject->GetTransform(), 2);
        Add(writer, *filter, 3);
        ASSERT_TRUE(writer.WriteToFile(m_Folder + "/level0"));
        // Takes the transform and the attached filter along, so they are not destroyed one by one.
        // If this object stayed alive, FindGameObject("Forest Root") could return it in place of
        // the loaded one.
        DestroyObjectHighLevel(gameObject);
    }

    // level0 with its own lightmap settings: two lightmaps in the given mode.
    void WriteLevelWithLightmaps(int mode)
    {
        // Writes to the same path as WriteLevel, so a test has one or the other as level0. The
        // settings are a free-standing object in the file and not a component of the game object.
        SerializedFileWriter writer;
        Ruvov::GameObject* gameObject = MakeGameObject("Lit Root", false);
        auto* settings = Make<LightmapSettings>();
        settings->SetLightmapsMode(mode);
        settings->SetLightmaps(std::vector<LightmapData>(2));
        writer.MapInstanceID(gameObject->GetInstanceID(), 0, 1);
        writer.MapInstanceID(gameObject->GetTransform()->GetInstanceID(), 0, 2);
        writer.MapInstanceID(settings->GetInstanceID(), 0, 3);
        Add(writer, *gameObject, 1);
        Add(writer, *gameObject->GetTransform(), 2);
        Add(writer, *settings, 3);
        ASSERT_TRUE(writer.WriteToFile(m_Folder + "/level0"));
        DestroyObjectHighLevel(gameObject);
        // Not attached to the game object, so it needs its own destruction. A leftover would also
        // spoil the lightmap test, which expects exactly one settings object in memory.
        DestroySingleObject(settings);
    }

    // Serializes the object as it is now, so its fields and the mappings it needs must be set
    // before the call. The local identifier has to match the one given to MapInstanceID, or
    // references would lead to the wrong entry.
    static void Add(SerializedFileWriter& writer, Object& object, int64_t local)
    {
        SerializedFileWriterObject entry;
        entry.localIdentifier = local;
        entry.classID = object.GetClassID();
        entry.bytes = writer.SerializeObject(object, kTransferSerializedFile);
        writer.AddObjectBytes(entry);
    }

    // Searches the live objects by exact name and returns the first match, or null if there is
    // none. With two objects of the same name the result depends on the search order, so tests
    // remove a loaded root before loading another of that name.
    static Ruvov::GameObject* FindGameObject(const std::string& name)
    {
        std::vector<Object*> all;
        Object::FindObjectsOfType(Ruvov::GameObject::kClassID, &all, true);
        for (Object* object : all)
            if (static_cast<Ruvov::GameObject*>(object)->GetName() == name)
                return static_cast<Ruvov::GameObject*>(object);
        return nullptr;
    }

    TempFolder m_TempFolder;
    std::string m_Folder;
};
} // namespace

// Covers both ways to name a level: by name with index -1, and by index with an empty name.
TEST_F(LevelLoadingTest, LevelPathsResolveOnlyForLevelsTheBuildHolds)
{
    std::filesystem::create_directories(m_Folder);
    // The file stays empty, because the lookup only needs it to exist.
    File().Open(m_Folder + "/level0", kFileModeWrite);
    struct Case
    {
        const char* name;
        int index;
        bool found;
        const char* levelPath;
        const char* assetsPath;
        // The index that the log message shows. On failure it differs from the returned one: for
        // ("", 2) the message says 2 while the returned index is -1.
        int shownIndex;
    };
    const Case cases[] = {
        {"Forest", -1, true, "level0", "sharedassets1.assets", 1},
        {"", 1, true, "level0", "sharedassets1.assets", 1},
        {"", 2, false, "", "", 2},       // listed, file missing
        {"Nowhere", -1, false, "", "", -1}, // not listed
    };
    for (const Case& c : cases)
    {
        LogCapture capture;
        // Starting values that no case expects, so a lookup that leaves an output untouched on
        // failure is noticed.
        std::string levelPath = "x", assetsPath = "y";
        int loaded = 99;
        EXPECT_EQ(GetLevelAndAssetPath(c.name, c.index, levelPath, assetsPath, loaded), c.found) << c.name << c.index;
        EXPECT_EQ(levelPath, c.levelPath);
        EXPECT_EQ(assetsPath, c.assetsPath);
        EXPECT_EQ(loaded, c.found ? c.shownIndex : -1);
        if (!c.found)
        {
            std::string expected = "Level '" + std::string(c.name) + "' (" + std::to_string(c.shownIndex) +
                                   ") couldn't be loaded because it has not been added to the build settings.";
            EXPECT_EQ(capture.CountContaining(expected), 1u) << capture.Text();
        }
    }
}

// Checks both halves of a replacing load: what survives from the old scene, and that references in
// the new one resolve across files.
TEST_F(LevelLoadingTest, AReplacingLoadKeepsDontDestroyOnLoadAndBuildsTheNewScene)
{
    WriteSharedAssets(true);
    WriteLevel();
    Ruvov::GameObject* old = MakeGameObject("Old Scene");
    // Kept as a number because the pointer is dangling once the load has destroyed the object.
    const int oldID = old->GetInstanceID();
    Ruvov::GameObject* keeper = MakeGameObject("Keeper");
    // Only the keeper's filter refers to this material and it is not registered itself, so it
    // survives only if the load follows references from kept objects.
    auto* keptMaterial = MakeTestObject<TestMaterial>();
    auto* keptFilter = Make<TestMeshFilter>();
    keptFilter->Reset();
    keeper->AttachComponent(*keptFilter);
    keptFilter->reference = keptMaterial;
    RegisterDontDestroyOnLoad(*keeper);
    // Registered and then destroyed, so its ID is stale when the load runs. The list must hold
    // just the keeper afterwards.
    Ruvov::GameObject* destroyedLater = MakeGameObject("Gone");
    RegisterDontDestroyOnLoad(*destroyedLater);
    DestroyObjectHighLevel(destroyedLater);

    LogCapture capture;
    // With 0 as the last argument the load may take several frames.
    // MissingFilesEndTheLoadWithoutCrashing passes 1 and expects it to be done after a single
    // frame.
    PreloadLevelOperation* operation = CreatePreloadLevelOperation("level0", "sharedassets1.assets", 1, kLoadLevelReplace, 0);
    int frames = 0;
    // Bounded, so a load that hangs fails the assertion below instead of blocking the run. The
    // sleep of 2 ms leaves the loading thread time to read, about one second over 500 frames.
    while (!operation->IsDone() && frames++ < 500)
    {
        // Progress stays at 0.9 or below until the main thread has integrated the level, and
        // reaches 1.0 only together with IsDone.
        EXPECT_LE(operation->GetProgress(), 0.9f);
        GetPreloadManager().UpdateFrame();
        Thread::Sleep(0.002);
    }
    ASSERT_TRUE(operation->IsDone()) << capture.Text();
    EXPECT_EQ(operation->GetProgress(), 1.0f);
    operation->Release();

    EXPECT_EQ(Object::IDToPointer(oldID), nullptr);
    EXPECT_NE(Object::IDToPointer(keeper->GetInstanceID()), nullptr);
    EXPECT_EQ(keeper->GetHideFlags() & 4, 0); // DontSave only while unloading
    EXPECT_EQ(keptMaterial->GetHideFlags() & 4, 0);
    EXPECT_EQ(GetPlayerLevelState().dontDestroyOnLoad, std::vector<int>{keeper->GetInstanceID()});

    // Follows the chain root, filter, material, texture. The step from filter to material leaves
    // level0 for sharedassets1.assets, so it proves that the external reference was resolved.
    Ruvov::GameObject* root = FindGameObject("Forest Root");
    ASSERT_NE(root, nullptr) << capture.Text();
    auto* filter = static_cast<TestMeshFilter*>(root->QueryComponent(TestMeshFilter::kClassID));
    ASSERT_NE(filter, nullptr);
    auto* material = dynamic_cast<TestMaterial*>(static_cast<Object*>(filter->reference));
    ASSERT_NE(material, nullptr);
    EXPECT_NE(dynamic_cast<TestTexture*>(static_cast<Object*>(material->reference)), nullptr);
    // The index is the one handed to the operation. The name comes from the build settings entry
    // "Assets/Forest.scene", without folder and extension.
    EXPECT_EQ(GetLoadedLevel(), 1);
    EXPECT_EQ(GetLoadedLevelName(), "Forest");
    EXPECT_EQ(capture.CountContaining("UnloadTime: "), 1u);
    EXPECT_EQ(capture.CountContaining("unused Assets to reduce memory usage"), 1u);
}

TEST_F(LevelLoadingTest, MissingFilesEndTheLoadWithoutCrashing)
{
    // The order matters, as files stay in the folder: the first pass finds neither file, the
    // second finds the shared assets but still no level0.
    for (bool withShared : {false, true})
    {
        if (withShared)
            WriteSharedAssets(false); // no PreloadData: the whole file still loads
        LogCapture capture;
        PreloadLevelOperation* operation =
            CreatePreloadLevelOperation("level0", "sharedassets1.assets", 1, kLoadLevelReplace, 1);
        // One frame has to be enough, even though there is nothing to read. The level index still
        // moves to 1.
        GetPreloadManager().UpdateFrame();
        EXPECT_TRUE(operation->IsDone());
        EXPECT_EQ(GetLoadedLevel(), 1);
        operation->Release();
    }
}

TEST_F(LevelLoadingTest, UnusedAssetsOperationRunsAfterTheLevelBeforeIt)
{
    WriteSharedAssets(true);
    WriteLevel();
    LogCapture capture;
    // Additive on purpose: a replacing load logs the unused-assets message itself, so the count of
    // one below could not be tied to the sweep.
    PreloadLevelOperation* level = CreatePreloadLevelOperation("level0", "sharedassets1.assets", 1, kLoadLevelAdditive, 0);
    UnloadUnusedAssetsOperation* sweep = CreateUnloadUnusedAssetsOperation();
    GetPreloadManager().CompleteAllOperations();
    EXPECT_TRUE(level->IsDone());
    EXPECT_TRUE(sweep->IsDone());
    EXPECT_NE(FindGameObject("Forest Root"), nullptr);
    EXPECT_EQ(capture.CountContaining("UnloadTime: "), 0u); // additive: nothing unloaded
    EXPECT_EQ(capture.CountContaining("unused Assets to reduce memory usage"), 1u);
    level->Release();
    sweep->Release();
}

TEST_F(LevelLoadingTest, UnloadingABundleWithOrWithoutItsObjects)
{
    WriteSharedAssets(true);
    // The second pass depends on the file being loadable again after the first has unloaded it
    // together with its objects.
    for (bool unloadAll : {true, false})
    {
        PersistentManager& persistent = *GetPersistentManager();
        // Local identifier 2 is the material written by WriteSharedAssets. Converting the PPtr on
        // the next line is what brings it into memory.
        const int materialID = persistent.GetInstanceIDFromPathAndFileID("sharedassets1.assets", 2);
        Object* material = PPtr<Object>(materialID);
        ASSERT_NE(material, nullptr) << unloadAll;
        auto* bundle = MakeTestObject<AssetBundle>();
        bundle->SetFileNames(std::make_unique<std::vector<std::string>>(std::vector<std::string>{"sharedassets1.assets"}));
        // Read before the call, since a successful unload destroys the bundle itself.
        const int bundleID = bundle->GetInstanceID();
        UnloadAssetBundle(*bundle, unloadAll);
        EXPECT_EQ(Object::IDToPointer(bundleID), nullptr);
        EXPECT_FALSE(persistent.IsFileLoaded("sharedassets1.assets"));
        if (unloadAll)
            EXPECT_EQ(Object::IDToPointer(materialID), nullptr);
        else
        {
            // Compares with the old pointer, so a material that was destroyed and loaded again
            // would not pass. It is then destroyed by hand, because the unload left it alive.
            ASSERT_EQ(Object::IDToPointer(materialID), material); // stays loaded, without its file
            DestroySingleObject(material);
        }
    }

    // A bundle without file names has nothing to unload: the call logs the message and leaves the
    // bundle alive.
    auto* empty = MakeTestObject<AssetBundle>();
    LogCapture capture;
    UnloadAssetBundle(*empty, true);
    EXPECT_EQ(capture.CountContaining("Resource file has already been unloaded."), 1u);
    EXPECT_NE(Object::IDToPointer(empty->GetInstanceID()), nullptr);
}

TEST_F(LevelLoadingTest, AdditiveLevelAppendsItsLightmapsToTheCurrentOnes)
{
    // The current settings are in dual mode in both passes, so the single mode pass has to warn
    // and the dual one has to stay silent.
    for (int loadedMode : {kSingleLightmapsMode, kDualLightmapsMode})
    {
        SCOPED_TRACE(loadedMode);
        WriteSharedAssets(true);
        WriteLevelWithLightmaps(loadedMode);
        auto* current = Make<LightmapSettings>();
        // Three lightmaps here and two in the level file make the five expected below. The mode is
        // left at its default, which the expected warning names as Dual Lightmaps.
        current->SetLightmaps(std::vector<LightmapData>(3));
        SetManagerPtrInContext(ManagerContext::kLightmapSettings, current);
        LogCapture capture;
        PreloadLevelOperation* level =
            CreatePreloadLevelOperation("level0", "sharedassets1.assets", 1, kLoadLevelAdditive, 0);
        GetPreloadManager().CompleteAllOperations();
        EXPECT_TRUE(level->IsDone());
        EXPECT_NE(FindGameObject("Lit Root"), nullptr);
        EXPECT_EQ(5u, current->GetLightmaps().size());
        // The merge goes into the existing object. The manager slot must not switch to the
        // settings that came with the level.
        EXPECT_EQ(&GetLightmapSettings(), current);
        const size_t warnings = capture.CountContaining(
            "The loaded level has a different lightmaps mode than the current one. Current: Dual Lightmaps. Loaded: "
            "Single Lightmaps. Will use: Dual Lightmaps.");
        EXPECT_EQ(loadedMode == kSingleLightmapsMode ? 1u : 0u, warnings);
        EXPECT_EQ(kDualLightmapsMode, current->GetLightmapsMode());
        std::vector<Object*> all;
        Object::FindObjectsOfType(LightmapSettings::kClassID, &all, false);
        EXPECT_EQ(1u, all.size()); // the loaded settings object is gone
        level->Release();
        // Prepares the next pass: a remaining root could be found in place of the new one, a
        // remaining settings object would make the count two, and level0 has to be let go before
        // it is written again with another mode. The slot is cleared before its object is
        // destroyed, so it never points to a dead one.
        DestroyObjectHighLevel(FindGameObject("Lit Root"));
        SetManagerPtrInContext(ManagerContext::kLightmapSettings, nullptr);
        DestroySingleObject(current);
        GetPersistentManager()->UnloadFile("level0");
    }
}

namespace
{
// These write to the log, so their place in the captured text shows when they ran relative to the
// loader's own messages.
void LevelLoadingMarkUnload() { LogPrintf("after level unload\n"); }
void LevelLoadingMarkLoad() { LogPrintf("after level load\n"); }
} // namespace

TEST_F(LevelLoadingTest, GlobalCallbacksRunAroundAReplacingLoadOnly)
{
    WriteSharedAssets(true);
    WriteLevel();
    GetGlobalCallbacks().afterLevelUnload.Register(&LevelLoadingMarkUnload);
    GetGlobalCallbacks().afterLevelLoad.Register(&LevelLoadingMarkLoad);
    for (int mode : {kLoadLevelAdditive, kLoadLevelReplace})
    {
        // A new capture for each pass keeps the text of the additive load out of the checks on the
        // replacing one.
        LogCapture capture;
        PreloadLevelOperation* level = CreatePreloadLevelOperation("level0", "sharedassets1.assets", 1, mode, 0);
        GetPreloadManager().CompleteAllOperations();
        EXPECT_TRUE(level->IsDone());
        level->Release();
        const std::string text = capture.Text();
        const size_t unload = text.find("after level unload");
        const size_t load = text.find("after level load");
        if (mode == kLoadLevelAdditive)
        {
            EXPECT_EQ(std::string::npos, unload) << text;
            EXPECT_EQ(std::string::npos, load) << text;
            continue;
        }
        ASSERT_NE(std::string::npos, unload) << text;
        ASSERT_NE(std::string::npos, load) << text;
        // If the time were never logged, find would return npos, the largest value. This check
        // would then pass, but the next one would fail, so the pair also proves that the line is
        // there.
        EXPECT_LT(unload, text.find("UnloadTime: ")) << "before the unload time is logged";
        EXPECT_LT(text.find("UnloadTime: "), load);
    }
    // The callback lists are process-wide, so later tests with replacing loads would run these
    // markers too.
    GetGlobalCallbacks().afterLevelUnload.Unregister(&LevelLoadingMarkUnload);
    GetGlobalCallbacks().afterLevelLoad.Unregister(&LevelLoadingMarkLoad);
}

namespace
{
// Stands for the procedural-material system: its batch stays open until the
// main thread has run its update twice while the loading thread waits.
class HeldSubstanceBatch final : public ISubstanceLoading
{
public:
    void BeginLoadBatch() override { ++batchesBegun; }
    bool IsLoadBatchDone() override { return done.load(); }
    bool IsIdle() const override { return done.load(); }
    void WaitForLoadBatch(LoadProgress* progress) override
    {
        waitedWithProgress = progress != nullptr && progress->totalItems > 0;
        // Ends after two updates, or after 5000 polls of 1 ms if the main thread never updates.
        // The batch then counts as done as well, so the test fails on its update count and does
        // not hang.
        for (int polls = 0; updates.load() < 2 && polls < 5000; ++polls)
            Thread::Sleep(0.001);
        done = true;
    }
    void Update(bool discard) override
    {
        ++updates;
        // Stays true once set, so a single discarding update among many is still seen at the end.
        discarded = discarded || discard;
    }

    std::atomic<int> batchesBegun{0};
    std::atomic<int> updates{0};
    std::atomic<bool> done{false};
    std::atomic<bool> waitedWithProgress{false};
    std::atomic<bool> discarded{false};
};
} // namespace

TEST_F(LevelLoadingTest, ALevelLoadOpensABatchAndTheMainThreadUpdatesItWhileTheLoadingThreadWaits)
{
    WriteSharedAssets(true);
    WriteLevel();
    HeldSubstanceBatch batch;
    SetISubstanceLoading(&batch);
    PreloadLevelOperation* operation = CreatePreloadLevelOperation("level0", "sharedassets1.assets", 1, kLoadLevelReplace, 0);
    for (int frames = 0; !operation->IsDone() && frames < 2000; ++frames)
    {
        GetPreloadManager().UpdateFrame();
        Thread::Sleep(0.001);
    }
    // Comes before the assertion, which may leave the test early: the batch is a local object and
    // must not stay installed after it is gone.
    SetISubstanceLoading(nullptr);
    ASSERT_TRUE(operation->IsDone());
    operation->Release();
    EXPECT_EQ(batch.batchesBegun.load(), 1);
    EXPECT_TRUE(batch.waitedWithProgress.load());
    // Not exactly two, as the main thread may update again before the waiting thread notices the
    // second one.
    EXPECT_GE(batch.updates.load(), 2);
    EXPECT_FALSE(batch.discarded.load());
    // Once the batch is done the queue's steps leave the system alone.
    const int updates = batch.updates.load();
    // Installed again while its done flag is still set, so it reports idle, and a frame step must
    // not call Update.
    SetISubstanceLoading(&batch);
    GetPreloadManager().UpdateFrame();
    SetISubstanceLoading(nullptr);
    EXPECT_EQ(batch.updates.load(), updates);
    DestroyObjectHighLevel(FindGameObject("Forest Root"));
}
