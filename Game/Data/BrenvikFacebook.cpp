/*
 * Logs the player in to Facebook and the game server, and sends feed posts, scores and a
 * permission query through the FB SDK. A login goes from the SDK's dialog to the server's
 * authentication, a merge of the returned progress into the local data, registration and a
 * synchronisation; then its task completes and the friends are fetched. Calls that report a result
 * return a task at once, and a small script object, bound to the answer's delegates, settles it
 * later. The permissions, the online flag and the friends are shared through s_Facebook, and the
 * permissions must be set before Login.
 */
#include "Game/Data/BrenvikFacebook.h"

#include "Game/Data/BrenvikSocial.h"
#include "Game/Data/ConnectionManager.h"
#include "Game/Data/JsonMapper.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Data/Util.h"
#include "Game/Kit/ZQUOverLayMsg.h"
#include "Game/Screens/InternetVerifier.h"
#include "ScriptAPI/Core/Debug.h"
#include "Sdk/Scripts/Json.h"

namespace BrenvikSocialServices
{
namespace
{
using System::Threading::Tasks::Task;
using System::Threading::Tasks::TaskCompletionSource;
using TextCallback = System::Action<Ref<System::String>>;
using ObjectSource = TaskCompletionSource<Ref<System::Object>>;
using BoolSource = TaskCompletionSource<bool>;

// An accepted authentication answer sets isOnline, and a finished synchronisation sets it again;
// only set_IsOnline and ResetStatics can clear it. friends is null until a friends answer or
// set_Friends fills it.
struct FacebookStatics
{
    Ref<FacebookPermissions> permissions;
    bool isOnline = false;
    Ref<BrenvikFacebook::UserList> friends;
};

// Emptied by ResetStatics() below; never destroyed, like any static field.
FacebookStatics& s_Facebook = *new FacebookStatics;

void FacebookLog(const std::string& text) { DivivUvozev::Debug::Log(System::String::New(text)); }
void FacebookLogError(const std::string& text) { DivivUvozev::Debug::LogError(System::String::New(text)); }
// Null becomes an empty text, so messages can be joined without a check.
std::string FacebookText(const Ref<System::String>& text) { return text.Get() ? text->ToUTF8() : std::string(); }
// Null and empty both count as no text; the answers' Error fields are judged this way.
bool FacebookHasText(const Ref<System::String>& text) { return text.Get() && !text->View().empty(); }

template <class Source>
void FailWith(const Ref<Source>& source, const std::string& message)
{
    // The Try form leaves a task that is already settled as it is, so a late second answer does
    // not raise.
    source->TrySetException(ScriptRuntime::NewException<System::Exception>(message));
}

// The first inner error of a failed task: the error it was failed with.
Ref<System::Exception> FirstError(const Ref<Task<>>& task)
{
    // A canceled task carries no exception, so one is made up here. The caller thus gets an error
    // object in either case.
    Ref<System::AggregateException> all = task->Exception();
    if (!all.Get() || all->InnerExceptions().empty())
        return ScriptRuntime::NewException<System::Exception>("The task was canceled.");
    return all->InnerExceptions().front();
}

// "true" or "false" in any letter case, blanks around ignored.
bool ParseBoolean(const std::string& text, bool& value)
{
    // Both searches give npos when the text is empty or all blanks; the word is then empty and the
    // result false. For " True\r\n" first is 1 and last is 4, so the word is the four letters
    // "True".
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    std::string word = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    for (char& c : word)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    // An unrecognised word also leaves value false, so only the returned flag tells "false" from
    // nonsense.
    value = word == "true";
    return word == "true" || word == "false";
}
} // namespace

// Init's answers: the SDK's completion and its hide notices.
class BrenvikFacebook::Start : public System::Object
{
public:
    Ref<BoolSource> source;
    Ref<FocusCallback> onGameFocusChanged;
    void OnInitComplete() { source->TrySetResult(true); }
    // Needs no null check, because Init refuses a missing callback before it makes this object.
    void OnHide(bool isGameShown) { onGameFocusChanged->Invoke(isGameShown); }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Start>& b)
    {
        b.Name("BrenvikSocialServices", "BrenvikFacebook/Start")
            .Field("source", &Start::source)
            .Field("onGameFocusChanged", &Start::onGameFocusChanged)
            .Method<&Start::OnInitComplete>("OnInitComplete")
            .Method<&Start::OnHide>("OnHide");
    }
};

