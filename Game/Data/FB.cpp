/*
 * Answers the login, feed and graph calls from scripted replies and keeps a text record of the
 * calls made. A test queues replies through FBStandIn; a call then adds its line to the record,
 * takes the front reply or a default, and hands delivery to VendorAnswers::Later instead of
 * invoking the callback directly. The script, the login and the record live in s_StandIn, while
 * what Init set up lives in s_Run. Resetting one leaves the other alone, so a login outlasts a
 * run.
 */
#include "Game/Data/FB.h"

#include <deque>
#include <functional>
#include <map>
#include "Game/Data/VendorAnswers.h"

namespace
{
// What the test scripts and reads back; it outlives a run, so a test reads
// its record after the player has stopped. Main thread only.
struct FBState
{
    bool initAnswers = true;
    bool loggedIn = false;
    std::string userId;
    std::string accessToken;
    std::deque<FBStandIn::LoginAnswer> logins;
    std::deque<FBStandIn::Answer> feeds;
    // Keyed by the exact query text given to API, with a separate queue for each path.
    std::map<std::string, std::deque<FBStandIn::Answer>> graph;
    std::vector<std::string> calls;
};

// What one run of the game made: dropped by the game's reset at the run's
// start and stop, as it holds a script object.
struct FBRun
{
    bool initialized = false;
    Ref<FB::HideRuvovDelegate> onHide;
};

// Emptied by FBStandIn::Reset() below; never destroyed, like any static field.
FBState& s_StandIn = *new FBState;
// Emptied by FB::ResetStatics() below; never destroyed, like any static field.
FBRun& s_Run = *new FBRun;

// Keeps null apart from empty in the record: link=null against link= with nothing after it.
std::string FBText(const Ref<System::String>& text) { return text.Get() ? text->ToUTF8() : std::string("null"); }

Ref<FBResult> MakeResult(const FBStandIn::Answer& answer)
{
    Ref<FBResult> result = MakeRef<FBResult>();
    result->Text = System::String::New(answer.text);
    if (answer.error)
        result->Error = System::String::New(*answer.error);
    return result;
}

void AnswerLater(std::function<void()> deliver) { VendorAnswers::Later(std::move(deliver)); }

void AnswerWith(const Ref<FB::FacebookDelegate>& callback, const FBStandIn::Answer& answer)
{
    // The result is built now and captured with the callback, so both stay alive until delivery
    // and later scripting does not change this reply.
    Ref<FBResult> result = MakeResult(answer);
    AnswerLater([callback, result] {
        if (callback.Get())
            callback->Invoke(result);
    });
}
} // namespace

void FBResult::DescribeScriptClass(ScriptRuntime::ClassBuilder<FBResult>& b)
{
    b.Name("", "FBResult").Field("Text", &FBResult::Text).Field("Error", &FBResult::Error).Field("Texture", &FBResult::Texture);
}

void FB::Init(Ref<InitDelegate> onInitComplete, Ref<HideRuvovDelegate> onHideRuvov, String authResponse)
{
    FBState& s = s_StandIn;
    s.calls.push_back("Init auth=" + FBText(authResponse));
    // Stored even when Init is not answered, so HideGame still reaches the handler.
    s_Run.onHide = onHideRuvov;
    if (!s.initAnswers)
        return;
    AnswerLater([onInitComplete] {
        // Set before the callback, which may itself ask IsInitialized.
        s_Run.initialized = true;
        if (onInitComplete.Get())
            onInitComplete->Invoke();
    });
}

bool FB::IsInitialized() { return s_Run.initialized; }
bool FB::IsLoggedIn() { return s_StandIn.loggedIn; }
// When logged out this gives null, while AccessToken gives an empty string. Logout clears just the
// flag, so the stored texts remain but are hidden here.
FB::String FB::UserId() { return s_StandIn.loggedIn ? System::String::New(s_StandIn.userId) : nullptr; }
FB::String FB::AccessToken()
{
    return s_StandIn.loggedIn ? System::String::New(s_StandIn.accessToken) : System::String::Empty();
}

