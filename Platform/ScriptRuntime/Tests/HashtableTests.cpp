/*
 * Exercises the untyped Hashtable, whose keys and values are object references, so numbers go in
 * boxed. Keys must match by content and not by object identity, and enumeration must follow
 * insertion order. The remaining tests check which error class a bad use raises and that the
 * collector can free a table caught in a cycle with its own value.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Collector.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Hashtable.h"
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/Tests/TestClasses.h"

using System::Collections::Hashtable;

namespace
{
Ref<System::Object> HtText(const char* text) { return System::String::New(text); }

// Returns the class name of the script exception that the body raises, or "none" when it returns
// normally.
std::string HtRaised(void (*body)(Hashtable&), Hashtable& table)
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

TEST(Hashtable, KeysMatchByTextAndBoxedValueAndEnumerateInInsertionOrder)
{
    Fixture::TestImage();
    Ref<Hashtable> table = MakeRef<Hashtable>();
    // Nine text keys and the boxed 7 make ten entries. Setting "k3" again replaces its value, so
    // the count stays at ten.
    for (int i = 0; i < 9; ++i)
        table->Add(HtText(("k" + std::to_string(i)).c_str()), ScriptRuntime::Box(i));
    table->set_Item(ScriptRuntime::Box(7), HtText("seven"));
    table->set_Item(HtText("k3"), HtText("three"));  // a different string object of the same text
    EXPECT_EQ(table->get_Count(), 10);
    // The cast is unchecked and holds because this key was given a string; most of the other text
    // keys hold boxed integers.
    EXPECT_EQ(static_cast<System::String*>(table->get_Item(HtText("k3")).Get())->ToUTF8(), "three");
    EXPECT_EQ(static_cast<System::String*>(table->get_Item(ScriptRuntime::Box(7)).Get())->ToUTF8(), "seven");
    // The number is equal but the box is of a 64-bit class, so the class takes part in key
    // equality.
    EXPECT_FALSE(table->Contains(ScriptRuntime::Box(int64_t{7})));  // another value class
    // A missing key reads as null here, where the typed Dictionary raises KeyNotFoundException.
    EXPECT_EQ(table->get_Item(HtText("missing")).Get(), nullptr);

    table->Remove(HtText("k0"));
    std::vector<std::string> keys;
    Ref<System::Collections::IDictionaryEnumerator> e = table->GetEnumerator();
    // The enumerator starts before the first entry, so MoveNext comes first. The class check
    // passes over the boxed 7, which cannot be cast to a string.
    while (e->MoveNext())
        if (e->get_Key()->GetClass() == ScriptRuntime::ClassOf<System::String>())
            keys.push_back(static_cast<System::String*>(e->get_Key().Get())->ToUTF8());
    EXPECT_EQ(keys, (std::vector<std::string>{"k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8"}));
}

TEST(Hashtable, BadUsesRaiseTheRuntimesErrors)
{
    Fixture::TestImage();
    Ref<Hashtable> table = MakeRef<Hashtable>();
    // A null value is allowed, while a null key raises. The repeated Add below must raise even
    // though the stored value is null.
    table->Add(HtText("a"), nullptr);
    EXPECT_EQ(HtRaised([](Hashtable& t) { t.Add(HtText("a"), nullptr); }, *table), "System.ArgumentException");
    EXPECT_EQ(HtRaised([](Hashtable& t) { t.set_Item(nullptr, nullptr); }, *table), "System.ArgumentNullException");
    EXPECT_EQ(HtRaised([](Hashtable& t) { t.GetEnumerator()->get_Key(); }, *table),
              "System.InvalidOperationException");
    // Adding "b" after the enumerator was made invalidates it, and the next MoveNext reports that.
    EXPECT_EQ(HtRaised(
                  [](Hashtable& t) {
                      auto e = t.GetEnumerator();
                      t.set_Item(HtText("b"), nullptr);
                      e->MoveNext();
                  },
                  *table),
              "System.InvalidOperationException");
}

TEST(Hashtable, ACycleThroughItsEntriesIsCollected)
{
    Fixture::TestImage();
    const int before = Fixture::Node::alive;
    {
        Ref<Hashtable> table = MakeRef<Hashtable>();
        Ref<Fixture::Node> node = MakeRef<Fixture::Node>();
        node->inlineValue.held = table;  // node -> table -> node
        table->Add(HtText("node"), node);
    }
    // Both local references are gone, yet the node lives on because the table and the node hold
    // each other; it takes the collector to free them.
    EXPECT_EQ(Fixture::Node::alive, before + 1);
    ScriptRuntime::CollectCycles();
    EXPECT_EQ(Fixture::Node::alive, before);
}