// The server's part of a login: authentication, merge, registration,
// synchronisation, then the friends who play.
class BrenvikFacebook::ServerAuthentication : public System::Object
{
public:
    Ref<ObjectSource> source = MakeRef<ObjectSource>();
    // Null until OnAnswer accepts the server's user; OnSynced then hands it out as the result of
    // the login task.
    Ref<UserWrapper> fbUser;

    // An unreadable answer, one without a user and one with an error text each fail the task and
    // return before any local data is touched. The user is checked first, so an answer with
    // neither user nor success is reported as holding no user.
    void OnAnswer(Ref<System::String> text)
    {
        Ref<SyncDataObject> answer;
        try
        {
            answer = JsonMapper::ToObject<SyncDataObject>(text);
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            DivivUvozev::Debug::LogException(e.GetException());
            return FailWith(source, FacebookText(e.GetException()->Message()));
        }
        if (!answer.Get() || !answer->UserState.Get())
        {
            FacebookLogError("The authentication answer holds no user.");
            return FailWith(source, "The authentication answer holds no user.");
        }
        if (FacebookHasText(answer->Error))
        {
            FacebookLogError(answer->Error->ToUTF8());
            return FailWith(source, answer->Error->ToUTF8());
        }
        Ref<PersistenceManager> pm = PersistenceManager::Instance();
        fbUser = MakeRef<UserWrapper>(answer->UserState);
        const Ref<UserWrapper> local = pm->User;
        // Worked out before MergeData, which works on the same local data and could change either
        // value. If the local user has no Facebook id and Username 42, an answer for 42 is a first
        // link; an answer for 43, or a local id already present, is not.
        const bool firstLink = !FacebookHasText(local->FacebookId()) && fbUser->Username() == local->Username();
        pm->MergeData(Ref<User>(fbUser), answer->Levels, answer->ExtraLevels, true, false);
        if (firstLink)
        {
            // Reads pm->User again and does not reuse local, so the bonus goes to whichever user
            // object is in place after the merge.
            pm->User->set_Coins(pm->User->Coins() + kFirstLinkCoins);
            pm->Save();  // the bonus is progress: written at once like every change
        }
        s_Facebook.isOnline = true;
        Ref<ServerAuthentication> self(this);
        // Registration failures go to OnCallFailed, which only fails the task. Sending them to
        // OnFailed would pass the same error to ErrorCallback twice.
        pm->Register(DivivUvozev::Events::RuvovAction::New<&ServerAuthentication::OnRegistered>(self),
                     TextCallback::New<&ServerAuthentication::OnCallFailed>(self));
    }
    // A failed authentication, registration or friends call.
    void OnFailed(Ref<System::String> err)
    {
        PersistenceManager::Instance()->ErrorCallback(err);
        OnCallFailed(err);
    }
    // Already reported through the persistence manager's error handler.
    void OnCallFailed(Ref<System::String> err) { FailWith(source, FacebookText(err)); }
    void OnRegistered()
    {
        Ref<ServerAuthentication> self(this);
        // Unlike registration, a failed synchronisation is sent to OnFailed, which passes it to
        // ErrorCallback before it fails the task.
        PersistenceManager::Instance()->SyncData(DivivUvozev::Events::RuvovAction::New<&ServerAuthentication::OnSynced>(self),
                                                 TextCallback::New<&ServerAuthentication::OnFailed>(self));
    }
    void OnSynced()
    {
        s_Facebook.isOnline = true;
        // The login counts as done before the friends are requested, so a failed friends call goes
        // to ErrorCallback and cannot fail the login. Code that waits for this task may therefore
        // still see the previous friends list, or null.
        source->TrySetResult(Ref<System::Object>(fbUser));
        Ref<PersistenceManager> pm = PersistenceManager::Instance();
        ConnectionManager::Instance()->GetFBFriendsPlaying(
            TextCallback::New<&ServerAuthentication::OnFriends>(Ref<ServerAuthentication>(this)),
            TextCallback::New<&PersistenceManager::ErrorCallback>(pm));
    }
    void OnFriends(Ref<System::String> text)
    {
        FacebookLog("================" + FacebookText(text));
        try
        {
            Ref<FBFriendsReponse> answer = JsonMapper::ToObject<FBFriendsReponse>(text);
            // Raised into the catch below, so an empty answer takes the same path as an unreadable
            // one.
            if (!answer.Get())
                ScriptRuntime::Raise<System::FormatException>("The friends answer is empty.");
            // Filled locally and published only when complete. An answer with an error text
            // publishes an empty list, as the catch does, so after this method friends is not
            // null.
            Ref<UserList> friends = MakeRef<UserList>();
            if (!FacebookHasText(answer->Error))
            {
                for (const Ref<User>& user : answer->Friends)
                    friends->Add(user);
            }
            else
                FacebookLogError(answer->Error->ToUTF8());
            s_Facebook.friends = friends;
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            FacebookLog("Error while getting friends data." + FacebookText(e.GetException()->Message()));
            DivivUvozev::Debug::LogException(e.GetException());
            s_Facebook.friends = MakeRef<UserList>();
        }
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ServerAuthentication>& b)
    {
        using C = ServerAuthentication;
        b.Name("BrenvikSocialServices", "BrenvikFacebook/ServerAuthentication")
            .Field("source", &C::source)
            .Field("fbUser", &C::fbUser)
            .Method<&C::OnAnswer>("OnAnswer")
            .Method<&C::OnFailed>("OnFailed")
            .Method<&C::OnCallFailed>("OnCallFailed")
            .Method<&C::OnRegistered>("OnRegistered")
            .Method<&C::OnSynced>("OnSynced")
            .Method<&C::OnFriends>("OnFriends");
    }
};

