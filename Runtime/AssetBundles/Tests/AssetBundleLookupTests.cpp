/*
 * Checks how a bundle turns a name and a type into an asset, and which objects it reads on the
 * way. The three preload entries refer to IDs without a live object, so resolving one goes to the
 * installed source. RecordingSource notes the ID and returns null, which makes its list the exact
 * order of requests. Table index i stands for ID 1002 + 2 * i, so a range of index 1 and size 2
 * shows up as 1004, 1006.
 */
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLookup.h"
#include "Runtime/AssetBundles/Tests/AssetBundleTestSupport.h"
#include "Runtime/Core/Objects/PersistentObjectSource.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kTextAssetClassID = TestTextAsset::kClassID;
constexpr int kTransformClassID = 4;

// Loads objects of known IDs on demand and records each load.
class RecordingSource : public PersistentObjectSource
{
public:
    Object* ReadObject(int instanceID) override
    {
        reads.push_back(instanceID);
        // Null leaves the object unloaded, so a later case that touches the same ID is recorded
        // again.
        return nullptr;
    }
    Object* ReadObjectThreaded(int instanceID) override { return ReadObject(instanceID); }
    bool IsObjectAvailable(int) override { return false; }
    void MakeObjectUnpersistent(int, bool) override {}

    std::vector<int> reads;
};

class AssetBundleLookup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetPersistentObjectSource(&source);
        bundle = NewBundle();
        // Three preload entries that are not loaded, at IDs 1002, 1004, 1006.
        bundle->m_PreloadTable = {PPtr<Object>(1002), PPtr<Object>(1004), PPtr<Object>(1006)};
    }
    // The source is a member of the fixture and must be uninstalled before it is destroyed.
    void TearDown() override { SetPersistentObjectSource(nullptr); }

    AssetInfo Info(Object* asset, int index = 0, int size = 0)
    {
        AssetInfo info;
        info.preloadIndex = index;
        info.preloadSize = size;
        info.asset = PPtr<Object>(asset);
        return info;
    }

    RecordingSource source;
    AssetBundle* bundle = nullptr;
};
} // namespace

TEST_F(AssetBundleLookup, NamesFoldOnlyAsciiLetters)
{
    Object* hero = NewObject(kTextAssetClassID);
    // In UTF-8, c3 89 is a capital E with acute and c3 a9 the small one. The second query differs
    // from the key only in ASCII letters and is found; the third has a9 where the key has 89 and
    // is not.
    bundle->m_Container.emplace("textures/hero_\xc3\x89t\xc3\xa9", Info(hero));
    struct Case
    {
        const char* name;
        bool found;
    };
    const Case cases[] = {
        {"textures/hero_\xc3\x89t\xc3\xa9", true},
        {"TEXTURES/Hero_\xc3\x89T\xc3\xa9", true},
        {"textures/hero_\xc3\xa9t\xc3\xa9", false}, // non-ASCII letters keep their case
        {"textures/hero", false},
    };
    for (const Case& c : cases)
    {
        const auto [first, last] = GetContainerRange(*bundle, c.name);
        // An empty range, with first equal to last, means the name is absent.
        EXPECT_EQ(first != last, c.found) << c.name;
    }
}

TEST_F(AssetBundleLookup, LoadAssetTakesTheFirstEntryOfTheTypeInInsertionOrder)
{
    Object* wrongType = NewObject(TestGameObject::kClassID);
    Object* first = NewObject(kTextAssetClassID);
    Object* second = NewObject(kTextAssetClassID);
    // A multimap keeps equal keys in insertion order, so the lookup meets the wrong type first and
    // must pass over it.
    bundle->m_Container.emplace("hero", Info(wrongType));
    bundle->m_Container.emplace("hero", Info(first, 0, 2));
    // Its range is entry 2 alone, so a read of 1006 would reveal that this entry was used too.
    bundle->m_Container.emplace("hero", Info(second, 2, 1));
    bundle->m_Container.emplace("missing", Info(nullptr));

    ClassTypeQuery textAssets(kTextAssetClassID);
    EXPECT_EQ(LoadAsset(*bundle, "Hero", textAssets), first);
    // The chosen entry's preload range was loaded, and only that one.
    EXPECT_EQ(source.reads, (std::vector<int>{1002, 1004}));
    // The name exists, but its entry refers to no object.
    EXPECT_EQ(LoadAsset(*bundle, "missing", textAssets), nullptr);
    EXPECT_EQ(LoadAsset(*bundle, "nobody", textAssets), nullptr);
}

