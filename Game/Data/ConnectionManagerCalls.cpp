// The game server's calls: each call's path, body, token use and answer
// handler. The handlers are small script objects holding what the answer
// needs, so the request machinery hands them the answer text.
#include <algorithm>
#include <cctype>

#include "Game/Data/ConnectionManager.h"
#include "Game/Data/ConnectionManagerRenewalWait.h"
#include "Game/Data/JsonMapper.h"
#include "Game/Data/TokenMask.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/CompositeFormat.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/NumberParse.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/StackTraceUtility.h"
#include "Sdk/Scripts/Json.h"

namespace
{
using Brenvik::Plugins::ZOLT::Json;
using Brenvik::Plugins::ZOLT::JsonObject;
using String = Ref<System::String>;
using TextCallback = ConnectionManager::TextCallback;

std::string CallText(const String& text) { return text.Get() ? text->ToUTF8() : std::string(); }

std::string MessageOf(const ScriptRuntime::ScriptException& e) { return CallText(e.GetException()->Message()); }

// The text form of a member of a JSON object answer; raises as the runtime
// does for an answer that is no object or lacks the member.
std::string AnswerMember(const Ref<JsonObject>& answer, const char* name)
{
    const Ref<System::Object>& value = (*answer.operator->())[System::String::New(name)];
    if (!value.Get())
        ScriptRuntime::ThrowNullReference();
    if (const int64_t* whole = ScriptRuntime::Unbox<int64_t>(value.Get()))
        return std::to_string(*whole);
    if (const bool* flag = ScriptRuntime::Unbox<bool>(value.Get()))
        return *flag ? "True" : "False";
    return ScriptRuntime::ObjectToText(value.Get(), "");
}

Ref<JsonObject> AnswerObject(const String& text) { return Json::Deserialize(text).As<JsonObject>(); }

// bool.Parse: True or False in any letter case, blanks around allowed.
bool ParseAnswerFlag(std::string text)
{
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    ScriptRuntime::Raise<System::FormatException>("String was not recognized as a valid Boolean.");
}

// Reads an answer record; a malformed answer is logged and reported.
template <class T>
bool ReadAnswer(const ConnectionManager& cm, const String& text, const Ref<TextCallback>& errorCallback, Ref<T>& record)
{
    try
    {
        record = JsonMapper::ToObject<T>(text);
        return true;
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        cm.LogError("--Conn: Unreadable answer: " + MessageOf(e) + " answer: " + CallText(text));
        if (errorCallback.Get())
            errorCallback->Invoke(System::String::New(cm.Masked(MessageOf(e))));
        return false;
    }
}

bool IsRegistrationSuccess(const String& error)
{
    return !error.Get() || error->View().empty() || error->View() == u"null";
}

class RegistrationReply : public System::Object
{
public:
    Ref<ConnectionManager> cm;
    String jsonUser;
    Ref<ConnectionManager::DoneCallback> callback;
    Ref<TextCallback> errorCallback;

    void OnAnswer(String t)
    {
        cm->Log("--- registration response:" + CallText(t));
        if (CallText(t).empty())
        {
            if (!errorCallback.Get())
                return;
            const std::string error = "Error: Server response empty after request" + CallText(jsonUser);
            cm->LogError(error);
            errorCallback->Invoke(System::String::New(error));
            return;
        }
        Ref<ConnectionManager::UserServerResponse> r;
        if (!ReadAnswer(*cm, t, errorCallback, r))
            return;
        if (!r.Get())
            ScriptRuntime::ThrowNullReference();
        if (!IsRegistrationSuccess(r->Error()))
        {
            if (errorCallback.Get())
                errorCallback->Invoke(r->Error());
            return;
        }
        cm->_accessToken = r->Token().Get() ? r->Token() : System::String::Empty();
        cm->currentUser = r->User();
        callback->Invoke();
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RegistrationReply>& b)
    {
        b.Name("", "ConnectionManager/RegistrationReply")
            .Field("cm", &RegistrationReply::cm)
            .Field("jsonUser", &RegistrationReply::jsonUser)
            .Field("callback", &RegistrationReply::callback)
            .Field("errorCallback", &RegistrationReply::errorCallback)
            .Method<&RegistrationReply::OnAnswer>("OnAnswer");
    }
};

class SyncReply : public System::Object
{
public:
    Ref<ConnectionManager> cm;
    Ref<ConnectionManager::SyncCallback> callback;
    Ref<TextCallback> errorCallback;