// One login through the SDK's dialog.
class BrenvikFacebook::LoginRequest : public System::Object
{
public:
    Ref<ObjectSource> source = MakeRef<ObjectSource>();

    // Runs from the main-thread queue, where Login puts it.
    void DialogStep()
    {
        // Set before the SDK call, so an answer that arrives during that call can clear the flag;
        // set afterwards, it would stay true with the dialog already closed.
        DialogOpen = true;
        try
        {
            FB::Login(s_Facebook.permissions->ToString(),
                      FB::FacebookDelegate::New<&LoginRequest::OnLoginAnswer>(Ref<LoginRequest>(this)));
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            DialogOpen = false;  // no dialog opened, no answer will come
            DivivUvozev::Debug::LogException(e.GetException());
            source->TrySetException(e.GetException());
        }
    }
    void OnLoginAnswer(Ref<FBResult> result)
    {
        // Cleared before the result is looked at, so it is down on each of the three ways out.
        DialogOpen = false;
        if (FacebookHasText(result->Error))
        {
            FacebookLogError(result->Error->ToUTF8());
            return FailWith(source, result->Error->ToUTF8());
        }
        // An answer without an error does not prove a login, so the SDK is asked. If the player is
        // still logged out, the task fails with the answer's text.
        if (FB::IsLoggedIn())
        {
            FacebookLog("Logged in to Facebook.");
            // The caller already holds this request's own task, so the outcome of the server's
            // task has to be carried over to it by OnAuthenticated.
            AuthenticateWithServer()->ContinueWith(
                Task<>::Continuation::New<&LoginRequest::OnAuthenticated>(Ref<LoginRequest>(this)));
            return;
        }
        const std::string text = FacebookText(result->Text);
        FailWith(source, "Facebook login failed: " + text);
        FacebookLog("Authentication manager: Facebook login failed: " + text);
    }
    void OnAuthenticated(Ref<Task<>> authentication)
    {
        // Result is read only after failure and cancellation are ruled out. The cast down is valid
        // because this continuation is attached only to the task of AuthenticateWithServer, which
        // is an ObjectTask.
        if (authentication->IsFaulted() || authentication->IsCanceled())
            source->TrySetException(FirstError(authentication));
        else
            source->TrySetResult(static_cast<ObjectTask*>(authentication.Get())->Result());
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LoginRequest>& b)
    {
        b.Name("BrenvikSocialServices", "BrenvikFacebook/LoginRequest")
            .Field("source", &LoginRequest::source)
            .Method<&LoginRequest::DialogStep>("DialogStep")
            .Method<&LoginRequest::OnLoginAnswer>("OnLoginAnswer")
            .Method<&LoginRequest::OnAuthenticated>("OnAuthenticated");
    }
};