TEST_F(AssetBundleLookup, AComponentTypeFindsTheComponentOfAGameObject)
{
    Object* gameObject = NewObject(TestGameObject::kClassID);
    Object* component = NewObject(kTextAssetClassID);
    bundle->m_Container.emplace("hero", Info(gameObject, 1, 1));
    ClassTypeQuery transforms(kTransformClassID);
    EXPECT_EQ(LoadAsset(*bundle, "hero", transforms), nullptr);
    // The entry was rejected without touching its preload range.
    EXPECT_TRUE(source.reads.empty());

    // The game object is not of class 4 itself, so the query has to answer through this map. The
    // component is a text asset standing in; its own class is not what decides.
    transforms.components[gameObject->GetInstanceID()] = component;
    EXPECT_EQ(LoadAsset(*bundle, "hero", transforms), component);
    EXPECT_EQ(source.reads, (std::vector<int>{1004}));
}

TEST_F(AssetBundleLookup, PreloadRangesStayInsideTheTable)
{
    struct Case
    {
        int index;
        int size;
        std::vector<int> reads;
    };
    // Ranges are cut to the three entries: {2, 5} covers 2 to 6 and leaves entry 2, while {-1, 2}
    // covers -1 and 0 and leaves entry 0. In the fifth case index plus size exceeds a 32-bit int,
    // and the range must still come out empty.
    const Case cases[] = {
        {0, 3, {1002, 1004, 1006}},
        {2, 5, {1006}},
        {-1, 2, {1002}},
        {3, 1, {}},
        {0x7fffffff, 0x7fffffff, {}},
        {1, 0, {}},
    };
    for (const Case& c : cases)
    {
        source.reads.clear();
        PreloadAssetRange(*bundle, Info(nullptr, c.index, c.size));
        EXPECT_EQ(source.reads, c.reads) << c.index << " " << c.size;
    }
}

TEST_F(AssetBundleLookup, TheMainAssetLoadsItsPreloadRangeOnlyWhenNotLoaded)
{
    Object* loaded = NewObject(kTextAssetClassID);
    bundle->m_MainAsset = Info(loaded, 0, 2);
    EXPECT_EQ(GetMainAsset(*bundle), loaded);
    // The range covers two entries, but an asset already in memory causes no reads.
    EXPECT_TRUE(source.reads.empty());

    bundle->m_MainAsset.asset = PPtr<Object>(2000);
    EXPECT_EQ(GetMainAsset(*bundle), nullptr);
    // The preload range comes first and the asset itself, 2000, last.
    EXPECT_EQ(source.reads, (std::vector<int>{1002, 1004, 2000}));
}

TEST_F(AssetBundleLookup, PreloadingAnAssetByPathOrTheMainAsset)
{
    // Assets by instance ID, none loaded.
    const auto notLoaded = [this](int instanceID, int index, int size) {
        AssetInfo info = Info(nullptr, index, size);
        // Replaces the null reference with an ID that has no live object, which Info cannot
        // express because it takes a pointer.
        info.asset = PPtr<Object>(instanceID);
        return info;
    };
    bundle->m_Container.insert({"hero", notLoaded(3000, 1, 2)});
    bundle->m_Container.insert({"hero", notLoaded(3002, 0, 3)}); // a later entry of the name is not used
    bundle->m_Container.insert({"loaded", Info(NewObject(kTextAssetClassID), 0, 3)});
    bundle->m_MainAsset = notLoaded(4000, 2, 1);
    struct Case
    {
        const char* path;
        std::vector<int> reads;
    };
    const Case cases[] = {
        {"hero", {1004, 1006}},
        {"Hero", {1004, 1006}},
        {"loaded", {}},  // its asset is loaded: nothing ahead
        {"villain", {}}, // not in the container
        {"", {1006}},    // the main asset
    };
    for (const Case& c : cases)
    {
        source.reads.clear();
        bundle->PreloadAsset(c.path);
        EXPECT_EQ(source.reads, c.reads) << c.path; // the asset itself is never read
    }
}