    void OnAnswer(String t)
    {
        cm->Log("---conn: sync response" + CallText(t));
        Ref<SyncDataObject> record;
        if (ReadAnswer(*cm, t, errorCallback, record) && callback.Get())
            callback->Invoke(record);
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SyncReply>& b)
    {
        b.Name("", "ConnectionManager/SyncReply")
            .Field("cm", &SyncReply::cm)
            .Field("callback", &SyncReply::callback)
            .Field("errorCallback", &SyncReply::errorCallback)
            .Method<&SyncReply::OnAnswer>("OnAnswer");
    }
};

class LosePopupReply : public System::Object
{
public:
    Ref<ConnectionManager> cm;
    Ref<System::Action<int32_t>> callback;
    Ref<TextCallback> errorCallback;

    void OnAnswer(String t)
    {
        try
        {
            const std::string type = AnswerMember(AnswerObject(t), "losePopupType");
            callback->Invoke(System::Int32::Parse(System::String::New(type).Get()));
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            const std::string failure = "LostPopupType failed to parse, response was : " + CallText(t) + " Ex: " + MessageOf(e);
            cm->Log("-------- Getting popupType " + failure);
            if (errorCallback.Get())
                errorCallback->Invoke(System::String::New(failure));
        }
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LosePopupReply>& b)
    {
        b.Name("", "ConnectionManager/LosePopupReply")
            .Field("cm", &LosePopupReply::cm)
            .Field("callback", &LosePopupReply::callback)
            .Field("errorCallback", &LosePopupReply::errorCallback)
            .Method<&LosePopupReply::OnAnswer>("OnAnswer");
    }
};

class PromoReply : public System::Object
{
public:
    Ref<ConnectionManager::PromoCallback> callback;
    Ref<TextCallback> errorCallback;

    void OnAnswer(String t)
    {
        try
        {
            Ref<JsonObject> answer = AnswerObject(t);
            const std::string android = AnswerMember(answer, "dl3LinkAndroid");
            const std::string ios = AnswerMember(answer, "dl3LinkIOS");
            const std::string image = AnswerMember(answer, "promoImage");
            const bool show = ParseAnswerFlag(AnswerMember(answer, "showPromo"));
            callback->Invoke(show, System::String::New(android), System::String::New(ios), System::String::New(image));
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            if (errorCallback.Get())
                errorCallback->Invoke(System::String::New(
                    "Result for Dusklark 3 release status failed to parse, response was : " + CallText(t) + " Ex: " +
                    MessageOf(e)));
        }
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PromoReply>& b)
    {
        b.Name("", "ConnectionManager/PromoReply")
            .Field("callback", &PromoReply::callback)
            .Field("errorCallback", &PromoReply::errorCallback)
            .Method<&PromoReply::OnAnswer>("OnAnswer");
    }
};

class AllLevelsReply : public System::Object
{
public:
    Ref<ConnectionManager> cm;
    Ref<TextCallback> callback;

    void OnAnswer(String t)
    {
        cm->Log("=== get all levels resp " + CallText(t));
        Ref<JsonObject> answer = AnswerObject(t);
        Ref<System::Object> levels;
        if (answer.Get() && answer->TryGetValue(System::String::New("Levels"), levels))
        {
            callback->Invoke(Json::Serialize(levels));
            return;
        }
        cm->Log("No level data, incorrect format of response: " + CallText(t));
        callback->Invoke(System::String::Empty());
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<AllLevelsReply>& b)
    {
        b.Name("", "ConnectionManager/AllLevelsReply")
            .Field("cm", &AllLevelsReply::cm)
            .Field("callback", &AllLevelsReply::callback)
            .Method<&AllLevelsReply::OnAnswer>("OnAnswer");
    }
};

// The Facebook (text to the callback) and Google (record to the callback)
// authentications' answers.
class AuthReply : public System::Object
{
public:
    Ref<ConnectionManager> cm;
    Ref<TextCallback> textCallback;
    Ref<ConnectionManager::SyncCallback> recordCallback;
    Ref<TextCallback> errorCallback;