// The answers of the feed and score posts.
class BrenvikFacebook::GraphAnswer : public System::Object
{
public:
    Ref<BoolSource> source = MakeRef<BoolSource>();
    void OnFeed(Ref<FBResult> result)
    {
        // A post counts as made when the answer's text contains the user's id. With the id "77", a
        // text holding "77_5" gives true, and a text without "77" gives false. The id must not be
        // empty, since an empty text is found in any other. The task gets false here, not an
        // error.
        const Ref<System::String> userId = FB::UserId();
        const bool posted = FacebookHasText(result->Text) && FacebookHasText(userId) &&
                            result->Text->ToUTF8().find(userId->ToUTF8()) != std::string::npos;
        source->TrySetResult(posted);
    }
    void OnScore(Ref<FBResult> result)
    {
        // "true" and "false" become the task's result, so a refused score is a normal result of
        // false. Any other text, such as "ok" or an empty one, fails the task with a format error.
        bool value = false;
        if (ParseBoolean(FacebookText(result->Text), value))
            source->TrySetResult(value);
        else
            source->TrySetException(
                ScriptRuntime::NewException<System::FormatException>("String was not recognized as a valid Boolean."));
    }
    // Static because no task waits for this answer; it only writes to the log.
    static void OnPermissions(Ref<FBResult> result)
    {
        FacebookLog(FacebookText(result->Text));
        Ref<Util::Values> permissions = Util::DeserializePermissions(result->Text);
        // Entries that are not JSON objects are skipped by the cast. For the others the number of
        // members is logged.
        for (const Ref<System::Object>& entry : *permissions)
            if (auto* permission = dynamic_cast<Brenvik::Plugins::ZOLT::JsonObject*>(entry.Get()))
                FacebookLog("Perm: " + std::to_string(permission->Count()));
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GraphAnswer>& b)
    {
        b.Name("BrenvikSocialServices", "BrenvikFacebook/GraphAnswer")
            .Field("source", &GraphAnswer::source)
            .Method<&GraphAnswer::OnFeed>("OnFeed")
            .Method<&GraphAnswer::OnScore>("OnScore")
            .Method<&GraphAnswer::OnPermissions>("OnPermissions");
    }
};

Ref<BrenvikFacebook::BoolTask> BrenvikFacebook::Init(Ref<FocusCallback> onGameFocusChanged)
{
    // Raised straight to the caller, before anything is created or subscribed.
    if (!onGameFocusChanged.Get())
        ScriptRuntime::Raise<System::ArgumentNullException>("Value cannot be null.\nParameter name: onGameFocusChanged");
    Ref<Start> start = MakeRef<Start>();
    start->source = MakeRef<BoolSource>();
    start->onGameFocusChanged = onGameFocusChanged;
    // With a connection the task completes when the SDK reports that it is ready. Without one it
    // completes with true at once, and InternetChangeHandler starts the SDK later. A true result
    // therefore does not prove that the SDK is initialized; ask FB::IsInitialized() for that.
    if (InternetVerifier::HasInternetConnection())
    {
        FB::Init(FB::InitDelegate::New<&Start::OnInitComplete>(start), FB::HideRuvovDelegate::New<&Start::OnHide>(start),
                 nullptr);
    }
    else
    {
        start->source->TrySetResult(true);
        InternetVerifier::Instance()->OnInternetStatusChanged +=
            InternetVerifier::StatusHandler::New<&BrenvikFacebook::InternetChangeHandler>();
    }
    return start->source->Task();
}

