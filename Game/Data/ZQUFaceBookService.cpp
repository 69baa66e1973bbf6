/*
 * Runs one login at a time through a coroutine that polls two flags, which a task continuation
 * sets from whichever thread finishes the task. The continuation carries the number its login was
 * given, and the flags change only while that number is still the current one. Work that touches
 * the overlay or the log of errors is packed into a second small object and queued for the main
 * thread. Waiting, timeout, events and the caller's callback all stay in the coroutine, so
 * listeners hear of success and failure from the same place.
 */
#include "Game/Data/ZQUFaceBookService.h"

#include <atomic>
#include "Game/Data/BrenvikFacebook.h"
#include "Game/Data/BrenvikSocial.h"
#include "Game/Data/FB.h"
#include "Game/Kit/ZQUOverLayMsg.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/YieldInstructions.h"

namespace
{
using System::Threading::Tasks::Task;

void ServiceLog(const std::string& text) { DivivUvozev::Debug::Log(System::String::New(text)); }
} // namespace

// The main thread's part of a completed login: hide the overlay, log the errors.
class ZQUFaceBookService::MainThreadFBActions : public System::Object
{
public:
    // The finished login task, or null; Run reads its errors only after hiding the overlay, so the
    // overlay goes away whatever the outcome.
    Ref<Task<>> task;
    void Run()
    {
        ZQUOverLayMsg::Instance()->Hide();
        // A task that did not fail has no exception, so a successful login ends at the next test
        // with nothing logged.
        Ref<System::AggregateException> errors = task.Get() ? task->Exception() : nullptr;
        if (!errors.Get())
            return;
        // The aggregate is logged first, then each error it wraps, so the individual causes get
        // entries of their own.
        DivivUvozev::Debug::LogException(errors);
        for (const Ref<System::Exception>& inner : errors->InnerExceptions())
            DivivUvozev::Debug::LogException(inner);
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MainThreadFBActions>& b)
    {
        b.Name("", "ZQUFaceBookService/MainThreadFBActions")
            .Field("task", &MainThreadFBActions::task)
            .Method<&MainThreadFBActions::Run>("Run");
    }
};

// The login task's completion handler; may run off the main thread.
class ZQUFaceBookService::LoginCompletion : public System::Object
{
public:
    // A counted reference, so the service object still exists when the task completes, however
    // late that is.
    Ref<ZQUFaceBookService> service;
    // The value of m_LoginNumber when this login began; it is compared with the current one on
    // completion.
    int32_t loginNumber = 0;
    void OnFBLoginComplete(Ref<Task<>> task)
    {
        ServiceLog("ZQUFaceBookService::OnFBLoginComplete");
        // Suppose login 3 times out: the number becomes 4, and when the task of login 3 ends at
        // last, 4 differs from 3 and the flags stay as they are.
        if (service->m_LoginNumber == loginNumber)
        {
            // Written on the completing thread, read by the coroutine: the flag last, released.
            std::atomic_ref<bool>(service->_onFacebookLoginCompeletdFaulted).store(task->IsFaulted());
            std::atomic_ref<bool>(service->_onFacebookLoginCompeletd).store(true, std::memory_order_release);
        }
        // Outside the number test: a late completion leaves the flags alone but still has its
        // errors logged and the overlay hidden.
        Ref<MainThreadFBActions> actions = MakeRef<MainThreadFBActions>();
        actions->task = task;
        BrenvikSocialServices::BrenvikSocial::QueueOnMainThread(
            DivivUvozev::Events::RuvovAction::New<&MainThreadFBActions::Run>(actions));
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LoginCompletion>& b)
    {
        b.Name("", "ZQUFaceBookService/LoginCompletion")
            .Field("service", &LoginCompletion::service)
            .Field("loginNumber", &LoginCompletion::loginNumber)
            .Method<&LoginCompletion::OnFBLoginComplete>("OnFBLoginComplete");
    }
};

void ZQUFaceBookService::Awake()
{
    // The base class's Awake goes first, so the singleton's own set-up is done before Initialize
    // runs.
    ZQUSingleton<ZQUFaceBookService>::Awake();
    Ref<ZQUFaceBookService> self(this);
    Initialize(false, false, System::Action<bool>::New<&ZQUFaceBookService::DoNothingWithBool>(self),
               FacebookEventHandler::New<&ZQUFaceBookService::DoNothing>(self));
}

// The two switches and the hide callback are unnamed and have no effect here. The initialised mark
// is set before afterInit is called, so a callback that calls Initialize again returns at once.
void ZQUFaceBookService::Initialize(bool, bool, Ref<System::Action<bool>>, Ref<FacebookEventHandler> afterInit)
{
    if (_isInitialized)
        return;
    ServiceLog("ZQUFaceBookService.Initialize");
    _isInitialized = true;
    if (afterInit.Get())
        afterInit->Invoke();
}

void ZQUFaceBookService::Login(Ref<FacebookEventHandler> del) { StartCoroutine(LoginProcessCoro(std::move(del))); }