    void OnAnswer(String t)
    {
        cm->Log((recordCallback.Get() ? "----conn: GPAuth Reply:" : "----conn: FBAuth Reply:") + CallText(t));
        Ref<SyncDataObject> r;
        if (!ReadAnswer(*cm, t, errorCallback, r))
            return;
        if (r.Get())
        {
            if (!CallText(r->Error).empty())
                cm->LogError("FBAuthError: " + CallText(r->Error));
            cm->currentUser = r->UserState;
        }
        if (recordCallback.Get())
            recordCallback->Invoke(r);
        else if (textCallback.Get())
            textCallback->Invoke(t);
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<AuthReply>& b)
    {
        b.Name("", "ConnectionManager/AuthReply")
            .Field("cm", &AuthReply::cm)
            .Field("textCallback", &AuthReply::textCallback)
            .Field("recordCallback", &AuthReply::recordCallback)
            .Field("errorCallback", &AuthReply::errorCallback)
            .Method<&AuthReply::OnAnswer>("OnAnswer");
    }
};

class IgnoredReply : public System::Object
{
public:
    void OnAnswer(String) {}
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<IgnoredReply>& b)
    {
        b.Name("", "ConnectionManager/IgnoredReply").Method<&IgnoredReply::OnAnswer>("OnAnswer");
    }
};

template <class Reply>
Ref<TextCallback> AnswerTo(const Ref<Reply>& reply)
{
    return TextCallback::New<&Reply::OnAnswer>(reply);
}
} // namespace

void ConnectionManager::RegisterReplyClasses(ScriptRuntime::Image& image)
{
    ScriptRuntime::RegisterClass<UserServerResponse>(image);
    ScriptRuntime::RegisterClass<FBAuthResponse>(image);
    ScriptRuntime::RegisterClass<RenewalWait>(image);
    ScriptRuntime::RegisterClass<RegistrationReply>(image);
    ScriptRuntime::RegisterClass<SyncReply>(image);
    ScriptRuntime::RegisterClass<LosePopupReply>(image);
    ScriptRuntime::RegisterClass<PromoReply>(image);
    ScriptRuntime::RegisterClass<AllLevelsReply>(image);
    ScriptRuntime::RegisterClass<AuthReply>(image);
    ScriptRuntime::RegisterClass<IgnoredReply>(image);
}

void ConnectionManager::SendRegistrationRequest(Ref<::User> user, Ref<DoneCallback> callback,
                                                Ref<TextCallback> errorCallback)
{
    if (!user.Get())
        LogError("User was null! this should never happen");
    try
    {
        if (!user.Get())
            ScriptRuntime::ThrowNullReference();
        Ref<RegistrationReply> reply = MakeRef<RegistrationReply>();
        reply->cm = this;
        reply->jsonUser = JsonMapper::ToJson(MakeRef<::User>(user));
        reply->callback = callback;
        reply->errorCallback = errorCallback;
        StartRequest(PostToServer(reply->jsonUser, System::String::New("register"), AnswerTo(reply), errorCallback,
                                  false));
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        LogError("--Conn: Exception in Register");
        LogException(e.GetException().Get());
        if (errorCallback.Get())
            errorCallback->Invoke(e.GetException()->Message());
    }
}

void ConnectionManager::Sync(Ref<SyncDataObject> data, Ref<SyncCallback> callback, Ref<TextCallback> errorCallback)
{
    try
    {
        Ref<SyncReply> reply = MakeRef<SyncReply>();
        reply->cm = this;
        reply->callback = callback;
        reply->errorCallback = errorCallback;
        StartRequest(PostToServer(JsonMapper::ToJson(data), System::String::New("sync"), AnswerTo(reply),
                                  errorCallback, true));
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        LogError("--Conn: Exception in Sync");
        LogException(e.GetException().Get());
        if (errorCallback.Get())
            errorCallback->Invoke(e.GetException()->Message());
    }
}

void ConnectionManager::GetLosePopupType(int32_t currentType, Ref<System::Action<int32_t>> callback,
                                         Ref<TextCallback> errorCallback)
{
    Ref<LosePopupReply> reply = MakeRef<LosePopupReply>();
    reply->cm = this;
    reply->callback = callback;
    reply->errorCallback = errorCallback;
    ServerGet(System::String::New("losePopup?currentType=" + std::to_string(currentType)), AnswerTo(reply),
              errorCallback, false);
}

