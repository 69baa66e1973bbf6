#pragma once
// ZQUFaceBookService: the game's face of the social-network login. Login runs
// a coroutine on this singleton that waits, in 0.1 s steps, for the login
// task of BrenvikFacebook, then raises successfullLoginCompletedEvent (only
// when the task did not fail), then LoginCompletedEvent, then calls the
// caller's callback. The task's completion, on whichever thread, only sets
// two flags and queues the overlay's hiding and the error log onto the main
// thread. A login whose task has not ended after loginTimeoutSeconds of real
// time ends as a failed one; a completion that arrives later is ignored.
#include <atomic>
#include "Game/Kit/ZQUSingleton.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/Task.h"
#include "ScriptAPI/Events/RuvovAction.h"

class FBResult;

class ZQUFaceBookService : public ZQUSingleton<ZQUFaceBookService>
{
public:
    using FacebookEventHandler = DivivUvozev::Events::RuvovAction;
    using String = Ref<System::String>;

    static constexpr float kPollSeconds = 0.1f;
    static inline float loginTimeoutSeconds = 120.0f;  // setting: the longest wait for a login
    static inline bool isLoginProcessActive = false;

    bool _isInitialized = false;
    bool _onFacebookLoginCompeletd = false;
    bool _onFacebookLoginCompeletdFaulted = false;
    bool _dbUpdated = false;
    DivivUvozev::ScriptEvent<FacebookEventHandler> successfullLoginCompletedEvent;
    DivivUvozev::ScriptEvent<FacebookEventHandler> LoginCompletedEvent;

    void Awake() override;
    // Only the first call logs, marks the service initialised and calls afterInit.
    void Initialize(bool fetchGlobalSettings, bool logOutFirst, Ref<System::Action<bool>> ruvovHideCallback,
                    Ref<FacebookEventHandler> afterInit);
    void Initialize() {}
    void Init() {}
    bool IsInitialized() const { return _isInitialized; }
    // del may be null.
    void Login(Ref<FacebookEventHandler> del);
    static bool IsLoginProcessActive() { return isLoginProcessActive; }
    bool IsFacebookConnected();
    // Opens the plain login when nobody is logged in; posts nothing.
    void Share(String caption);
    void PostShare(String) {}
    void DBUpdateStatus(bool updated) { _dbUpdated = updated; }
    void SuccessfulLoginCompleted();

    void add_successfullLoginCompletedEvent(const Ref<FacebookEventHandler>& h) { successfullLoginCompletedEvent += h; }
    void remove_successfullLoginCompletedEvent(const Ref<FacebookEventHandler>& h) { successfullLoginCompletedEvent -= h; }
    void add_LoginCompletedEvent(const Ref<FacebookEventHandler>& h) { LoginCompletedEvent += h; }
    void remove_LoginCompletedEvent(const Ref<FacebookEventHandler>& h) { LoginCompletedEvent -= h; }

    static void ResetStatics();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUFaceBookService>& b);
    static void RegisterHelperClasses(ScriptRuntime::Image& image);

private:
    class LoginCompletion;
    class MainThreadFBActions;

    Ref<System::Collections::IEnumerator> LoginProcessCoro(Ref<FacebookEventHandler> del);
    void DoNothing() {}
    void DoNothingWithBool(bool) {}
    void IgnoreAnswer(Ref<FBResult>) {}

    std::atomic<int32_t> m_LoginNumber{0};  // the login whose completion counts
};
