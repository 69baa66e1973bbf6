// The object pool's reuse, counts, actions and the reported double release.
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/UIBase/ListPool.h"
#include "ScriptAPI/UIBase/ObjectPool.h"
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"

namespace UITesting
{
using IntList = System::Collections::Generic::List<int>;
using IntListPool = DivivUvozev::UI::ObjectPool<IntList>;

namespace
{
// The pool takes its actions as plain function pointers, which cannot capture, so the count has to
// be a global. It is set to zero where the test starts.
int g_PoolGets = 0;
void CountPoolGet(IntList&) { ++g_PoolGets; }
// Leaves an element in the list as a visible trace that the release action ran.
void MarkPoolRelease(IntList& list) { list.Add(-1); }
} // namespace

constexpr const char* kDoubleRelease = "Internal error. Trying to destroy object that is already released to pool.";

TEST_F(UITest, PoolMakesObjectsOnlyWhenEmptyAndRunsItsActions)
{
    g_PoolGets = 0;
    IntListPool pool(&CountPoolGet, &MarkPoolRelease);
    Ref<IntList> first = pool.Get();
    Ref<IntList> second = pool.Get();
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(pool.countAll(), 2);
    EXPECT_EQ(pool.countActive(), 2);

    pool.Release(first);
    EXPECT_EQ(first->Count(), 1);  // the release action ran
    EXPECT_EQ(pool.countInactive(), 1);
    EXPECT_EQ(pool.countActive(), 1);
    // The released list comes back instead of a new one. The get action runs for reused objects
    // too, hence three gets, while only two objects were ever made.
    EXPECT_EQ(pool.Get().Get(), first.Get());
    EXPECT_EQ(g_PoolGets, 3);
    EXPECT_EQ(pool.countAll(), 2);
}

TEST_F(UITest, PoolReportsAReleaseOfTheObjectOnTopAndKeepsItTwice)
{
    IntListPool pool;
    Ref<IntList> list = pool.Get();
    pool.Release(list);
    pool.Release(list);
    EXPECT_EQ(ConsoleCount(kDoubleRelease), 1u);
    // The release is reported but still carried out, so one list fills two places and the next two
    // gets both return it.
    EXPECT_EQ(pool.countInactive(), 2);
    EXPECT_EQ(pool.Get().Get(), list.Get());
    EXPECT_EQ(pool.Get().Get(), list.Get());

    // Only the top is compared: an older double release goes unseen.
    Ref<IntList> other = pool.Get();
    // The stack grows to list, other, list. At the third release the top is other, so no second
    // error is logged.
    pool.Release(list);
    pool.Release(other);
    pool.Release(list);
    EXPECT_EQ(ConsoleCount(kDoubleRelease), 1u);
}

TEST_F(UITest, ListPoolHandsOutEmptyListsAndTakesThemBackCleared)
{
    using Pool = DivivUvozev::UI::ListPool<int>;
    Ref<IntList> list = Pool::Get();
    list->Add(4);
    Pool::Release(list);
    EXPECT_EQ(list->Count(), 0);
    Ref<IntList> again = Pool::Get();
    // The pool is shared by the whole process, but the last list released is the first handed out,
    // so lists left by earlier users do not matter here.
    EXPECT_EQ(again.Get(), list.Get());
    Pool::Release(again);
}
} // namespace UITesting
