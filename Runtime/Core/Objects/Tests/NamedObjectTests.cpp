/*
 * Checks a string type that shares fixed strings from a table and counts the owners of all others,
 * and then the object names built on it. A ConstantString keeps one word that refers to either a
 * table entry or a heap block. The block's 32-bit header has the owner count in its low 16 bits
 * and the memory label above them, which is why the tests mask with 0xFFFF or shift by 16.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Runtime/Core/Objects/ConstantString.h"
#include "Runtime/Core/Objects/Tests/TestClasses.h"

TEST(ConstantString, CommonStringsAreSharedWithoutAllocation)
{
    ConstantString empty;
    EXPECT_FALSE(empty.IsHeapCopy());
    EXPECT_EQ(empty.c_str(), CommonStringTable::Get(0));
    for (const char* common : {"", "TextMesh"})
    {
        ConstantString s(common, kMemDefault);
        EXPECT_FALSE(s.IsHeapCopy()) << common;
        EXPECT_EQ(s.c_str(), CommonStringTable::Find(common));
        EXPECT_EQ(s.GetHeader(), 0u);
    }
    EXPECT_EQ(CommonStringTable::Count(), 2);
    EXPECT_EQ(CommonStringTable::Find("textmesh"), nullptr); // exact comparison
}

TEST(ConstantString, HeapCopyCountsOwnersAndKeepsItsLabel)
{
    ConstantString a("Cube", kMemBaseObject);
    ASSERT_TRUE(a.IsHeapCopy());
    EXPECT_STREQ(a.c_str(), "Cube");
    EXPECT_EQ(a.GetHeader(), 1u | (uint32_t(kMemBaseObject) << 16));
    {
        ConstantString b(a);
        EXPECT_EQ(b.GetWord(), a.GetWord());
        EXPECT_EQ(a.GetHeader() & 0xFFFF, 2u);
        ConstantString c;
        c = b;
        EXPECT_EQ(a.GetHeader() & 0xFFFF, 3u);
        c = c; // self-assignment keeps the count
        EXPECT_EQ(a.GetHeader() & 0xFFFF, 3u);
    }
    EXPECT_EQ(a.GetHeader() & 0xFFFF, 1u);
    a.Release();
    // Release leaves the word at 0, which still reads as an empty string; SetEmpty points it at
    // the table's empty entry instead.
    EXPECT_EQ(a.GetWord(), 0u);
    EXPECT_STREQ(a.c_str(), "");
    a.SetEmpty();
    EXPECT_EQ(a.c_str(), CommonStringTable::Get(0));
}

TEST(ConstantString, ChangingTheCharactersIsAFreshBlock)
{
    ConstantString a("Cube", kMemBaseObject);
    ConstantString b(a);
    b.Assign("Sphere", kMemBaseObject);
    EXPECT_STREQ(a.c_str(), "Cube");
    EXPECT_STREQ(b.c_str(), "Sphere");
    EXPECT_EQ(a.GetHeader() & 0xFFFF, 1u);
    b.Assign(nullptr, kMemBaseObject);
    EXPECT_STREQ(b.c_str(), "");
}

TEST(ConstantString, AssigningItsOwnCharactersKeepsThem)
{
    ConstantString s("Cube", kMemDefault);
    // The argument points into the block being replaced, so the new characters have to be secured
    // before the old block is let go; otherwise the source would be freed memory.
    s.Assign(s.c_str(), kMemDefault);
    EXPECT_STREQ(s.c_str(), "Cube");
    EXPECT_EQ(s.GetHeader() & 0xFFFF, 1u);
}

TEST(ConstantString, CopiesFromManyThreadsBalanceTheCount)
{
    ConstantString shared("Shared name", kMemDefault);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&shared] {
            for (int i = 0; i < 10000; ++i)
            {
                // Each round adds two owners and drops both at the closing brace. With 4 threads
                // and 10000 rounds, a single lost update would leave the final count off 1.
                ConstantString copy(shared);
                ConstantString other;
                other = copy;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(shared.GetHeader() & 0xFFFF, 1u);
}

TEST(ConstantString, A65536thOwnerGetsItsOwnCopy)
{
    ConstantString original("Popular", kMemDefault);
    // 65535 is 0xFFFF, the most the 16-bit count can hold. One more would carry into the label at
    // bit 16, so the next copy gets a block of its own with a count of 1.
    std::vector<ConstantString> owners(65534, original); // 65535 owners in all
    EXPECT_EQ(original.GetHeader() & 0xFFFF, 0xFFFFu);
    ConstantString extra(original);
    EXPECT_NE(extra.GetWord(), original.GetWord());
    EXPECT_STREQ(extra.c_str(), "Popular");
    EXPECT_EQ(original.GetHeader() & 0xFFFF, 0xFFFFu);
    EXPECT_EQ(extra.GetHeader() & 0xFFFF, 1u);
}

TEST(NamedObject, NameStartsEmptyAndSettingTheSameNameKeepsTheString)
{
    Object* object = Object::Produce(TestTextAsset::kClassID, 0, kMemTexture, kCreateObjectDefault);
    auto* asset = static_cast<NamedObject*>(object);
    EXPECT_STREQ(asset->GetName(), "");
    asset->SetName("Hero");
    uintptr_t word = asset->GetNameString().GetWord();
    EXPECT_EQ(asset->GetNameString().GetHeader() >> 16, uint32_t(kMemTexture)); // the object's label
    asset->SetName("Hero");
    EXPECT_EQ(asset->GetNameString().GetWord(), word);
    // A name found in the common table needs no heap block, so the string goes back to a shared
    // entry.
    asset->SetName("TextMesh");
    EXPECT_FALSE(asset->GetNameString().IsHeapCopy());
    asset->SetName(nullptr);
    EXPECT_STREQ(asset->GetName(), "");
}

TEST(NamedObject, ManagersAreNamedByTheirClass)
{
    Object* manager = Object::Produce(TestRenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    EXPECT_STREQ(manager->GetName(), "RenderSettings");
    manager->SetName("Other"); // managers keep their class name
    EXPECT_STREQ(manager->GetName(), "RenderSettings");
    EXPECT_STREQ(Object::Produce(TestTagManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault)->GetName(), "TagManager");
}
