/*
 * Sends GET and POST calls to the game server as coroutines and reports their results through
 * callbacks. ServerGet builds an address and starts MakeServerCallString; PostToServer does the
 * like for JSON bodies. When an answer shows an expired token, StartRenewal registers the current
 * user again, the coroutine polls the RenewalWait it got back, and the request is sent once more
 * with the token then held. Both kinds of request share _accessToken and refreshingToken, the
 * latter keeping them to one renewal at a time.
 */
#include "Game/Data/ConnectionManager.h"
#include "Game/Data/ConnectionManagerRenewalWait.h"

#include "Game/Data/EventManager.h"
#include "Game/Data/TokenMask.h"
#include "Game/Kit/ZQULocalConfig.h"
#include "Game/Screens/InternetVerifier.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/StackTraceUtility.h"
#include "ScriptAPI/Core/YieldInstructions.h"
#include "Sdk/Scripts/JsonReader.h"

using DivivUvozev::WWW;

namespace
{
// Compared with whole header values, so the text must match exactly: this line counts, the same
// status after HTTP/1.0 does not.
constexpr std::u16string_view kExpiredStatusLine = u"HTTP/1.1 401 Unauthorized";
// The apostrophe is the typographic U+2019; a plain one would make the comparison in
// IsExpiredTokenAnswer fail.
constexpr std::u16string_view kExpiredTokenError =
    u"The operation couldn\u2019t be completed. (NSURLErrorDomain error -1012.)";
// Waiting requests look at the renewal's state this often: an answer that comes after 0.5 s is
// noticed at the third look, about 0.6 s in.
constexpr float kRenewalPollSeconds = 0.2f;

WWW::Bytes ConnectionBodyBytes(const std::string& body)
{
    WWW::Bytes bytes = WWW::Bytes::New(body.size());
    std::copy(body.begin(), body.end(), bytes.begin());
    return bytes;
}

std::string ConnectionText(const Ref<System::String>& text) { return text.Get() ? text->ToUTF8() : std::string(); }
} // namespace

ConnectionManager::ConnectionManager() : currentUser(User::NewPlayer()) {}

// Both addresses come from the local configuration, with empty text as the fallback. PostAddress
// and ServerGet put _serverDomain in front of their paths, so this has to run before a request is
// made.
void ConnectionManager::Awake()
{
    ZQUSingleton<ConnectionManager>::Awake();
    Ref<ZQULocalConfig> config = ZQULocalConfig::Instance();
    _serverDomain = config->GetValue(System::String::New(kServerAddressKey), System::String::Empty());
    _probeAddress = config->GetValue(System::String::New(kProbeAddressKey), System::String::Empty());
}

bool ConnectionManager::Offline() const { return !InternetVerifier::HasInternetConnection(); }

std::string ConnectionManager::Masked(const std::string& text) const
{
    return MaskTokens(text, {ConnectionText(_accessToken), ConnectionText(fbToken)});
}

// Messages here hold whole addresses with token= in them and whole bodies, so they go out through
// this method and not through Debug::Log directly.
void ConnectionManager::Log(const std::string& text) const
{
    DivivUvozev::Debug::Log(System::String::New(Masked(text)));
}

void ConnectionManager::LogError(const std::string& text) const
{
    DivivUvozev::Debug::LogError(System::String::New(Masked(text)));
}

void ConnectionManager::LogException(const System::Exception* exception) const
{
    // The exception's own text may quote an answer: it is logged masked, as an error.
    if (exception)
        LogError(exception->GetClass()->FullName() + ": " + ConnectionText(exception->Message()));
}

// The question mark is added with or without a token: for callType "sync" and token "abc" the
// address ends in "sync?token=abc", and with useToken off in "sync?".
std::string ConnectionManager::PostAddress(const std::string& callType, bool useToken) const
{
    const std::string accessToken = useToken ? "token=" + ConnectionText(_accessToken) : std::string();
    return ConnectionText(_serverDomain) + callType + "?" + accessToken;
}

std::string ConnectionManager::AnswerText(WWW& www) { return ConnectionText(www.text()); }

std::string ConnectionManager::ErrorText(WWW& www) { return ConnectionText(www.error()); }

bool ConnectionManager::isUnauthorized(WWW* www)
{
    if (!www)
        ScriptRuntime::ThrowNullReference();
    return IsExpiredTokenAnswer(www->error().Get(), *www->responseHeaders());
}

bool ConnectionManager::IsExpiredTokenAnswer(const System::String* error, const DivivUvozev::HeaderDictionary& headers)
{
    if (error && error->View() == kExpiredTokenError)
        return true;
    for (const auto& [name, value] : headers)
        if (value.Get() && value->View() == kExpiredStatusLine)
            return true;
    return false;
}

