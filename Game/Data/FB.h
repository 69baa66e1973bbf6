#pragma once
// FB: a stand-in for the social network's SDK, with the operations the game
// calls. It records every call as one line and answers as the test scripted
// (FBStandIn), on the main thread in a later frame (VendorAnswers). Unscripted
// answers: Init succeeds, a login is cancelled (no player afterwards), a
// feed post and a graph request answer the empty object.
#include <optional>
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/Action.h"
#include "Platform/ScriptRuntime/Dictionary.h"
#include "ScriptAPI/Events/RuvovAction.h"
#include "ScriptAPI/Rendering/Texture2D.h"

// The answer of every call: its text and its error (null when none), and
// the picture a picture request brought (null otherwise).
class FBResult : public System::Object
{
public:
    Ref<System::String> Text;
    Ref<System::String> Error;
    Ref<DivivUvozev::Texture2D> Texture;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FBResult>& b);
};

enum class HttpMethod : int32_t
{
    GET = 0,
    POST = 1,
    DELETE = 2,
};

class FB final : public System::Object
{
public:
    using String = Ref<System::String>;
    using FacebookDelegate = System::Action<Ref<FBResult>>;
    using InitDelegate = DivivUvozev::Events::RuvovAction;
    using HideRuvovDelegate = System::Action<bool>;
    using FormData = System::Collections::Generic::Dictionary<Ref<System::String>, Ref<System::String>>;

    static void Init(Ref<InitDelegate> onInitComplete, Ref<HideRuvovDelegate> onHideRuvov, String authResponse);
    static bool IsInitialized();
    static bool IsLoggedIn();
    static String UserId();
    static String AccessToken();
    static void Login(String scope, Ref<FacebookDelegate> callback);
    static void Logout();
    static void Feed(String toId, String link, String linkName, String linkCaption, String linkDescription,
                     String picture, String mediaSource, String actionName, String actionLink, String reference,
                     Ref<System::Object> properties, Ref<FacebookDelegate> callback);
    static void API(String query, HttpMethod method, Ref<FacebookDelegate> callback, Ref<FormData> formData);

    // Drops what a run made: the init and its hide callback.
    static void ResetStatics();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FB>& b);
};

// What tests script and read back.
namespace FBStandIn
{
struct Answer
{
    std::string text;
    std::optional<std::string> error;
};
struct LoginAnswer
{
    Answer answer;
    bool loggedIn = false;  // a player is logged in after the answer
    std::string userId;
    std::string accessToken;
    bool dialogRaises = false;  // opening the dialog raises InvalidOperationException
    bool answers = true;        // false: the dialog stays open, no answer ever comes
};

void ScriptLogin(LoginAnswer login);
void ScriptFeed(Answer answer);
// The answer to the next graph request of this path.
void ScriptAPI(const std::string& path, Answer answer);
// A player already logged in, as a previous session leaves it.
void SetLoggedIn(const std::string& userId, const std::string& accessToken);
// Init answers only when this is true (the default).
void SetInitAnswers(bool answers);
// The SDK hides (true) or shows (false) the game: the hide callback of Init.
void HideGame(bool hidden);
std::vector<std::string> Calls();
// Back to the first state: nothing scripted, recorded or logged in. The test
// support calls it at a test's start and end; a run's stop keeps the record.
void Reset();
} // namespace FBStandIn
