/*
 * Builds the stored form of a resource index by hand, reads it into a ResourceManager and checks
 * key order, path lookup, dependency loading and reference remapping. The builder writes entries
 * and records in the order given, so a test can feed unsorted data and see what reading makes of
 * it. Results are flattened to pairs of key and instance ID, which lets one vector comparison
 * check order, duplicates and targets together. Loading is observed through a fake object source
 * that records each read.
 */
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Settings/ResourceManager.h"
#include "Runtime/Settings/Tests/SettingsTestClasses.h"
#include "Runtime/Settings/Tests/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct StoredEntry
{
    const char* key;
    std::int32_t instanceID;
};

struct StoredRecord
{
    std::int32_t object;
    std::vector<std::int32_t> dependencies;
};

// A stored reference is eight bytes, the m_FileID and m_PathID of the type tree below. The
// instance ID goes into the first half and the second stays 0.
void PPtrBytes(Bytes& b, std::int32_t instanceID)
{
    Le32(b, std::uint32_t(instanceID));
    Le32(b, 0);
}

Bytes ResourceManagerBytes(const std::vector<StoredEntry>& entries, const std::vector<StoredRecord>& records)
{
    Bytes b;
    Le32(b, std::uint32_t(entries.size()));
    for (const StoredEntry& entry : entries)
    {
        StoredText(b, entry.key);
        PPtrBytes(b, entry.instanceID);
    }
    Le32(b, std::uint32_t(records.size()));
    for (const StoredRecord& record : records)
    {
        PPtrBytes(b, record.object);
        Le32(b, std::uint32_t(record.dependencies.size()));
        for (std::int32_t dependency : record.dependencies)
            PPtrBytes(b, dependency);
    }
    return b;
}

ResourceManager* Read(const Bytes& bytes)
{
    ResourceManager* manager = NewManager<ResourceManager>();
    ReadResult result = ReadObject(*manager, bytes);
    EXPECT_EQ(result.end, bytes.size());
    EXPECT_FALSE(result.outOfBounds);
    return manager;
}

std::vector<std::pair<std::string, int>> Entries(ResourceManager::Range range)
{
    std::vector<std::pair<std::string, int>> out;
    for (const ResourceManager::Entry& entry : range)
        out.emplace_back(entry.first, entry.second.GetInstanceID());
    return out;
}
} // namespace

TEST(ResourceManager, ReadingOrdersKeysByBytesAndKeepsDuplicatesInFileOrder)
{
    const std::vector<StoredEntry> stored = {{"ui/b", 10}, {"tex", 20}, {"ui", 30}, {"tex", 22},
                                             {"Caps/Tex", 40}, {"\xC3\xA9t\xC3\xA9", 50}, {"ui!", 60}, {"tex", 24}};
    ResourceManager* manager = Read(ResourceManagerBytes(stored, {}));
    using E = std::pair<std::string, int>;
    // Bytes compare as unsigned, so the key starting with 0xC3 comes last, after the ASCII ones. A
    // shorter key precedes its extensions, and '!' (0x21) sorts before '/' (0x2F). The three "tex"
    // entries keep their file order of 20, 22, 24.
    const std::vector<E> expected = {{"Caps/Tex", 40}, {"tex", 20}, {"tex", 22}, {"tex", 24}, {"ui", 30},
                                     {"ui!", 60}, {"ui/b", 10}, {"\xC3\xA9t\xC3\xA9", 50}};
    EXPECT_EQ(Entries(manager->GetAllEntries()), expected);

    // Writing stores the container order and reads back the same.
    std::vector<StoredEntry> sorted;
    // The loop variable must be a reference: StoredEntry keeps only the raw pointer, so the
    // strings have to live on in the expected list until the bytes are built.
    for (const E& entry : expected)
        sorted.push_back({entry.first.c_str(), entry.second});
    const Bytes written = WriteObject(*manager);
    EXPECT_EQ(written, ResourceManagerBytes(sorted, {}));
    EXPECT_EQ(Entries(Read(written)->GetAllEntries()), expected);

    // A second read replaces the index.
    ReadObject(*manager, ResourceManagerBytes({{"only", 2}}, {}));
    EXPECT_EQ(Entries(manager->GetAllEntries()), (std::vector<E>{{"only", 2}}));
}

TEST(ResourceManager, FindPathLowersOnlyTheQuery)
{
    ResourceManager* manager = Read(ResourceManagerBytes(
        {{"ui/button", 2}, {"Caps/Tex", 4}, {"tex", 6}, {"tex", 8}, {"textures", 10}, {"te", 12}}, {}));
    using E = std::pair<std::string, int>;
    // The query is lowered to "ui/button" before the lookup, which needs an exact match on the
    // whole key.
    EXPECT_EQ(Entries(manager->FindPath("UI/Button")), (std::vector<E>{{"ui/button", 2}}));
    EXPECT_EQ(Entries(manager->FindPath("TEX")), (std::vector<E>{{"tex", 6}, {"tex", 8}}));
    // The stored key keeps its capitals while the query becomes "caps/tex", so neither spelling
    // finds this entry.
    EXPECT_TRUE(manager->FindPath("Caps/Tex").empty());
    EXPECT_TRUE(manager->FindPath("caps/tex").empty());
    EXPECT_TRUE(manager->FindPath("").empty());
    // A folder name is not a key, even though "ui/button" begins with it.
    EXPECT_TRUE(manager->FindPath("ui").empty());
    EXPECT_TRUE(manager->FindPath("missing/path").empty());
}