// Registers the current user again and returns the object that the two callbacks report to. The
// caller waits until waitingForNewToken drops, clears refreshingToken itself and then looks at
// failed and error.
Ref<ConnectionManager::RenewalWait> ConnectionManager::StartRenewal()
{
    Log("Token expired, reregistering with the server with user id " +
        std::to_string(currentUser.Get() ? currentUser->Username() : 0));
    // Set before the request goes out, so that another request answered with an expired token
    // meanwhile goes on to its ordinary error check and starts no second renewal.
    refreshingToken = true;
    Ref<RenewalWait> wait = MakeRef<RenewalWait>();
    SendRegistrationRequest(currentUser, DoneCallback::New<&RenewalWait::Done>(wait),
                            TextCallback::New<&RenewalWait::Failed>(wait));
    return wait;
}

void ConnectionManager::StartRequest(IEnumeratorRef request) { StartCoroutine(std::move(request)); }

// Posts once, and a second time only after an expired token and a successful renewal; a second
// refusal is treated like any other error. The callbacks are taken by value because the coroutine
// can outlive the call that made it, and its frame must hold them.
ConnectionManager::IEnumeratorRef ConnectionManager::PostToServer(String jsonString, String callType,
                                                                  Ref<TextCallback> callback,
                                                                  Ref<TextCallback> errorCallback, bool useToken)
{
    const std::string body = jsonString->ToUTF8();
    const std::string path = callType->ToUTF8();
    std::string url = PostAddress(path, useToken);
    Ref<DivivUvozev::HeaderDictionary> postHeader = MakeRef<DivivUvozev::HeaderDictionary>();
    postHeader->Set(System::String::New("Content-Type"), System::String::New("application/json"));
    // The length is in UTF-8 bytes, not characters, to match ConnectionBodyBytes: a lone é counts
    // as 2.
    postHeader->Set(System::String::New("Content-Length"), System::String::New(std::to_string(body.size())));
    Log("Conn:---:PostToServer => url= " + url + "  data=" + body);
    // Being offline counts as success with an empty answer; errorCallback stays silent, so the
    // receiver of callback must cope with empty text.
    if (Offline())
    {
        if (callback.Get())
            callback->Invoke(System::String::Empty());
        Log("Conn - Offline");
        co_return;
    }
    Ref<WWW> www = WWW::New(System::String::New(url).Get(), ConnectionBodyBytes(body), postHeader.Get());
    co_yield www;
    std::string answer = AnswerText(*www);
    Log("Conn:---:PostToServer RESPONSE=> url= " + url + answer);
    if (!refreshingToken && isUnauthorized(www.Get()))
    {
        Ref<RenewalWait> wait = StartRenewal();
        while (wait->waitingForNewToken)
            co_yield DivivUvozev::WaitForSeconds::New(kRenewalPollSeconds);
        // Lowered before failed is looked at, because a flag left up after a failed renewal would
        // keep later requests from starting another.
        refreshingToken = false;
        if (wait->failed)
        {
            Log("Conn:---:Error => " + ConnectionText(wait->error));
            if (errorCallback.Get())
                errorCallback->Invoke(wait->error);
            co_return;
        }
        // The address is built again because the old one still carries the expired token.
        url = PostAddress(path, useToken);
        www = WWW::New(System::String::New(url).Get(), ConnectionBodyBytes(body), postHeader.Get());
        Log("Conn:---:PostToServer => url= " + url + "  data=" + body);
        co_yield www;
        answer = AnswerText(*www);
    }
    const std::string error = ErrorText(*www);
    if (error.empty())
    {
        Log("Conn:---:Response => " + answer);
        // An empty answer without an error is logged as an error, yet still goes to callback as a
        // success.
        if (answer.empty())
            LogError("Empty reposnse from server for request url= " + url + "  data=" + body);
        EventManager::RaiseAction<Ref<System::String>>(callback, System::String::New(answer));
    }
    else
    {
        Log("Conn:---:Error => " + error);
        if (errorCallback.Get())
            errorCallback->Invoke(System::String::New(error));
    }
}

