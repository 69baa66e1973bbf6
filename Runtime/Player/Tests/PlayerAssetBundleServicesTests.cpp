// Bundles loaded by the player from a stream's memory: the files are opened
// by the persistent manager, the bundle object and its assets are read from
// them, and unloading closes them again.
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/AssetBundles/AssetBundleLookup.h"
#include "Runtime/AssetBundles/AssetBundleServices.h"
#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/PersistentManager/PersistentManager.h"
#include "Runtime/Player/Testing/TestAssetBundle.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/WebStream/WebStream.h"

#include <gtest/gtest.h>

namespace
{
// The name the persistent manager knows the bundle's inner file by. The tests use it to ask
// whether the file is open and to find its objects.
constexpr const char* kHeroFile = "CAB-hero";
constexpr const char* kNotRightVersion =
    "The asset bundle 'hero.ruvov3d' can't be loaded because it was not built with the right version or build target.";

// The type filter handed to LoadAsset: it accepts objects of the class or of one derived from it.
// It offers no component lookup, so an asset matches by its own class alone.
class OfClass : public AssetTypeQuery
{
public:
    explicit OfClass(int classID) : m_ClassID(classID) {}
    bool IsOfType(Object& object) const override { return object.IsDerivedFrom(m_ClassID); }
    Object* FindComponentOfType(Object&) const override { return nullptr; }

private:
    int m_ClassID;
};

// Each test gets its own booted player, because gtest builds a new fixture for each one; files
// left open by one test cannot get in the way of the next.
class PlayerAssetBundleTest : public testing::Test
{
protected:
    void SetUp() override { player.BootWithCodeManagers(); }

    // Every load passes the same bundle name, the one quoted in the log messages the tests count.
    static AssetBundle* Load(const ProcessedBundleStream& download)
    {
        return LoadAssetBundleFromStream(download.stream, "hero.ruvov3d", true);
    }

    // Turns an object's number inside the file into its instance ID in this run. In the test
    // bundle 1 is the bundle object, 2 the hero and 3 the hero's transform.
    static int FileObjectID(int localIdentifier)
    {
        return GetPersistentManager()->GetInstanceIDFromPathAndFileID(kHeroFile, localIdentifier);
    }

