#pragma once
// Test support: a script object whose registered methods note, in order and
// from any thread, what the social services call back: start-up ends,
// focus notices, login events, callbacks and tasks; and actions for the
// main-thread queue that note their name, raise, or block until released.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Task.h"
#include "ScriptAPI/Events/RuvovAction.h"

namespace DataTests
{
class SocialRecorder : public System::Object
{
public:
    using Action = DivivUvozev::Events::RuvovAction;

    std::string name;  // what Note records
    std::atomic<bool> release{false};
    std::atomic<int> running{0};
    std::atomic<int> finished{0};

    void Note();
    void AfterInit() { Add("afterInit"); }
    void Success() { Add("success"); }
    void Completed() { Add("completed"); }
    void Callback() { Add("callback"); }
    void Focus(bool shown) { Add(shown ? "focus True" : "focus False"); }
    void TaskDone(Ref<System::Threading::Tasks::Task<>> task);
    void Raise();
    void Block();

    // A recorder that notes this name.
    static Ref<SocialRecorder> Named(const std::string& name, const Ref<SocialRecorder>& log);
    std::vector<std::string> Events() const;
    void Add(const std::string& event);

    Ref<Action> OnNote();
    Ref<Action> OnAfterInit();
    Ref<Action> OnSuccess();
    Ref<Action> OnCompleted();
    Ref<Action> OnCallback();
    Ref<Action> OnRaise();
    Ref<Action> OnBlock();
    Ref<System::Action<bool>> OnFocus();
    Ref<System::Threading::Tasks::Task<>::Continuation> OnTask();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SocialRecorder>& b);

private:
    Ref<SocialRecorder> m_Log;  // where Note writes; itself when null
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Events;
};

void RegisterSocialTestClasses();
} // namespace DataTests