// The GET counterpart of PostToServer, with the same single retry. It takes a full address, to
// which ServerGet has already added the server's domain.
ConnectionManager::IEnumeratorRef ConnectionManager::MakeServerCallString(String url, Ref<TextCallback> callback,
                                                                          Ref<TextCallback> errorCallback,
                                                                          bool useToken)
{
    // Kept without the token, so that the retry can attach the new one to the bare address instead
    // of adding it after the old.
    const std::string address = url->ToUTF8();
    std::string callUrl = address;
    if (useToken)
    {
        if (_accessToken->View().empty())
            LogError("TOKEN IS EMPTY");
        callUrl = address + "?token=" + ConnectionText(_accessToken);
    }
    Log("Conn:---:CallToServer => " + callUrl);
    if (Offline())
    {
        // Offline, a GET answers with an empty JSON object where a POST gives empty text, so a
        // receiver that parses JSON still gets something valid.
        if (callback.Get())
            callback->Invoke(System::String::New("{}"));
        Log("Conn - Offline");
        co_return;
    }
    Ref<WWW> www = WWW::New(System::String::New(callUrl).Get());
    co_yield www;
    const bool unauthorized = isUnauthorized(www.Get());
    Log(std::string("--- Check unauth ") + (unauthorized ? "True" : "False") + " refresh? " +
        (refreshingToken ? "True" : "False"));
    if (!refreshingToken && unauthorized)
    {
        Ref<RenewalWait> wait = StartRenewal();
        while (wait->waitingForNewToken)
            co_yield DivivUvozev::WaitForSeconds::New(kRenewalPollSeconds);
        refreshingToken = false;
        if (wait->failed)
        {
            Log("Conn:---:Error => " + ConnectionText(wait->error));
            if (errorCallback.Get())
                errorCallback->Invoke(wait->error);
            co_return;
        }
        callUrl = address + "?token=" + ConnectionText(_accessToken);
        Log("Conn:---:CallToServer => " + callUrl);
        www = WWW::New(System::String::New(callUrl).Get());
        co_yield www;
    }
    const std::string error = ErrorText(*www);
    if (error.empty())
    {
        const std::string answer = AnswerText(*www);
        if (answer.empty())
            LogError("Empty reposnse from server for request " + callUrl);
        Log("Conn:---:Response => " + answer);
        if (callback.Get())
            callback->Invoke(System::String::New(answer));
    }
    else
    {
        Log("Conn:---:Error => " + error);
        if (errorCallback.Get())
            errorCallback->Invoke(System::String::New(error));
    }
}

void ConnectionManager::ServerGet(String path, Ref<TextCallback> callback, Ref<TextCallback> errorCallback,
                                  bool useToken)
{
    // A script exception raised while the address is built or the coroutine is started is logged
    // and turned into an errorCallback call with its message, so the caller learns of it in the
    // same way as of a failed request.
    try
    {
        const std::string url = ConnectionText(_serverDomain) + path->ToUTF8();
        Log("----" + ConnectionText(DivivUvozev::StackTraceUtility::ExtractStackTrace()));
        StartRequest(MakeServerCallString(System::String::New(url), callback, errorCallback, useToken));
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        LogError("--Conn: Exception in GET");
        LogException(e.GetException().Get());
        if (errorCallback.Get())
            errorCallback->Invoke(e.GetException()->Message());
    }
}

void ConnectionManager::TestConnection(Ref<System::Action<bool>> resultCallback)
{
    StartRequest(MakeTestCall(std::move(resultCallback)));
}

ConnectionManager::IEnumeratorRef ConnectionManager::MakeTestCall(Ref<System::Action<bool>> resultCallback)
{
    Log("Conn:---:TestConnectivity => " + ConnectionText(_probeAddress));
    Ref<WWW> www = WWW::New(_probeAddress.Get());
    co_yield www;
    // An answer without an error text counts as connected, whatever it contains, and the probe is
    // sent without asking Offline() first. There is no null check, so resultCallback is required.
    resultCallback->Invoke(ErrorText(*www).empty());
}

ConnectionManager::IEnumeratorRef ConnectionManager::SetTimeout(float, Ref<WWW> conn)
{
    conn->Dispose();
    co_yield DivivUvozev::WaitForSeconds::New(0.1f);
}

// Logs one line per JSON token: its name, value and value type, separated by commas. It calls
// MaskTokens with the line alone, without the two held tokens that Masked passes along.
void ConnectionManager::PrintJson(String json)
{
    Brenvik::Plugins::ZOLT::JsonReader reader(ConnectionText(json));
    while (reader.Read())
    {
        const std::string line = std::string(Brenvik::Plugins::ZOLT::JsonTokenName(reader.Token())) + "," +
                                 reader.ValueText() + "," + reader.ValueTypeName();
        DivivUvozev::Debug::Log(System::String::New(MaskTokens(line)));
    }
}

