/*
 * Checks that misuse of the object functions is caught by assertions, each test naming the
 * condition that must fail. BrokenContract runs the call and returns text that contains the failed
 * expression. A ContractCheck in scope turns a violation into a ContractViolation exception, so
 * plain calls under it must be correct ones. The tests skip themselves when kAssertsEnabled is
 * false, since nothing would be reported then.
 */
#include "Runtime/Base/Mutex.h"
#include "Runtime/Base/Testing/ContractCheck.h"
#include "Runtime/Core/Objects/InstanceIDTable.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Objects/Tests/TestClasses.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>

using ::testing::HasSubstr;

namespace
{
TEST(ManagerContextContract, SlotsOutsideTheTableAreRefusedByEveryAccessor)
{
    if (!kAssertsEnabled)
        GTEST_SKIP() << kContractsUnchecked;
    // Valid slots are 0 to kManagerCount - 1, so these are the nearest values outside on either
    // side.
    for (int slot : {-1, int(ManagerContext::kManagerCount)})
    {
        SCOPED_TRACE(slot);
        EXPECT_THAT(BrokenContract([&] { GetManagerPtrFromContext(slot); }), HasSubstr("IsManagerSlot(slot)"));
        EXPECT_THAT(BrokenContract([&] { GetGameManagerIfExists(slot); }), HasSubstr("IsManagerSlot(slot)"));
        EXPECT_THAT(BrokenContract([&] { HasManagerInContext(slot); }), HasSubstr("IsManagerSlot(slot)"));
        EXPECT_THAT(BrokenContract([&] { SetManagerPtrInContext(slot, nullptr); }), HasSubstr("IsManagerSlot(slot)"));
        EXPECT_THAT(BrokenContract([&] { GetManagerSlotClassName(slot); }), HasSubstr("IsManagerSlot(slot)"));
    }
}

TEST(ManagerContextContract, AManagerIsReachedByReferenceOnlyOnceItExists)
{
    if (!kAssertsEnabled)
        GTEST_SKIP() << kContractsUnchecked;
    // The rest of the test means something only while this slot is empty, hence ASSERT.
    ASSERT_EQ(GetManagerPtrFromContext(ManagerContext::kHaloManager), nullptr);
    EXPECT_THAT(BrokenContract([] { GetManagerFromContext(ManagerContext::kHaloManager); }),
                HasSubstr("m_Managers[slot] != nullptr"));
    // The pointer accessors stay the way to ask whether it is there.
    ContractCheck check;
    EXPECT_FALSE(HasManagerInContext(ManagerContext::kHaloManager));
    EXPECT_EQ(GetGameManagerIfExists(ManagerContext::kHaloManager), nullptr);
}

TEST(PPtrContract, DereferencingAMissingObjectIsABrokenContractNotACrash)
{
    if (!kAssertsEnabled)
        GTEST_SKIP() << kContractsUnchecked;
    Object* tags = Object::Produce(TestTagManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    const PPtr<TestTagManager> live(static_cast<TestTagManager*>(tags));
    {
        ContractCheck check;
        EXPECT_EQ(&*live, tags);
    }
    // Read while the object is alive; the PPtr built from it afterwards refers to an ID with no
    // object.
    const int id = tags->GetInstanceID();
    DestroySingleObject(tags);
    EXPECT_THAT(BrokenContract([&] { (void)*PPtr<TestTagManager>(id); }), HasSubstr("object != nullptr"));
    EXPECT_THAT(BrokenContract([] { (void)*PPtr<Object>(0); }), HasSubstr("object != nullptr"));
}

TEST(InstanceIDTableContract, OtherThreadsLookUpOnlyWhileHoldingTheObjectMutex)
{
    if (!kAssertsEnabled)
        GTEST_SKIP() << kContractsUnchecked;
    // The worker only fills these variables, and the main thread judges them after join.
    std::string unlocked, locked;
    bool lockedKept = false;
    std::thread worker([&] {
        unlocked = BrokenContract([] { Object::IDToPointer(12345); });
        ContractCheck check;
        // An exception that leaves a thread function ends the process through std::terminate, so a
        // violation is caught here and its text handed to the main thread.
        try
        {
            Object::IDToPointerThreadSafe(12345);
            lockedKept = true;
        }
        catch (const ContractViolation& violation)
        {
            locked = violation.what();
        }
    });
    worker.join();
    EXPECT_THAT(unlocked, HasSubstr("CurrentThreadIsMainThread()"));
    EXPECT_TRUE(lockedKept) << locked;
    ContractCheck check;
    EXPECT_EQ(Object::IDToPointer(12345), nullptr) << "the main thread reads the table unlocked";
}

TEST(ObjectContract, DeletionIsPreparedUnderTheObjectMutexOnly)
{
    if (!kAssertsEnabled)
        GTEST_SKIP() << kContractsUnchecked;
    Object* tags = Object::Produce(TestTagManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    const int id = tags->GetInstanceID();
    // PrepareDelete needs the calling thread to hold the object mutex, and it must refuse before
    // changing anything: the lookup below still finds the object.
    EXPECT_THAT(BrokenContract([&] { Object::PrepareDelete(tags); }),
                HasSubstr("ObjectCreationIsLockedByCurrentThread()"));
    // The mutex is not held here either, yet the report names the null pointer, so that condition
    // is tested first.
    EXPECT_THAT(BrokenContract([] { Object::PrepareDelete(nullptr); }), HasSubstr("object != nullptr"));
    ContractCheck check;
    ASSERT_EQ(Object::IDToPointer(id), tags) << "the refused call left the object registered";
    DestroySingleObject(tags);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
}
} // namespace