void ConnectionManager::GetShowPromo(Ref<PromoCallback> callback, Ref<TextCallback> errorCallback)
{
    Ref<PromoReply> reply = MakeRef<PromoReply>();
    reply->callback = callback;
    reply->errorCallback = errorCallback;
    ServerGet(System::String::New("showPromo"), AnswerTo(reply), errorCallback, false);
}

void ConnectionManager::GetAllLevels(Ref<TextCallback> callback, Ref<TextCallback> errorCallback)
{
    Ref<AllLevelsReply> reply = MakeRef<AllLevelsReply>();
    reply->cm = this;
    reply->callback = callback;
    ServerGet(System::String::New("levels"), AnswerTo(reply), errorCallback, true);
}

void ConnectionManager::SetLevels(System::ArrayOf<Ref<Level>> levels, Ref<TextCallback> callback,
                                  Ref<TextCallback> errorCallback)
{
    try
    {
        String json = JsonMapper::ToJson(levels);
        Log("----" + CallText(DivivUvozev::StackTraceUtility::ExtractStackTrace()));
        StartRequest(PostToServer(json, System::String::New("levels"), callback, errorCallback, true));
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        LogError("--Conn: Exception in levels");
        LogException(e.GetException().Get());
        if (errorCallback.Get())
            errorCallback->Invoke(e.GetException()->Message());
    }
}

void ConnectionManager::GetFBAuthenticate(String token, Ref<TextCallback> callback, Ref<TextCallback> errorCallback)
{
    fbToken = token.Get() ? token : System::String::Empty();
    Ref<AuthReply> reply = MakeRef<AuthReply>();
    reply->cm = this;
    reply->textCallback = callback;
    reply->errorCallback = errorCallback;
    ServerGet(System::String::New("fbauthenticate/" + CallText(token)), AnswerTo(reply), errorCallback, true);
}

void ConnectionManager::GetGPAuthenticate(String gpToken, Ref<SyncCallback> callback, Ref<TextCallback> errorCallback)
{
    Ref<AuthReply> reply = MakeRef<AuthReply>();
    reply->cm = this;
    reply->recordCallback = callback;
    reply->errorCallback = errorCallback;
    ServerGet(System::String::New("gpauthenticate/" + CallText(gpToken)), AnswerTo(reply), errorCallback, true);
}

void ConnectionManager::GetFBFriendsPlaying(Ref<TextCallback> callback, Ref<TextCallback> errorCallback)
{
    // The request builds its address while it starts, so the Facebook token
    // rides on the access token for this one call only.
    const String kept = _accessToken;
    _accessToken = System::String::New(CallText(kept) + "&fbtoken=" + CallText(fbToken));
    try
    {
        ServerGet(System::String::New("friends/playing"), callback, errorCallback, true);
    }
    catch (...)
    {
        _accessToken = kept;
        throw;
    }
    _accessToken = kept;
}

void ConnectionManager::ReportUIClick(String json)
{
    StartRequest(PostToServer(json, System::String::New("losePopup"), AnswerTo(MakeRef<IgnoredReply>()), nullptr,
                              false));
}

ConnectionManager::String ConnectionManager::UserToJson(Ref<::User> user)
{
    DivivUvozev::Debug::Log(System::String::New(MaskTokens("=== UserToJson " + CallText(user->ToString()))));
    const String written = JsonMapper::ToJson(MakeRef<::User>(user));
    DivivUvozev::Debug::Log(System::String::New(MaskTokens("=== UserToJson1 " + CallText(written))));
    Ref<JsonObject> object = AnswerObject(written);
    DivivUvozev::Debug::Log(System::String::New("=== UserToJson2 "));
    object->Set(System::String::New("CreatedDate"), System::String::New(JsonMapper::DateRoundTrip(user->CreatedDate())));
    object->Set(System::String::New("LastLogin"), System::String::New(JsonMapper::DateRoundTrip(user->LastLogin())));
    const String text = Json::Serialize(object);
    DivivUvozev::Debug::Log(System::String::New(MaskTokens("=== UserToJson3 " + CallText(text))));
    return text;
}