    TestPlayer player;
};

TEST_F(PlayerAssetBundleTest, TheStartedEngineInstallsTheServicesAndCleanUpRemovesThem)
{
    EXPECT_NE(GetAssetBundleServices(), nullptr);
    // Shut down by hand, so that the services can be looked at after the engine has stopped but
    // before the fixture goes.
    player.Shutdown();
    EXPECT_EQ(GetAssetBundleServices(), nullptr);
}

// All cases use the same inner file name, so each must close its file before the next can load; a
// file left open would have the next bundle refused as a duplicate.
TEST_F(PlayerAssetBundleTest, ABundleIsReadFromItsStreamsBlocksAndItsAssetsLoadByName)
{
    struct Case
    {
        const char* name;
        bool compressed;
        std::size_t notesLength;
    };
    // Notes of 250000 bytes put the file's end in the stream's third block.
    const Case cases[] = {{"stored", false, 16}, {"compressed", true, 16}, {"over three blocks", false, 250000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestAssetBundleContents contents;
        contents.compressed = c.compressed;
        contents.notesLength = c.notesLength;
        ProcessedBundleStream download(WriteTestAssetBundle(contents));
        ASSERT_EQ(download.stream->GetError(), "");

        AssetBundle* bundle = Load(download);
        ASSERT_NE(bundle, nullptr);
        EXPECT_EQ(bundle->GetInstanceID(), FileObjectID(1));
        EXPECT_TRUE(GetPersistentManager()->IsFileLoadedFromMemory(kHeroFile));
        // Loading the same stream a second time gives back the bundle already made from it, unlike
        // a second stream with the same files, which is refused.
        EXPECT_EQ(Load(download), bundle);

        auto* hero = dynamic_cast<Ruvov::GameObject*>(GetMainAsset(*bundle));
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->GetInstanceID(), FileObjectID(2));
        EXPECT_EQ(hero->GetName(), std::string("Hero"));
        ASSERT_NE(hero->GetTransform(), nullptr);
        EXPECT_EQ(hero->GetTransform()->GetInstanceID(), FileObjectID(3));
        // Asked for with a capital letter here and in lower case by the later tests; both
        // spellings must find the asset.
        auto* notes = dynamic_cast<TextAsset*>(LoadAsset(*bundle, "Notes", OfClass(TextAsset::kClassID)));
        ASSERT_NE(notes, nullptr);
        // The whole text is compared, so in the long case a piece lost or misplaced where two
        // blocks meet would show.
        EXPECT_EQ(notes->GetScript(), EngineString(c.notesLength, 'n'));

        // The bundle is one of its file's objects, and is destroyed once.
        const int heroID = hero->GetInstanceID();
        // Capturing starts just before the unload, so the empty log speaks for the unload alone.
        LogCapture log;
        UnloadAssetBundle(*bundle, true);
        EXPECT_EQ(log.Text(), "");
        EXPECT_FALSE(GetPersistentManager()->IsFileLoaded(kHeroFile));
        EXPECT_EQ(Object::IDToPointer(heroID), nullptr);
    }
}

// The flag of UnloadAssetBundle decides the fate of loaded assets: with false the file is closed
// but the hero lives on, with true the assets are destroyed too. The second load must succeed
// although the first load's hero still exists.
TEST_F(PlayerAssetBundleTest, AnUnloadedBundleCanBeLoadedAgainAndKeepsWhatWasAskedToStay)
{
    const std::vector<std::uint8_t> container = WriteTestAssetBundle();
    ProcessedBundleStream first(container);
    AssetBundle* bundle = Load(first);
    ASSERT_NE(bundle, nullptr);
    Object* hero = GetMainAsset(*bundle);
    ASSERT_NE(hero, nullptr);
    // The ID is kept so that the check after the unload goes through the object table and not
    // through a pointer that might be dangling.
    const int heroID = hero->GetInstanceID();
    UnloadAssetBundle(*bundle, false);
    EXPECT_FALSE(GetPersistentManager()->IsFileLoaded(kHeroFile));
    EXPECT_NE(Object::IDToPointer(heroID), nullptr);

    ProcessedBundleStream second(container);
    AssetBundle* again = Load(second);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(LoadAsset(*again, "notes", OfClass(TextAsset::kClassID)), nullptr);
    UnloadAssetBundle(*again, true);
}

TEST_F(PlayerAssetBundleTest, ASecondBundleWithTheSameFilesIsRefusedAndTheFirstStaysUsable)
{
    const std::vector<std::uint8_t> container = WriteTestAssetBundle();
    ProcessedBundleStream first(container);
    // The same bytes in a stream of its own: it is the file name inside that clashes, not the
    // stream.
    ProcessedBundleStream second(container);
    AssetBundle* bundle = Load(first);
    ASSERT_NE(bundle, nullptr);
    {
        LogCapture log;
        EXPECT_EQ(Load(second), nullptr);
        EXPECT_EQ(log.CountContaining("The asset bundle 'hero.ruvov3d' can't be loaded because another asset bundle with the "
                                      "same files are already loaded"),
                  1u);
    }
    // The refusal must leave the open file alone, so an asset not read before still loads from it.
    EXPECT_NE(LoadAsset(*bundle, "notes", OfClass(TextAsset::kClassID)), nullptr);
    UnloadAssetBundle(*bundle, true);
}

TEST_F(PlayerAssetBundleTest, AFileThatCannotBeReadGivesNoBundleAndStaysClosed)
{
    // The cuts are measured on the inner file, not on the container around it, so they fall inside
    // the file the persistent manager has to read.
    const std::size_t fullSize = WriteTestAssetBundleFile().size();
    struct Case
    {
        const char* name;
        std::size_t keptBytes;
    };
    // The cuts run from 12 bytes to a single missing byte, and all of them must end in the same
    // single message.
    const Case cases[] = {{"header cut", 12}, {"metadata cut", fullSize / 2}, {"last byte gone", fullSize - 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestAssetBundleContents contents;
        contents.truncateFileTo = c.keptBytes;
        ProcessedBundleStream download(WriteTestAssetBundle(contents));
        LogCapture log;
        EXPECT_EQ(Load(download), nullptr);
        EXPECT_EQ(log.CountContaining(kNotRightVersion), 1u);
        // A failed load has to close the file again, which also leaves its name free for the next
        // case.
        EXPECT_FALSE(GetPersistentManager()->IsFileLoaded(kHeroFile));
    }
}

TEST_F(PlayerAssetBundleTest, ClassHashesAreComparedWithTheBuildsAndAMismatchUnloadsTheBundle)
{
    // The build knows a hash for GameObject only. The bundle also lists Transform with 0x42, and
    // as the equal case still loads, a class without an entry in the build does not count as a
    // mismatch.
    GetBuildSettings().runtimeClassHashes = {{Ruvov::GameObject::kClassID, 0x1234}};
    struct Case
    {
        const char* name;
        std::uint32_t bundleHash;
        bool loads;
    };
    const Case cases[] = {{"equal", 0x1234, true}, {"different", 0x9999, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestAssetBundleContents contents;
        contents.classHashes = {{Ruvov::GameObject::kClassID, c.bundleHash}, {Transform::kClassID, 0x42}};
        ProcessedBundleStream download(WriteTestAssetBundle(contents));
        LogCapture log;
        AssetBundle* bundle = Load(download);
        EXPECT_EQ(bundle != nullptr, c.loads);
        EXPECT_EQ(GetPersistentManager()->IsFileLoaded(kHeroFile), c.loads);
        if (bundle != nullptr)
        {
            // Unloaded here so that the file name is free for the mismatch case that follows.
            UnloadAssetBundle(*bundle, true);
            continue;
        }
        EXPECT_EQ(log.CountContaining("AssetBundle loading failed because the GameObject class serialization hash does not "
                                      "match. Supported: 00001234, loading: 00009999"),
                  1u);
        EXPECT_EQ(log.CountContaining("contains run-time classes of incompatible version"), 1u);
        // The bundle object itself is gone as well, not just its file closed.
        EXPECT_EQ(Object::IDToPointer(FileObjectID(1)), nullptr);
    }
}

TEST_F(PlayerAssetBundleTest, ScriptHashesAreComparedWithTheLoadedScriptsOnly)
{
    auto* script = static_cast<MonoScript*>(Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    script->Init(EngineString(), "Hero", "Game", "Assembly-CSharp.dll", false);
    RegisterScript(*script);
    // Taken from the registered script and not written as a constant, so the cases hold whatever
    // the hash turns out to be. Adding 5 gives another value even if the unsigned sum wraps.
    const std::uint32_t loadedHash = script->GetPropertiesHash();
    struct Case
    {
        const char* name;
        AssetBundleScriptInfo script;
        bool loads;
    };
    // A script is matched by class name, namespace and assembly together. The first two cases
    // carry a wrong hash but differ in name or assembly, so nothing is compared and they load;
    // only the last matches on all three with another hash.
    const Case cases[] = {
        {"not loaded", {"Ghost", "Game", "Assembly-CSharp.dll", loadedHash + 5}, true},
        {"other assembly", {"Hero", "Game", "Other.dll", loadedHash + 5}, true},
        {"equal", {"Hero", "Game", "Assembly-CSharp.dll", loadedHash}, true},
        {"different", {"Hero", "Game", "Assembly-CSharp.dll", loadedHash + 5}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestAssetBundleContents contents;
        contents.scripts = {c.script};
        ProcessedBundleStream download(WriteTestAssetBundle(contents));
        LogCapture log;
        AssetBundle* bundle = Load(download);
        EXPECT_EQ(bundle != nullptr, c.loads);
        if (bundle != nullptr)
        {
            UnloadAssetBundle(*bundle, true);
            continue;
        }
        EXPECT_EQ(log.CountContaining(Format("AssetBundle loading failed because the Game.Hero script serialization hash does "
                                             "not match. Supported: %08x, loading: %08x",
                                             loadedHash, loadedHash + 5)),
                  1u);
        EXPECT_EQ(log.CountContaining("references scripts that are not compatible with the currently loaded ones"), 1u);
        EXPECT_FALSE(GetPersistentManager()->IsFileLoaded(kHeroFile));
    }
}

// Calls the services directly with bare memory blocks, without a stream or a bundle object, to
// check the block pointer and the begin and end offsets.
TEST_F(PlayerAssetBundleTest, StreamsWithoutMemoryBlocksOrWithAnEmptyRangeOpenNoFile)
{
    AssetBundleServices& services = *GetAssetBundleServices();
    const std::vector<std::uint8_t> file = WriteTestAssetBundleFile();
    std::uint8_t* block = const_cast<std::uint8_t*>(file.data());
    EXPECT_FALSE(services.AddMemoryFile("CAB-nowhere", nullptr, 0, 100));
    // The range runs from 40 up to but not including 40, so it holds no bytes; the next one ends
    // before it begins.
    EXPECT_FALSE(services.AddMemoryFile("CAB-empty", &block, 40, 40));
    EXPECT_FALSE(services.AddMemoryFile("CAB-reversed", &block, 40, 20));
    EXPECT_TRUE(services.AddMemoryFile(kHeroFile, &block, 0, static_cast<std::uint32_t>(file.size())));
    EXPECT_TRUE(services.IsFileLoaded(kHeroFile));
    EXPECT_EQ(services.GetClassIDOfFileObject(kHeroFile, 1), AssetBundle::kClassID);
    // The file has no object 9, and -1 stands for that instead of a class ID.
    EXPECT_EQ(services.GetClassIDOfFileObject(kHeroFile, 9), -1);
    // Closed by hand because the bytes belong to the local vector, which is destroyed at the end
    // of the test while the fixture's player still runs.
    GetPersistentManager()->UnloadFile(kHeroFile);
}
} // namespace
