// The indexed set's order, removal by swap, bulk removal and refusals.
#include "ScriptAPI/UIBase/IndexedSet.h"
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"

namespace UITesting
{
using DivivUvozev::UI::Collections::IndexedSet;
using Item = Ref<System::String>;

class IndexedSetTest : public UITest
{
protected:
    Item a = Str("A"), b = Str("B"), c = Str("C");
    IndexedSet<Item> set;

    // Joins the elements in index order and checks on the way that IndexOf gives back the same
    // positions, so a test that compares the order also checks the lookup against the list.
    std::string Order() const
    {
        std::string order;
        for (int i = 0; i < set.Count(); ++i)
        {
            order += set[i]->ToUTF8();
            EXPECT_EQ(set.IndexOf(set[i]), i);
        }
        return order;
    }
};

TEST_F(IndexedSetTest, AddingAPresentElementChangesNothing)
{
    // The second Add of A is ignored: A keeps index 0 and is not moved to the end.
    set.Add(a);
    set.Add(b);
    set.Add(a);
    EXPECT_EQ(Order(), "AB");
    EXPECT_EQ(set.IndexOf(c), -1);
    EXPECT_FALSE(set.Contains(c));
}

TEST_F(IndexedSetTest, RemovalMovesTheLastElementIntoThePlace)
{
    struct Case { int removed; const char* order; };
    // Starting from ABC, removing index 0 puts C in its place and gives CB, and removing 1 gives
    // AC. Index 2 is the last element, so nothing moves and AB is left.
    for (Case test : {Case{0, "CB"}, Case{1, "AC"}, Case{2, "AB"}})
    {
        set.Clear();
        set.Add(a);
        set.Add(b);
        set.Add(c);
        set.RemoveAt(test.removed);
        EXPECT_EQ(Order(), test.order) << test.removed;
    }
    // The last case left AB. Removing A moves B to index 0, and the second Remove finds nothing
    // and answers false.
    EXPECT_TRUE(set.Remove(a));
    EXPECT_FALSE(set.Remove(a));
    EXPECT_EQ(Order(), "B");
}

TEST_F(IndexedSetTest, RemoveAllTestsTheElementMovedIntoTheTestedPlace)
{
    set.Add(a);
    set.Add(b);
    set.Add(c);
    // A loop that stepped on after a removal would fail here: with A removed the set is CB, and
    // going on to index 1 would remove B and leave C untested.
    set.RemoveAll([](const Item&) { return true; });
    EXPECT_EQ(set.Count(), 0);

    set.Add(a);
    set.Add(b);
    set.Add(c);
    // A is removed, C moves to 0 and is tested (and removed) before B.
    std::string tested;
    set.RemoveAll([&](const Item& item) {
        tested += item->ToUTF8();
        return item.Get() != b.Get();
    });
    EXPECT_EQ(tested, "ACB");
    EXPECT_EQ(Order(), "B");
}

TEST_F(IndexedSetTest, TheIndexerReplacesTheElementInItsPlace)
{
    set.Add(a);
    set.Add(b);
    // The lookup has to change with the list: A must be forgotten and C found at index 0.
    set.Set(0, c);
    EXPECT_EQ(Order(), "CB");
    EXPECT_TRUE(set.Contains(c));
    EXPECT_FALSE(set.Contains(a));
}

TEST_F(IndexedSetTest, SortRenumbersTheIndex)
{
    set.Add(c);
    set.Add(a);
    set.Add(b);
    // C goes in at index 0 and must be found at 2 after the sort, which Order checks through
    // IndexOf.
    set.Sort([](const Item& x, const Item& y) { return x->ToUTF8().compare(y->ToUTF8()); });
    EXPECT_EQ(Order(), "ABC");
}

TEST_F(IndexedSetTest, CopyToWritesTheOrderFromTheIndexAndRefusesWhatDoesNotFit)
{
    set.Add(a);
    set.Add(b);
    System::ArrayOf<Item> array = System::ArrayOf<Item>::New(3);
    set.CopyTo(array, 1);
    EXPECT_EQ(array[0].Get(), nullptr);
    EXPECT_EQ(array[1].Get(), a.Get());
    EXPECT_EQ(array[2].Get(), b.Get());
    // Two elements fit an array of three from index 1 at the latest, since 1 + 2 = 3; index 2
    // would need a fourth slot. Here rfind with position 0 tests how the text starts, so the type
    // must be ArgumentException itself.
    for (int index : {-1, 2})
        EXPECT_EQ(Raised([&] { set.CopyTo(array, index); }).rfind("System.ArgumentException", 0), 0u) << index;
    EXPECT_EQ(Raised([&] { set.CopyTo(System::ArrayOf<Item>(), 0); }).rfind("System.ArgumentNullException", 0), 0u);
}

TEST_F(IndexedSetTest, InsertEnumerationAndBadIndicesFail)
{
    set.Add(a);
    EXPECT_EQ(Raised([&] { set.Insert(0, b); }),
              "System.NotSupportedException: Random Insertion is semantically invalid, since this structure does not guarantee ordering.");
    EXPECT_EQ(Raised([&] { set.GetEnumerator(); }).rfind("System.NotImplementedException", 0), 0u);
    // With one element only index 0 is valid, so these are the nearest indices on either side.
    for (int index : {-1, 1})
    {
        EXPECT_EQ(Raised([&] { (void)set[index]; }).rfind("System.ArgumentOutOfRangeException", 0), 0u) << index;
        EXPECT_EQ(Raised([&] { set.RemoveAt(index); }).rfind("System.ArgumentOutOfRangeException", 0), 0u) << index;
    }
    // Adding an empty reference raises, while asking for one just answers false. The last check
    // shows that the refused calls left the set as it was.
    EXPECT_EQ(Raised([&] { set.Add(Item()); }).rfind("System.ArgumentNullException", 0), 0u);
    EXPECT_FALSE(set.Contains(Item()));
    EXPECT_EQ(Order(), "A");
}
} // namespace UITesting