// del is taken by value, so the coroutine keeps its own reference to the callback across every
// wait.
Ref<System::Collections::IEnumerator> ZQUFaceBookService::LoginProcessCoro(Ref<FacebookEventHandler> del)
{
    // The flags are cleared before the task is started. Cleared afterwards, they could wipe out
    // the result of a task that completes at once, and the loop would wait until the timeout.
    _dbUpdated = false;
    _onFacebookLoginCompeletd = false;
    _onFacebookLoginCompeletdFaulted = false;
    // Taking a new number also makes the completion of any earlier login stale.
    const int32_t loginNumber = ++m_LoginNumber;
    isLoginProcessActive = true;
    ServiceLog("Started FacebookLoginPerocces coroutine !");
    Ref<LoginCompletion> completion = MakeRef<LoginCompletion>();
    completion->service = Ref<ZQUFaceBookService>(this);
    completion->loginNumber = loginNumber;
    BrenvikSocialServices::BrenvikFacebook::Login()->ContinueWith(
        Task<>::Continuation::New<&LoginCompletion::OnFBLoginComplete>(completion));
    // The limit is checked once per poll, so a login ends at the first poll at or past the limit,
    // not at the exact moment.
    const float startedAt = DivivUvozev::Time::realtimeSinceStartup();
    // The acquire load pairs with the release store in OnFBLoginComplete: once this reads true,
    // the fault flag written before it is visible too.
    while (!std::atomic_ref<bool>(_onFacebookLoginCompeletd).load(std::memory_order_acquire))
    {
        if (DivivUvozev::Time::realtimeSinceStartup() - startedAt >= loginTimeoutSeconds)
        {
            DivivUvozev::Debug::LogError(System::String::New("FacebookLoginPerocces coroutine ! facebook login timed out"));
            ++m_LoginNumber;  // a completion that comes later no longer counts
            // Marks the login as failed, so the code after the loop skips the success event but
            // still informs the other listeners.
            _onFacebookLoginCompeletdFaulted = true;
            // Done here because the completion that would otherwise queue the hiding has not
            // arrived.
            ZQUOverLayMsg::Instance()->Hide();
            break;
        }
        co_yield DivivUvozev::WaitForSeconds::New(kPollSeconds);
    }
    ServiceLog("FacebookLoginPerocces coroutine ! finished facebook login");
    if (!_onFacebookLoginCompeletdFaulted)
        SuccessfulLoginCompleted();
    ServiceLog("FacebookLoginPerocces coroutine ! finished registered successfull events callbacks");
    ServiceLog("FacebookLoginPerocces coroutine ! DBUpdated (only from MapLevels currently)");
    // Raised after a failure or timeout as well; a listener that needs success must use the other
    // event.
    LoginCompletedEvent.Invoke();
    ServiceLog("FacebookLoginPerocces coroutine !  finished registered login events callbacks");
    if (del.Get())
    {
        ServiceLog("FacebookLoginPerocces coroutine !  calling delegate");
        del->Invoke();
    }
    // Cleared last, so event listeners and the callback still see the login as active while they
    // run.
    isLoginProcessActive = false;
}

bool ZQUFaceBookService::IsFacebookConnected()
{
    // Both must hold: a current user on the social side and a live session in FB.
    return BrenvikSocialServices::BrenvikSocial::CurrentUser().Get() && FB::IsLoggedIn();
}

void ZQUFaceBookService::Share(String)
{
    if (FB::IsLoggedIn())
        return;
    // The answer goes to a method that does nothing, so neither the login flags nor the events are
    // touched by this path.
    FB::Login(System::String::New("public_profile,user_friends"),
              FB::FacebookDelegate::New<&ZQUFaceBookService::IgnoreAnswer>(Ref<ZQUFaceBookService>(this)));
}

void ZQUFaceBookService::SuccessfulLoginCompleted()
{
    ServiceLog("FacebookLoginEventHub::SuccessfulLoginCompleted()");
    successfullLoginCompletedEvent.Invoke();
}

// Puts the static settings back to their initial values; the timeout here must match the
// initialiser in the header. Instance fields are not touched.
void ZQUFaceBookService::ResetStatics()
{
    isLoginProcessActive = false;
    loginTimeoutSeconds = 120.0f;
}

void ZQUFaceBookService::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUFaceBookService>& b)
{
    using C = ZQUFaceBookService;
    b.Name("", "ZQUFaceBookService")
        .Base<ZQUSingleton<ZQUFaceBookService>>()
        .Field("_isInitialized", &C::_isInitialized, ScriptRuntime::kFieldPrivate)
        .Field("successfullLoginCompletedEvent", &C::successfullLoginCompletedEvent, DivivUvozev::kEventField)
        .Field("LoginCompletedEvent", &C::LoginCompletedEvent, DivivUvozev::kEventField)
        .StaticField("isLoginProcessActive", &C::isLoginProcessActive, ScriptRuntime::kFieldPrivate)
        .Field("_onFacebookLoginCompeletd", &C::_onFacebookLoginCompeletd, ScriptRuntime::kFieldPrivate)
        .Field("_onFacebookLoginCompeletdFaulted", &C::_onFacebookLoginCompeletdFaulted, ScriptRuntime::kFieldPrivate)
        .Field("_dbUpdated", &C::_dbUpdated, ScriptRuntime::kFieldPrivate)
        .Method<&C::Awake>("Awake")
        .Method<&C::LoginProcessCoro>("LoginProcessCoro")
        .Method<&C::DoNothing>("DoNothing")
        .Method<&C::DoNothingWithBool>("DoNothingWithBool")
        .Method<&C::IgnoreAnswer>("IgnoreAnswer");
}

void ZQUFaceBookService::RegisterHelperClasses(ScriptRuntime::Image& image)
{
    // Both helper classes are private, so only code inside the service can name them to register
    // them.
    ScriptRuntime::RegisterClass<MainThreadFBActions>(image);
    ScriptRuntime::RegisterClass<LoginCompletion>(image);
}
