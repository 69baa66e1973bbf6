#include "Game/Data/Testing/SocialRecorder.h"

#include <chrono>
#include <thread>
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Runtime.h"

namespace DataTests
{
void SocialRecorder::Add(const std::string& event)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Events.push_back(event);
}

std::vector<std::string> SocialRecorder::Events() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Events;
}

void SocialRecorder::Note() { (m_Log.Get() ? m_Log.Get() : this)->Add(name); }

void SocialRecorder::TaskDone(Ref<System::Threading::Tasks::Task<>> task)
{
    if (!task->IsFaulted())
        return Add("task done");
    Add("task failed: " + task->Exception()->InnerExceptions().front()->Message()->ToUTF8());
}

void SocialRecorder::Raise()
{
    Note();
    ScriptRuntime::Raise<System::InvalidOperationException>("queued action failed");
}

void SocialRecorder::Block()
{
    running.fetch_add(1);
    while (!release.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    running.fetch_sub(1);
    finished.fetch_add(1);
}

Ref<SocialRecorder> SocialRecorder::Named(const std::string& name, const Ref<SocialRecorder>& log)
{
    Ref<SocialRecorder> recorder = MakeRef<SocialRecorder>();
    recorder->name = name;
    recorder->m_Log = log;
    return recorder;
}

Ref<SocialRecorder::Action> SocialRecorder::OnNote() { return Action::New<&SocialRecorder::Note>(Ref<SocialRecorder>(this)); }
Ref<SocialRecorder::Action> SocialRecorder::OnAfterInit()
{
    return Action::New<&SocialRecorder::AfterInit>(Ref<SocialRecorder>(this));
}
Ref<SocialRecorder::Action> SocialRecorder::OnSuccess()
{
    return Action::New<&SocialRecorder::Success>(Ref<SocialRecorder>(this));
}
Ref<SocialRecorder::Action> SocialRecorder::OnCompleted()
{
    return Action::New<&SocialRecorder::Completed>(Ref<SocialRecorder>(this));
}
Ref<SocialRecorder::Action> SocialRecorder::OnCallback()
{
    return Action::New<&SocialRecorder::Callback>(Ref<SocialRecorder>(this));
}
Ref<SocialRecorder::Action> SocialRecorder::OnRaise() { return Action::New<&SocialRecorder::Raise>(Ref<SocialRecorder>(this)); }
Ref<SocialRecorder::Action> SocialRecorder::OnBlock() { return Action::New<&SocialRecorder::Block>(Ref<SocialRecorder>(this)); }
Ref<System::Action<bool>> SocialRecorder::OnFocus()
{
    return System::Action<bool>::New<&SocialRecorder::Focus>(Ref<SocialRecorder>(this));
}
Ref<System::Threading::Tasks::Task<>::Continuation> SocialRecorder::OnTask()
{
    return System::Threading::Tasks::Task<>::Continuation::New<&SocialRecorder::TaskDone>(Ref<SocialRecorder>(this));
}

void SocialRecorder::DescribeScriptClass(ScriptRuntime::ClassBuilder<SocialRecorder>& b)
{
    using C = SocialRecorder;
    b.Name("DataTests", "SocialRecorder")
        .Method<&C::Note>("Note")
        .Method<&C::AfterInit>("AfterInit")
        .Method<&C::Success>("Success")
        .Method<&C::Completed>("Completed")
        .Method<&C::Callback>("Callback")
        .Method<&C::Focus>("Focus")
        .Method<&C::TaskDone>("TaskDone")
        .Method<&C::Raise>("Raise")
        .Method<&C::Block>("Block");
}

void RegisterSocialTestClasses()
{
    // The first class's shell, kept by the runtime's state, says whether this ran.
    if (!ScriptRuntime::ClassOf<SocialRecorder>()->registered)
    {
        ScriptRuntime::RegisterClass<SocialRecorder>(ScriptRuntime::CreateImage("GameSocialTests.dll"));
    }
}
} // namespace DataTests
