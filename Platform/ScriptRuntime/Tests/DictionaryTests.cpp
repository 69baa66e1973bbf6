/*
 * Exercises the typed Dictionary with string keys: matching by text, insertion order, the errors
 * for bad keys, lookups at several sizes, and the collector's walk through its entries. Most
 * checks flatten the table to "key=value" strings with DictEntries, so one comparison covers
 * content and order together. Errors go through DictRaised, which turns a raised script exception
 * into its class name.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/Collector.h"
#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/Tests/TestClasses.h"

namespace
{
using Texts = System::Collections::Generic::Dictionary<Ref<System::String>, Ref<System::String>>;

Ref<System::String> DictText(const char* text) { return System::String::New(text); }

std::vector<std::string> DictEntries(const Texts& table)
{
    std::vector<std::string> entries;
    for (const Texts::Entry& entry : table)
        entries.push_back(entry.first->ToUTF8() + "=" + entry.second->ToUTF8());
    return entries;
}

// Takes a plain function pointer, so the lambdas passed in cannot capture and get the table as
// their argument. A C++ exception of another type is not caught and fails the test by itself.
std::string DictRaised(void (*body)(Texts&), Texts& table)
{
    try
    {
        body(table);
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        return e.GetException()->GetClass()->FullName();
    }
    return "none";
}
} // namespace

TEST(Dictionary, KeysMatchByExactTextAndEntriesKeepInsertionOrder)
{
    Fixture::TestImage();
    Ref<Texts> table = MakeRef<Texts>();
    table->Add(DictText("b"), DictText("1"));
    table->Add(DictText("a"), DictText("2"));
    table->Set(DictText("c"), DictText("3"));
    table->Set(DictText("b"), DictText("4"));  // another string of the same text: replaced in place
    table->Set(DictText("B"), DictText("5"));  // case-sensitive
    // "b" was set last but one and still comes first: replacing a value leaves the entry in its
    // old place, while "B" is a new key and goes to the end.
    EXPECT_EQ(DictEntries(*table), (std::vector<std::string>{"b=4", "a=2", "c=3", "B=5"}));
    EXPECT_EQ((*table)[DictText("a")]->ToUTF8(), "2");

    EXPECT_TRUE(table->Remove(DictText("a")));
    EXPECT_FALSE(table->Remove(DictText("a")));
    EXPECT_EQ(DictEntries(*table), (std::vector<std::string>{"b=4", "c=3", "B=5"}));
    Ref<System::String> found;
    // The value comes back through the out parameter, and the return value tells whether the key
    // was there.
    EXPECT_TRUE(table->TryGetValue(DictText("B"), found));
    EXPECT_EQ(found->ToUTF8(), "5");
    EXPECT_FALSE(table->ContainsKey(DictText("a")));
    EXPECT_EQ(table->Count(), 3);

    EXPECT_EQ(ScriptRuntime::ClassOf<Texts>()->FullName(),
              "System.Collections.Generic.Dictionary`2<System.String,System.String>");
}

TEST(Dictionary, BadUsesRaiseTheRuntimesErrors)
{
    Fixture::TestImage();
    Ref<Texts> table = MakeRef<Texts>();
    table->Add(DictText("a"), DictText("1"));
    EXPECT_EQ(DictRaised([](Texts& t) { t.Add(DictText("a"), DictText("2")); }, *table), "System.ArgumentException");
    EXPECT_EQ(DictRaised([](Texts& t) { (void)t[DictText("missing")]; }, *table),
              "System.Collections.Generic.KeyNotFoundException");
    EXPECT_EQ(DictRaised([](Texts& t) { t.Set(nullptr, DictText("1")); }, *table), "System.ArgumentNullException");
    EXPECT_EQ(DictRaised([](Texts& t) { (void)t.ContainsKey(nullptr); }, *table), "System.ArgumentNullException");
    // The failed calls left no trace: the second Add did not overwrite "1", and reading the
    // missing key through the index operator did not insert it.
    EXPECT_EQ(DictEntries(*table), (std::vector<std::string>{"a=1"}));
}

// Small tables compare keys in turn and larger ones keep a hashed index:
// either side of the switch, and across a Reserve and removals that cross
// it back, every key finds its own entry and the order stays.
TEST(Dictionary, LookupsHoldEitherSideOfTheIndexedSize)
{
    Fixture::TestImage();
    // 8 and 9 sit next to each other to catch a mistake right at the change of lookup method, 17
    // and 100 let the table grow further, and 1 is the smallest table with an entry.
    for (const int count : {1, 8, 9, 17, 100})
    {
        SCOPED_TRACE(count);
        // Running with and without Reserve covers a table that is sized up front as well as one
        // that grows while entries are added.
        for (const bool reserved : {false, true})
        {
            Ref<Texts> table = MakeRef<Texts>();
            if (reserved)
                table->Reserve(count);
            std::vector<std::string> expected;
            for (int i = 0; i < count; ++i)
            {
                table->Add(DictText(("key" + std::to_string(i)).c_str()), DictText(std::to_string(i).c_str()));
                expected.push_back("key" + std::to_string(i) + "=" + std::to_string(i));
            }
            table->Set(DictText("key0"), DictText("first"));
            expected[0] = "key0=first";
            EXPECT_EQ(DictEntries(*table), expected);
            // "key" is a prefix of the stored keys and "key" plus count is the next one in the
            // series, so a comparison that stopped early or a stale slot would show up here.
            EXPECT_FALSE(table->ContainsKey(DictText("key")));
            EXPECT_FALSE(table->ContainsKey(DictText(("key" + std::to_string(count)).c_str())));

            // Every third entry goes; the rest keep their order and values.
            std::vector<std::string> kept;
            // With 9 entries, key1, key4 and key7 go and 6 remain; with 100, 33 go and 67 remain.
            // With a single entry nothing is removed.
            for (int i = 0; i < count; ++i)
                if (i % 3 == 1)
                    EXPECT_TRUE(table->Remove(DictText(("key" + std::to_string(i)).c_str())));
                else
                    kept.push_back(expected[std::size_t(i)]);
            EXPECT_EQ(DictEntries(*table), kept);
            // Positions after a removed entry have shifted, so a lookup structure still holding
            // old positions would miss keys here or find removed ones.
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(table->ContainsKey(DictText(("key" + std::to_string(i)).c_str())), i % 3 != 1) << i;
            table->Add(DictText("late"), DictText("x"));
            EXPECT_EQ((*table)[DictText("late")]->ToUTF8(), "x");
        }
    }
}

// The entries live in the dictionary itself: the collector must follow its
// keys and values, so a cycle through a value is freed once nothing outside
// holds it, and one held from outside keeps every entry intact.
TEST(Dictionary, CollectorFollowsTheEntries)
{
    using Nodes = System::Collections::Generic::Dictionary<Ref<System::String>, Ref<Fixture::Node>>;
    Fixture::TestImage();
    // Clears cycles left by earlier tests first; otherwise a later collection could free their
    // nodes too and the count would fall below the recorded start.
    ScriptRuntime::CollectCycles();
    for (const int count : {1, 9, 20})
    {
        SCOPED_TRACE(count);
        const int before = Fixture::Node::alive;
        Ref<Nodes> table = MakeRef<Nodes>();
        Ref<Fixture::Node> last;
        for (int i = 0; i < count; ++i)
        {
            last = MakeRef<Fixture::Node>();
            last->value = i;
            table->Add(DictText(("n" + std::to_string(i)).c_str()), last);
        }
        last->inlineValue.held = Ref<System::Object>(table.Get());  // the cycle: table -> last -> table
        // From here the table is held just by the last node, and that node by the local variable
        // and the table. The collector has to see that the outside reference keeps the whole group
        // alive.
        table.Reset();

        ScriptRuntime::CollectCycles();
        ASSERT_EQ(Fixture::Node::alive, before + count) << "held from outside through the last value";
        auto* held = static_cast<Nodes*>(last->inlineValue.held.Get());
        for (int i = 0; i < count; ++i)
            EXPECT_EQ((*held)[DictText(("n" + std::to_string(i)).c_str())]->value, i);

        // Drops the last outside reference. Table and node still hold each other, so reference
        // counts alone cannot free them; with 20 entries, all 20 nodes must go in this collection.
        last.Reset();
        ScriptRuntime::CollectCycles();
        EXPECT_EQ(Fixture::Node::alive, before) << "the unheld cycle is freed with every value";
    }
}
