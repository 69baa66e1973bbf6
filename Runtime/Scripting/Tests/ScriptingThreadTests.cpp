#include <gtest/gtest.h>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>
#include "Runtime/Scripting/ScriptingThreads.h"
#include "Runtime/Scripting/Tests/ScriptingFixture.h"

namespace
{
class ScriptingThreadTest : public ::testing::Test
{
protected:
    void SetUp() override { LayerFixture::Start(); }
};

// A thread that attaches, reports, waits for leave, then detaches.
class Holder
{
public:
    Holder()
    {
        m_Thread = std::thread([this] {
            Thread::ThreadID id = AttachScriptingThread(GetScriptingDomain());
            {
                std::lock_guard lock(m_Mutex);
                m_Id = id;
                m_Attached = true;
            }
            m_Changed.notify_all();
            std::unique_lock lock(m_Mutex);
            m_Changed.wait(lock, [this] { return m_Leave; });
            if (m_Id)
                m_Detached = DetachScriptingThread();
        });
        std::unique_lock lock(m_Mutex);
        m_Changed.wait(lock, [this] { return m_Attached; });
    }
    ~Holder() { Leave(); }
    Thread::ThreadID Id() const { return m_Id; }
    bool Leave()
    {
        if (m_Thread.joinable())
        {
            {
                std::lock_guard lock(m_Mutex);
                m_Leave = true;
            }
            m_Changed.notify_all();
            m_Thread.join();
        }
        return m_Detached;
    }

private:
    std::thread m_Thread;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    Thread::ThreadID m_Id = 0;
    bool m_Attached = false, m_Leave = false, m_Detached = false;
};
} // namespace

TEST_F(ScriptingThreadTest, AFifthThreadIsRefusedUntilASlotFrees)
{
    std::vector<std::unique_ptr<Holder>> holders;
    for (int i = 0; i < 4; ++i)
    {
        holders.push_back(std::make_unique<Holder>());
        EXPECT_NE(holders.back()->Id(), Thread::ThreadID(0));
    }
    {
        Holder fifth;
        EXPECT_EQ(fifth.Id(), Thread::ThreadID(0));
        EXPECT_FALSE(fifth.Leave());
    }
    EXPECT_TRUE(holders[2]->Leave());
    Holder again;
    EXPECT_NE(again.Id(), Thread::ThreadID(0));
}

TEST_F(ScriptingThreadTest, AttachIsCountedPerThread)
{
    std::thread([] {
        EXPECT_EQ(ScriptingThreadCurrent(), nullptr);
        EXPECT_FALSE(DetachScriptingThread());  // never attached
        Thread::ThreadID id = AttachScriptingThread(GetScriptingDomain());
        EXPECT_EQ(id, Thread::GetCurrentThreadID());
        EXPECT_EQ(AttachScriptingThread(GetScriptingDomain()), id);
        EXPECT_NE(ScriptingThreadCurrent(), nullptr);
        EXPECT_TRUE(DetachScriptingThread());
        EXPECT_NE(ScriptingThreadCurrent(), nullptr);  // still attached once
        EXPECT_TRUE(DetachScriptingThread());
        EXPECT_EQ(ScriptingThreadCurrent(), nullptr);
        EXPECT_FALSE(DetachScriptingThread());
    }).join();
}