// Called on each change of the connection and ignores its loss. Registration and the SDK's start
// have separate checks, so each is done only if still outstanding, and further changes do not
// repeat what is finished.
void BrenvikFacebook::InternetChangeHandler(bool hasInternet)
{
    if (!hasInternet)
        return;
    if (!ConnectionManager::Instance()->Initialized())
    {
        Ref<PersistenceManager> pm = PersistenceManager::Instance();
        pm->Register(DivivUvozev::Events::RuvovAction::New<&BrenvikFacebook::OnRegisteredAfterOnline>());
        pm->GetLosePopupType();
    }
    // No hide delegate is passed on this path, so the focus callback given to Init is wired only
    // when Init itself starts the SDK.
    if (!FB::IsInitialized())
        FB::Init(FB::InitDelegate::New<&BrenvikFacebook::OnLateInit>(), nullptr, nullptr);
}

void BrenvikFacebook::OnRegisteredAfterOnline() { FacebookLog("Registered with the server."); }
void BrenvikFacebook::OnLateInit() { FacebookLog("ZQFacebook: FB SDK Initialized"); }

// Returns one of two tasks: that of the server's authentication when the SDK session already
// exists, or that of a LoginRequest which has to go through the dialog first.
Ref<BrenvikFacebook::ObjectTask> BrenvikFacebook::Login()
{
    if (!FB::IsInitialized())
        ZQUOverLayMsg::Instance()->Show(System::String::New("Please try again"));
    // DialogStep dereferences the permissions later, on the queue. Checking here raises the error
    // directly to the caller of Login.
    if (!s_Facebook.permissions.Get())
        ScriptRuntime::Raise<System::NullReferenceException>("Object reference not set to an instance of an object");
    Ref<LoginRequest> request = MakeRef<LoginRequest>();
    // A session without a user id does not count as logged in and goes through the dialog again.
    if (FB::IsLoggedIn() && FacebookHasText(FB::UserId()))
    {
        DivivUvozev::Debug::LogWarning(System::String::New("Already logged in!"));
        return AuthenticateWithServer();
    }
    FacebookLog("Logging in using Facebook...");
    // Only queued here, so Login returns its task before the dialog opens.
    BrenvikSocial::QueueOnMainThread(DivivUvozev::Events::RuvovAction::New<&LoginRequest::DialogStep>(request));
    return request->source->Task();
}

// Expects a live SDK session, because the access token is read right here; Login and OnLoginAnswer
// both check IsLoggedIn first. The one object receives success and failure alike, and its task
// stays open until registration and synchronisation have finished.
Ref<BrenvikFacebook::ObjectTask> BrenvikFacebook::AuthenticateWithServer()
{
    Ref<ServerAuthentication> authentication = MakeRef<ServerAuthentication>();
    ConnectionManager::Instance()->GetFBAuthenticate(
        FB::AccessToken(), TextCallback::New<&ServerAuthentication::OnAnswer>(authentication),
        TextCallback::New<&ServerAuthentication::OnFailed>(authentication));
    return authentication->source->Task();
}

void BrenvikFacebook::Logoff() { FB::Logout(); }

Ref<BrenvikFacebook::BoolTask> BrenvikFacebook::PostToFeed(Ref<PostDescriptor> desc)
{
    Ref<GraphAnswer> answer = MakeRef<GraphAnswer>();
    // Fills the positions of the feed call that a post does not use. The arguments are matched by
    // position, so their order must be kept.
    const Ref<System::String> empty = System::String::Empty();
    FB::Feed(empty, desc->Link, desc->LinkName, desc->LinkCaption, desc->LinkDescription, desc->Picture, empty, empty,
             empty, empty, nullptr, FB::FacebookDelegate::New<&GraphAnswer::OnFeed>(answer));
    return answer->source->Task();
}

