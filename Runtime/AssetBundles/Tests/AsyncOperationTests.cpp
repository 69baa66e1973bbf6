/*
 * Checks the reference count and the coroutine callback of AsyncOperation through a minimal
 * concrete subclass. The fixture gives each test one operation, one behaviour and one log; the
 * callbacks and the destructor append to that log, so its content shows what ran and in which
 * order. A test that ends the life of the operation or the behaviour sets the fixture's pointer to
 * null, so that TearDown does not see a dead object.
 */
#include "Runtime/AssetBundles/AsyncOperation.h"
#include "Runtime/Core/Objects/EditorExtension.h"
#include "Runtime/Core/Objects/Object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Records its destruction and the callbacks' calls in one log.
class TestOperation : public AsyncOperation
{
public:
    // Keeps a reference, so the log must outlive the operation, whose destructor still writes to
    // it.
    explicit TestOperation(std::vector<std::string>& log) : m_Log(log) {}
    ~TestOperation() override { m_Log.push_back("destroyed"); }
    bool IsDone() override { return true; }
    float GetProgress() override { return 1.0f; }

private:
    std::vector<std::string>& m_Log;
};

// The callbacks are plain functions that receive only the behaviour and the user data, so they
// reach the current test's log through this pointer, which SetUp renews.
std::vector<std::string>* s_Log = nullptr;
Object* s_ResumedBehaviour = nullptr;

void Resume(Object* behaviour, void* userData)
{
    s_ResumedBehaviour = behaviour;
    s_Log->push_back("resumed " + *static_cast<std::string*>(userData));
}

void Cleanup(void* userData)
{
    s_Log->push_back("cleaned " + *static_cast<std::string*>(userData));
}

class AsyncOperationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_Log = &log;
        s_ResumedBehaviour = nullptr;
        behaviour = Object::Produce(EditorExtension::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        // A new operation starts with a count of 1. The fixture owns that reference and gives it
        // back in TearDown.
        operation = new TestOperation(log);
    }
    void TearDown() override
    {
        if (operation != nullptr)
            operation->Release();
        DestroySingleObject(behaviour);
    }

    std::vector<std::string> log;
    std::string coroutine = "coroutine";
    Object* behaviour = nullptr;
    TestOperation* operation = nullptr;
};
} // namespace

// The setters get values that differ from the defaults, so the unchanged answers show that the
// base class ignores them: the priority is still 0 after SetPriority(3).
TEST_F(AsyncOperationTest, BaseSlotsAnswerTheirDefaults)
{
    EXPECT_EQ(operation->GetPriority(), 0);
    operation->SetPriority(3);
    EXPECT_EQ(operation->GetPriority(), 0);
    EXPECT_TRUE(operation->GetAllowSceneActivation());
    operation->SetAllowSceneActivation(false);
    EXPECT_TRUE(operation->GetAllowSceneActivation());
    EXPECT_EQ(operation->GetReferenceCount(), 1);
}

TEST_F(AsyncOperationTest, InvokeResumesTheWaitingBehaviourOnceThenCleansUp)
{
    operation->SetCoroutineCallback(Resume, behaviour, &coroutine, Cleanup);
    EXPECT_TRUE(operation->HasCoroutineCallback());
    operation->InvokeCoroutine();
    EXPECT_EQ(log, (std::vector<std::string>{"resumed coroutine", "cleaned coroutine"}));
    EXPECT_EQ(s_ResumedBehaviour, behaviour);
    EXPECT_FALSE(operation->HasCoroutineCallback());

    // The first call used up the callback, so neither of these may add to the two log entries.
    operation->InvokeCoroutine();
    operation->CleanCoroutine();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(AsyncOperationTest, ADestroyedBehaviourIsNotResumedButItsCoroutineIsReleased)
{
    operation->SetCoroutineCallback(Resume, behaviour, &coroutine, Cleanup);
    DestroySingleObject(behaviour);
    behaviour = nullptr;
    operation->InvokeCoroutine();
    EXPECT_EQ(log, (std::vector<std::string>{"cleaned coroutine"}));
    EXPECT_FALSE(operation->HasCoroutineCallback());
}

TEST_F(AsyncOperationTest, AbandonedAndDetachedCoroutines)
{
    operation->SetCoroutineCallback(Resume, behaviour, &coroutine, Cleanup);
    operation->CleanCoroutine();
    EXPECT_EQ(log, (std::vector<std::string>{"cleaned coroutine"}));
    EXPECT_FALSE(operation->HasCoroutineCallback());

    // A coroutine destroyed first detaches itself: nothing runs later.
    operation->SetCoroutineCallback(Resume, behaviour, &coroutine, Cleanup);
    // Setting nulls drops the callback without running Cleanup, so the log keeps only the entry
    // from CleanCoroutine above.
    operation->SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
    operation->InvokeCoroutine();
    EXPECT_EQ(log.size(), 1u);
}

// The count goes 1, 2, 1, 0, and the destructor may run only at the last step.
TEST_F(AsyncOperationTest, TheLastReleaseDestroysExactlyOnce)
{
    operation->Retain();
    EXPECT_EQ(operation->GetReferenceCount(), 2);
    operation->Release();
    EXPECT_TRUE(log.empty());
    operation->Release();
    EXPECT_EQ(log, (std::vector<std::string>{"destroyed"}));
    operation = nullptr;
}