void FB::Login(String scope, Ref<FacebookDelegate> callback)
{
    FBState& s = s_StandIn;
    s.calls.push_back("Login " + FBText(scope));
    FBStandIn::LoginAnswer login;
    login.answer.text = R"({"cancelled":true})";
    if (!s.logins.empty())
    {
        login = s.logins.front();
        s.logins.pop_front();
    }
    // The call is already recorded and its reply already taken from the queue, so the next Login
    // moves on to the following one.
    if (login.dialogRaises)
        ScriptRuntime::Raise<System::InvalidOperationException>("The login dialog could not be opened.");
    if (!login.answers)
        return;
    Ref<FBResult> result = MakeResult(login.answer);
    AnswerLater([login, callback, result] {
        // The login state changes at delivery, not when Login is called, and before the callback
        // so that it sees the new state. A reply without loggedIn leaves an earlier login in
        // place.
        FBState& state = s_StandIn;
        if (login.loggedIn)
        {
            state.loggedIn = true;
            state.userId = login.userId;
            state.accessToken = login.accessToken;
        }
        if (callback.Get())
            callback->Invoke(result);
    });
}

void FB::Logout()
{
    FBState& s = s_StandIn;
    s.calls.push_back("Logout");
    s.loggedIn = false;
}

void FB::Feed(String toId, String link, String linkName, String linkCaption, String linkDescription, String picture,
              String mediaSource, String actionName, String actionLink, String reference, Ref<System::Object> properties,
              Ref<FacebookDelegate> callback)
{
    FBState& s = s_StandIn;
    s.calls.push_back("Feed toId=" + FBText(toId) + " link=" + FBText(link) + " linkName=" + FBText(linkName) +
                      " linkCaption=" + FBText(linkCaption) + " linkDescription=" + FBText(linkDescription) +
                      " picture=" + FBText(picture) + " mediaSource=" + FBText(mediaSource) +
                      " actionName=" + FBText(actionName) + " actionLink=" + FBText(actionLink) +
                      " reference=" + FBText(reference) + " properties=" + (properties.Get() ? "set" : "null"));
    FBStandIn::Answer answer{"{}", std::nullopt};
    if (!s.feeds.empty())
    {
        answer = s.feeds.front();
        s.feeds.pop_front();
    }
    AnswerWith(callback, answer);
}

void FB::API(String query, HttpMethod method, Ref<FacebookDelegate> callback, Ref<FormData> formData)
{
    FBState& s = s_StandIn;
    const std::string path = FBText(query);
    // A POST to me/feed with message set to hi is recorded as "API POST me/feed message=hi".
    std::string line = std::string("API ") + (method == HttpMethod::GET ? "GET" : method == HttpMethod::POST ? "POST" : "DELETE") +
                       " " + path;
    if (formData.Get())
        for (const auto& [key, value] : *formData)
            line += " " + FBText(key) + "=" + FBText(value);
    s.calls.push_back(line);
    FBStandIn::Answer answer{"{}", std::nullopt};
    // Unlike operator[], find adds no entry for an unscripted path. A path whose replies are used
    // up falls back to the default again.
    if (auto scripted = s.graph.find(path); scripted != s.graph.end() && !scripted->second.empty())
    {
        answer = scripted->second.front();
        scripted->second.pop_front();
    }
    AnswerWith(callback, answer);
}

void FB::ResetStatics() { s_Run = FBRun{}; }

void FB::DescribeScriptClass(ScriptRuntime::ClassBuilder<FB>& b) { b.Name("", "FB"); }

namespace FBStandIn
{
void ScriptLogin(LoginAnswer login) { s_StandIn.logins.push_back(std::move(login)); }
void ScriptFeed(Answer answer) { s_StandIn.feeds.push_back(std::move(answer)); }
void ScriptAPI(const std::string& path, Answer answer) { s_StandIn.graph[path].push_back(std::move(answer)); }
// Takes effect at once, without a Login line in the record or a reply taken from the queue.
void SetLoggedIn(const std::string& userId, const std::string& accessToken)
{
    FBState& s = s_StandIn;
    s.loggedIn = true;
    s.userId = userId;
    s.accessToken = accessToken;
}
void SetInitAnswers(bool answers) { s_StandIn.initAnswers = answers; }
void HideGame(bool hidden)
{
    // The local reference keeps the handler alive if it calls Init or a reset while running.
    if (Ref<FB::HideRuvovDelegate> onHide = s_Run.onHide; onHide.Get())
        onHide->Invoke(hidden);
}
std::vector<std::string> Calls() { return s_StandIn.calls; }
void Reset() { s_StandIn = FBState{}; }
} // namespace FBStandIn