Ref<BrenvikFacebook::BoolTask> BrenvikFacebook::PostUserScore(int32_t score)
{
    Ref<GraphAnswer> answer = MakeRef<GraphAnswer>();
    // A negative score raises directly from this call instead of failing the task; 0 is accepted.
    if (score < 0)
        ScriptRuntime::Raise<System::ArgumentOutOfRangeException>("Must be a non negative integer.\nParameter name: score");
    Ref<FB::FormData> form = MakeRef<FB::FormData>();
    // Form values are texts, so a score of 250 is sent as "250".
    form->Set(System::String::New("score"), System::String::New(std::to_string(score)));
    FB::API(System::String::New("/me/scores"), HttpMethod::POST, FB::FacebookDelegate::New<&GraphAnswer::OnScore>(answer),
            form);
    return answer->source->Task();
}

// Returns nothing to wait for; OnPermissions writes the answer to the log.
void BrenvikFacebook::GetPermissions()
{
    FB::API(System::String::New("/me/permissions"), HttpMethod::GET,
            FB::FacebookDelegate::New<&GraphAnswer::OnPermissions>(), nullptr);
}

Ref<System::Threading::Tasks::Task<Ref<FBRequest>>> BrenvikFacebook::SendRequest(Ref<System::String>, Ref<System::String>,
                                                                                System::ArrayOf<Ref<System::String>>,
                                                                                Ref<System::String>)
{
    return MakeRef<TaskCompletionSource<Ref<FBRequest>>>()->Task();
}

Ref<FacebookPermissions> BrenvikFacebook::Permissions() { return s_Facebook.permissions; }
void BrenvikFacebook::set_Permissions(Ref<FacebookPermissions> value) { s_Facebook.permissions = std::move(value); }
bool BrenvikFacebook::IsOnline() { return s_Facebook.isOnline; }
void BrenvikFacebook::set_IsOnline(bool value) { s_Facebook.isOnline = value; }
// Can be null before the first friends answer, so callers must check it.
Ref<BrenvikFacebook::UserList> BrenvikFacebook::Friends() { return s_Facebook.friends; }
void BrenvikFacebook::set_Friends(Ref<UserList> value) { s_Facebook.friends = std::move(value); }

void BrenvikFacebook::ResetStatics()
{
    // Assigning a fresh struct drops the held references but keeps the storage itself. DialogOpen
    // is not part of the struct and has to be cleared separately.
    s_Facebook = FacebookStatics{};
    DialogOpen = false;
}

void BrenvikFacebook::FBFriendsReponse::DescribeScriptClass(ScriptRuntime::ClassBuilder<FBFriendsReponse>& b)
{
    b.Name("BrenvikSocialServices", "BrenvikFacebook/FBFriendsReponse")
        .Field("Error", &FBFriendsReponse::Error)
        .Field("Friends", &FBFriendsReponse::Friends);
}

// Lists the static methods that this class binds to delegates without a target object.
void BrenvikFacebook::DescribeScriptClass(ScriptRuntime::ClassBuilder<BrenvikFacebook>& b)
{
    b.Name("BrenvikSocialServices", "BrenvikFacebook")
        .Method<&BrenvikFacebook::InternetChangeHandler>("InternetChangeHandler")
        .Method<&BrenvikFacebook::OnRegisteredAfterOnline>("OnRegisteredAfterOnline")
        .Method<&BrenvikFacebook::OnLateInit>("OnLateInit");
}

// Registers the nested classes, whose instances and delegates the calls above create. A new helper
// of this kind needs its own line here.
void BrenvikFacebook::RegisterHelperClasses(ScriptRuntime::Image& image)
{
    ScriptRuntime::RegisterClass<FBFriendsReponse>(image);
    ScriptRuntime::RegisterClass<Start>(image);
    ScriptRuntime::RegisterClass<ServerAuthentication>(image);
    ScriptRuntime::RegisterClass<LoginRequest>(image);
    ScriptRuntime::RegisterClass<GraphAnswer>(image);
}
} // namespace BrenvikSocialServices
