/*
 * Checks how class shells are handed out: the first bind of a handle makes a shell in the table
 * and stores its address in the handle, later binds return that same shell, and the table's end
 * sets the handles back to null. One test binds from eight threads at once, and the last goes
 * through ClassOf and the runtime's own table instead of a local one.
 */
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/RuntimeState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace
{
using ScriptRuntime::Class;
using ScriptRuntime::ClassHandle;
using ScriptRuntime::ClassTable;

TEST(ClassTableTest, BindsAHandleOnceAndEmptiesItWhenTheTableGoes)
{
    // Declared outside the block so that the handles outlive the table and can still be read after
    // it is destroyed.
    ClassHandle handle;
    ClassHandle other;
    {
        ClassTable table;
        Class& shell = table.Bind(handle);
        EXPECT_EQ(handle.shell.load(), &shell);
        EXPECT_EQ(&table.Bind(handle), &shell);
        EXPECT_NE(&table.Bind(other), &shell);
        EXPECT_EQ(table.classes.size(), 2u);
    }
    EXPECT_EQ(handle.shell.load(), nullptr);
    EXPECT_EQ(other.shell.load(), nullptr);
}

TEST(ClassTableTest, ThreadsBindingOneHandleShareOneShell)
{
    ClassTable table;
    ClassHandle handle;
    std::vector<Class*> bound(8, nullptr);
    std::vector<std::thread> threads;
    // Each thread writes its own slot of a vector that is not resized, and the slots are read only
    // after the joins, so the results need no lock.
    for (Class*& slot : bound)
        threads.emplace_back([&table, &handle, &slot] { slot = &table.Bind(handle); });
    for (std::thread& thread : threads)
        thread.join();
    for (Class* shell : bound)
        EXPECT_EQ(shell, bound.front());
    EXPECT_EQ(table.classes.size(), 1u);
}

struct FirstType
{
};
struct SecondType
{
};

TEST(ClassTableTest, EachTypeHasItsOwnShellInTheRuntimesTable)
{
    Class* first = ScriptRuntime::ClassOf<FirstType>();
    // const, references and Ref are stripped before the lookup, so these spellings share one
    // shell.
    EXPECT_EQ(ScriptRuntime::ClassOf<const FirstType&>(), first);
    EXPECT_EQ(ScriptRuntime::ClassOf<Ref<FirstType>>(), first);
    EXPECT_NE(ScriptRuntime::ClassOf<SecondType>(), first);
    const auto& classes = ScriptRuntime::State().classes.classes;
    EXPECT_TRUE(std::any_of(classes.begin(), classes.end(), [first](const Class& c) { return &c == first; }));
}
} // namespace