ConnectionManager::String ConnectionManager::UserServerResponse::ToString() const
{
    const std::string user = _User.Get() ? _User->ToString()->ToUTF8() : std::string();
    // Shows only whether a token is present: the mask stands in for a held one, and an absent or
    // empty one leaves nothing after "Token=".
    const std::string token = _Token.Get() && !_Token->View().empty() ? std::string(kTokenMask) : std::string();
    return System::String::New("[UserServerResponse: Error=" + ConnectionText(_Error) + ", User=" + user +
                                ", Token=" + token + "]");
}

void ConnectionManager::UserServerResponse::DescribeScriptClass(ScriptRuntime::ClassBuilder<UserServerResponse>& b)
{
    using R = UserServerResponse;
    using ScriptRuntime::kFieldPrivate;
    // The fields are registered under names such as <Error>k__BackingField, not under their C++
    // names, so a lookup by name must use these exact strings.
    b.Name("", "ConnectionManager/UserServerResponse")
        .Field("<Error>k__BackingField", &R::_Error, kFieldPrivate)
        .Field("<User>k__BackingField", &R::_User, kFieldPrivate)
        .Field("<Token>k__BackingField", &R::_Token, kFieldPrivate)
        .Method<&R::Error>("get_Error")
        .Method<&R::set_Error>("set_Error")
        .Method<&R::User>("get_User")
        .Method<&R::set_User>("set_User")
        .Method<&R::Token>("get_Token")
        .Method<&R::set_Token>("set_Token")
        .Method<&R::ToString>("ToString");
}

void ConnectionManager::FBAuthResponse::DescribeScriptClass(ScriptRuntime::ClassBuilder<FBAuthResponse>& b)
{
    using R = FBAuthResponse;
    using ScriptRuntime::kFieldPrivate;
    b.Name("", "ConnectionManager/FBAuthResponse")
        .Field("<Error>k__BackingField", &R::_Error, kFieldPrivate)
        .Field("<User>k__BackingField", &R::_User, kFieldPrivate)
        .Method<&R::Error>("get_Error")
        .Method<&R::set_Error>("set_Error")
        .Method<&R::User>("get_User")
        .Method<&R::set_User>("set_User");
}

void ConnectionManager::DescribeScriptClass(ScriptRuntime::ClassBuilder<ConnectionManager>& b)
{
    using C = ConnectionManager;
    using ScriptRuntime::kFieldPrivate;
    // Lookups by name see the strings, not the C++ members: Offline, for one, is registered as
    // get_Offline.
    b.Name("", "ConnectionManager")
        .Base<ZQUSingleton<ConnectionManager>>()
        .Field("_accessToken", &C::_accessToken, kFieldPrivate)
        .Field("fbToken", &C::fbToken, kFieldPrivate)
        .Field("currentUser", &C::currentUser, kFieldPrivate)
        .Field("refreshingToken", &C::refreshingToken, kFieldPrivate)
        .Field("_serverDomain", &C::_serverDomain, kFieldPrivate)
        .Field("_probeAddress", &C::_probeAddress, kFieldPrivate)
        .Method<&C::Awake>("Awake")
        .Method<&C::Offline>("get_Offline")
        .Method<&C::Initialized>("get_Initialized")
        .Method<&C::Connected>("get_Connected")
        .Method<&C::Init>("Init")
        .Method<&C::PostToServer>("PostToServer")
        .Method<&C::MakeServerCallString>("MakeServerCallString")
        .Method<&C::ServerGet>("ServerGet")
        .Method<&C::isUnauthorized>("isUnauthorized")
        .Method<&C::TestConnection>("TestConnection")
        .Method<&C::MakeTestCall>("MakeTestCall")
        .Method<&C::SetTimeout>("SetTimeout")
        .Method<&C::printHeaders>("printHeaders")
        .Method<&C::PrintJson>("PrintJson")
        .Method<&C::SendRegistrationRequest>("SendRegistrationRequest")
        .Method<&C::Sync>("Sync")
        .Method<&C::GetLosePopupType>("GetLosePopupType")
        .Method<&C::GetShowPromo>("GetShowPromo")
        .Method<&C::GetAllLevels>("GetAllLevels")
        .Method<&C::SetLevels>("SetLevels")
        .Method<&C::GetFBAuthenticate>("GetFBAuthenticate")
        .Method<&C::GetGPAuthenticate>("GetGPAuthenticate")
        .Method<&C::GetFBFriendsPlaying>("GetFBFriendsPlaying")
        .Method<&C::ReportUIClick>("ReportUIClick")
        .Method<&C::UserToJson>("UserToJson");
}
