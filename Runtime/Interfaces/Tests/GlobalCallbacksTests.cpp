/*
 * Fills arrays with marker callbacks and compares the letters they append to a shared trace, which
 * checks both who ran and in what order. The trace outlives a test, so it is cleared before each
 * Invoke.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Interfaces/GlobalCallbacks.h"

namespace
{
std::string gCallbackTrace;
// Callbacks take no arguments, so those that unregister find their array here; it must be set
// before Invoke.
CallbackArray* gInvokedArray = nullptr;

template<char Id> void Mark() { gCallbackTrace += Id; }
void RemovesItself();
void RemovesLaterSlot();
void RemovesItself()
{
    gCallbackTrace += 's';
    gInvokedArray->Unregister(&RemovesItself);
}
void RemovesLaterSlot()
{
    gCallbackTrace += 'l';
    gInvokedArray->Unregister(&Mark<'z'>);
}
} // namespace

TEST(CallbackArrayTest, ASeventhRegistrationIsIgnoredAndTheSixRunInSlotOrder)
{
    CallbackArray callbacks;
    callbacks.Register(&Mark<'a'>);
    callbacks.Register(&Mark<'b'>);
    callbacks.Register(&Mark<'c'>);
    callbacks.Register(&Mark<'a'>); // stored twice
    callbacks.Register(&Mark<'d'>);
    callbacks.Register(&Mark<'e'>);
    callbacks.Register(&Mark<'f'>); // full
    gCallbackTrace.clear();
    callbacks.Invoke();
    // The six slots hold a, b, c, a, d and e; f found none free.
    EXPECT_EQ(gCallbackTrace, "abcade");
}

TEST(CallbackArrayTest, UnregisteringClearsEveryCopyAndFreesTheSlots)
{
    CallbackArray callbacks;
    callbacks.Register(&Mark<'a'>);
    callbacks.Register(&Mark<'b'>);
    callbacks.Register(&Mark<'a'>);
    callbacks.Unregister(&Mark<'a'>);
    EXPECT_EQ(callbacks.Get(0), nullptr);
    EXPECT_EQ(callbacks.Get(2), nullptr);
    callbacks.Register(&Mark<'c'>); // takes the first free slot
    gCallbackTrace.clear();
    callbacks.Invoke();
    EXPECT_EQ(gCallbackTrace, "cb");
}

TEST(CallbackArrayTest, ACallbackThatUnregistersDuringInvokeTakesEffectInThatPass)
{
    CallbackArray callbacks;
    gInvokedArray = &callbacks;
    callbacks.Register(&RemovesItself);
    callbacks.Register(&RemovesLaterSlot);
    callbacks.Register(&Mark<'z'>);
    callbacks.Register(&Mark<'y'>);
    gCallbackTrace.clear();
    callbacks.Invoke();
    // The l callback empties slot 2 before its turn, so z never runs. Slot 0 emptied itself while
    // running, which shows only in the second pass.
    EXPECT_EQ(gCallbackTrace, "sly");
    gCallbackTrace.clear();
    callbacks.Invoke();
    EXPECT_EQ(gCallbackTrace, "ly");
    gInvokedArray = nullptr;
}

TEST(GlobalCallbacksTest, TheProgramHasOneSetOfEightArrays)
{
    EXPECT_EQ(&GetGlobalCallbacks(), &GetGlobalCallbacks());
    // Stops the build when an array is added or removed.
    static_assert(sizeof(GlobalCallbacks) == 8 * sizeof(CallbackArray));
}
