#include <gtest/gtest.h>
#include <string>
#include <vector>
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
    EXPECT_EQ(DictEntries(*table), (std::vector<std::string>{"b=4", "a=2", "c=3", "B=5"}));
    EXPECT_EQ((*table)[DictText("a")]->ToUTF8(), "2");

    EXPECT_TRUE(table->Remove(DictText("a")));
    EXPECT_FALSE(table->Remove(DictText("a")));
    EXPECT_EQ(DictEntries(*table), (std::vector<std::string>{"b=4", "c=3", "B=5"}));
    Ref<System::String> found;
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
    EXPECT_EQ(DictEntries(*table), (std::vector<std::string>{"a=1"}));
}