TEST(ResourceManager, FolderTestOfLoadingEverything)
{
    struct Case
    {
        const char* key;
        const char* path;
        bool inFolder;
    };
    // A key is inside when it equals the path or continues it at a slash, so "uimenu" is not in
    // "ui". A path ending in a slash excludes the folder's own key. The empty path contains
    // everything, and case is ignored, unlike for stored keys in FindPath.
    const Case cases[] = {
        {"ui", "ui", true},         {"ui/a", "ui", true},    {"ui/b/c", "ui", true},    {"uimenu", "ui", false},
        {"ui", "ui/", false},       {"ui/a", "ui/", true},   {"ui/b/c", "ui/", true},   {"anything", "", true},
        {"", "", true},             {"UI/a", "ui", true},    {"u", "ui", false},        {"ui/", "ui", true},
        {"uiX/a", "ui", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsResourcePathInFolder(c.key, c.path), c.inFolder) << c.key << " in " << c.path;
}

TEST(ResourceManager, DependenciesAreSortedAfterReadingAndLoadedDepthFirstOnce)
{
    FakeObjectSource source;
    // 100 -> 200, 300; 200 -> 300, 400; 300 -> 100 (a cycle); 400 has no record; 500 cannot load.
    for (int id : {200, 300, 400})
        source.Provide(id, TestMaterial::kClassID);
    // The records are stored as 300, 100, 200 so that the check below proves that reading sorts
    // them by object ID.
    const std::vector<StoredRecord> records = {{300, {100, 500}}, {100, {200, 300}}, {200, {300, 400}}};
    ResourceManager* manager = Read(ResourceManagerBytes({}, records));
    std::vector<int> order;
    for (const ResourceManager_Dependency& record : manager->GetDependentAssets())
        order.push_back(record.m_Object.GetInstanceID());
    EXPECT_EQ(order, (std::vector<int>{100, 200, 300}));

    manager->LoadDependencies(100);
    // Each dependency is dereferenced as it is reached; a loaded one is not read again.
    EXPECT_EQ(source.reads, (std::vector<int>{200, 300, 100, 500, 400}));
    EXPECT_NE(Object::IDToPointer(400), nullptr);

    // Cleared so that only reads caused by the next two calls could show up. Neither 400 nor 0 has
    // a record.
    source.reads.clear();
    manager->LoadDependencies(400); // no record: loads nothing more
    manager->LoadDependencies(0);
    EXPECT_TRUE(source.reads.empty());
}

TEST(ResourceManager, RemapVisitsEveryValueAndRecord)
{
    ResourceManager* manager = Read(ResourceManagerBytes({{"a", 2}, {"b", 4}}, {{6, {8, 10}}}));
    // Five references are visited: two entry values, the record's object and its two dependencies.
    // Each ID moves up by 1000, so the last one goes from 10 to 1010.
    EXPECT_EQ(RemapObject(*manager, 1000), 5);
    EXPECT_EQ(Entries(manager->GetAllEntries()), (std::vector<std::pair<std::string, int>>{{"a", 1002}, {"b", 1004}}));
    EXPECT_EQ(manager->GetDependentAssets()[0].m_Dependencies[1].GetInstanceID(), 1010);
}

TEST(ResourceManager, IndexKeepsNoAssetAlive)
{
    EXPECT_TRUE(NewManager<ResourceManager>()->IgnoreInGarbageDependencyTracking());
}

TEST(ResourceManager, TypeTree)
{
    ResourceManager* manager = NewManager<ResourceManager>();
    // The whole text must match, including the eight-byte references made of two ints that the
    // byte builder above imitates.
    const char* expected = R"(ResourceManager Base -1 meta 0x8000
  map m_Container -1 meta 0x8000
    Array Array -1 meta 0x8000
      int size 4
      pair data -1 meta 0x8000
        string first -1 meta 0x8000
          Array Array -1 meta 0x4001
            int size 4 meta 0x1
            char data 1 meta 0x1
        PPtr<Object> second 8
          int m_FileID 4 meta 0x1
          int m_PathID 4 meta 0x1
  vector m_DependentAssets -1
    Array Array -1
      int size 4
      ResourceManager_Dependency data -1
        PPtr<Object> m_Object 8
          int m_FileID 4 meta 0x1
          int m_PathID 4 meta 0x1
        vector m_Dependencies -1
          Array Array -1
            int size 4
            PPtr<Object> data 8
              int m_FileID 4 meta 0x1
              int m_PathID 4 meta 0x1
)";
    EXPECT_EQ(ObjectTypeTree(*manager), expected);
}

TEST(ResourceManager, TruncatedOrGarbageDataFailsTheRead)
{
    LogCapture log;
    const Bytes complete = ResourceManagerBytes({{"ui/a", 2}, {"tex", 4}}, {{2, {4, 6}}});
    // Runs over each proper prefix, so the data ends once at each possible place, inside counts,
    // keys and references alike.
    for (std::size_t length = 0; length < complete.size(); ++length)
    {
        ResourceManager* manager = NewManager<ResourceManager>();
        EXPECT_TRUE(ReadObject(*manager, Bytes(complete.begin(), complete.begin() + length)).outOfBounds) << length;
    }
    Bytes huge;
    // The entry count is huge as well, but only eight bytes exist. The read has to fail at the
    // first key without making room for all the claimed entries, so at most one entry may remain.
    Le32(huge, 0x10000000);
    Le32(huge, 0x7FFFFFF0); // a key length far beyond the data
    ResourceManager* manager = NewManager<ResourceManager>();
    EXPECT_TRUE(ReadObject(*manager, huge).outOfBounds);
    EXPECT_LE(manager->GetAllEntries().size(), 1u);
}
