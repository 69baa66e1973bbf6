#pragma once
// ConnectionManager: the game's client of its own game server, JSON over
// HTTP. Every request is a coroutine on this behaviour over WWW: a POST
// carries its body with one Content-Length in UTF-8 bytes, a GET its query;
// the access token goes in the query member "token". Offline, a request is
// answered at once inside the call (POST: the empty text, GET: "{}"). An
// answer showing an expired token starts one re-registration, waited for in
// 0.2 s steps, and the request is sent once more with the new token; a
// failed re-registration ends that request through its error callback. No
// log line carries a token (TokenMask.h). The server's base address and the
// probe address are the game configuration's "gameServerAddress" and
// "gameServerProbeAddress".
#include "Game/Data/SyncDataObject.h"
#include "Game/Data/User.h"
#include "Game/Kit/ZQUSingleton.h"
#include "Platform/ScriptRuntime/Action.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/WWW.h"
#include "ScriptAPI/Events/RuvovAction.h"

class ConnectionManager : public ZQUSingleton<ConnectionManager>
{
public:
    using String = Ref<System::String>;
    using IEnumeratorRef = Ref<System::Collections::IEnumerator>;
    using TextCallback = System::Action<Ref<System::String>>;
    using SyncCallback = System::Action<Ref<SyncDataObject>>;
    using DoneCallback = DivivUvozev::Events::RuvovAction;
    using PromoCallback = DivivUvozev::Events::RuvovActionOf<bool, String, String, String>;

    // The registration's answer.
    class UserServerResponse : public System::Object
    {
    public:
        String Error() const { return _Error; }
        void set_Error(String value) { _Error = std::move(value); }
        Ref<::User> User() const { return _User; }
        void set_User(Ref<::User> value) { _User = std::move(value); }
        String Token() const { return _Token; }
        void set_Token(String value) { _Token = std::move(value); }
        // "[UserServerResponse: Error=.., User=.., Token=..]", the token masked.
        String ToString() const;
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UserServerResponse>& b);

    private:
        String _Error;
        Ref<::User> _User;
        String _Token;
    };

    // Declared for the Facebook answer; no call reads or writes it.
    class FBAuthResponse : public System::Object
    {
    public:
        String Error() const { return _Error; }
        void set_Error(String value) { _Error = std::move(value); }
        Ref<::User> User() const { return _User; }
        void set_User(Ref<::User> value) { _User = std::move(value); }
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FBAuthResponse>& b);

    private:
        String _Error;
        Ref<::User> _User;
    };

    static constexpr const char* kServerAddressKey = "gameServerAddress";
    static constexpr const char* kProbeAddressKey = "gameServerProbeAddress";

    String _accessToken = System::String::Empty();
    String fbToken = System::String::Empty();
    Ref<::User> currentUser;
    bool refreshingToken = false;
    String _serverDomain = System::String::Empty();
    String _probeAddress = System::String::Empty();

    ConnectionManager();
    // Takes both addresses from the game's configuration.
    void Awake() override;

    bool Offline() const;
    bool Initialized() const { return !_accessToken->View().empty(); }
    bool Connected() const { return Initialized(); }
    void Init() {}

    // --- the request machinery ---
    IEnumeratorRef PostToServer(String jsonString, String callType, Ref<TextCallback> callback,
                                Ref<TextCallback> errorCallback, bool useToken);
    IEnumeratorRef MakeServerCallString(String url, Ref<TextCallback> callback, Ref<TextCallback> errorCallback,
                                        bool useToken);
    void ServerGet(String path, Ref<TextCallback> callback, Ref<TextCallback> errorCallback, bool useToken);
    static bool isUnauthorized(DivivUvozev::WWW* www);
    // The rule behind it: the status line "HTTP/1.1 401 Unauthorized" among
    // the header values, or the URL loader's -1012 error text.
    static bool IsExpiredTokenAnswer(const System::String* error, const DivivUvozev::HeaderDictionary& headers);
    void TestConnection(Ref<System::Action<bool>> resultCallback);
    IEnumeratorRef MakeTestCall(Ref<System::Action<bool>> resultCallback);
    // Disposes conn at once, waits 0.1 s; seconds is not used.
    IEnumeratorRef SetTimeout(float seconds, Ref<DivivUvozev::WWW> conn);
    void printHeaders(Ref<DivivUvozev::WWW>) {}
    // Logs "<token kind>,<value>,<value type>" per token of the text.
    static void PrintJson(String json);

    // --- the server's calls ---
    void SendRegistrationRequest(Ref<::User> user, Ref<DoneCallback> callback, Ref<TextCallback> errorCallback);
    void Sync(Ref<SyncDataObject> data, Ref<SyncCallback> callback, Ref<TextCallback> errorCallback);
    void GetLosePopupType(int32_t currentType, Ref<System::Action<int32_t>> callback, Ref<TextCallback> errorCallback);
    void GetShowPromo(Ref<PromoCallback> callback, Ref<TextCallback> errorCallback);
    void GetAllLevels(Ref<TextCallback> callback, Ref<TextCallback> errorCallback);
    void SetLevels(System::ArrayOf<Ref<Level>> levels, Ref<TextCallback> callback, Ref<TextCallback> errorCallback);
    void GetFBAuthenticate(String fbToken, Ref<TextCallback> callback, Ref<TextCallback> errorCallback);
    void GetGPAuthenticate(String gpToken, Ref<SyncCallback> callback, Ref<TextCallback> errorCallback);
    void GetFBFriendsPlaying(Ref<TextCallback> callback, Ref<TextCallback> errorCallback);
    void ReportUIClick(String json);
    // The user's JSON with CreatedDate and LastLogin in their own zone.
    static String UserToJson(Ref<::User> user);

    // Log lines with every token masked.
    void Log(const std::string& text) const;
    void LogError(const std::string& text) const;
    void LogException(const System::Exception* exception) const;
    std::string Masked(const std::string& text) const;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ConnectionManager>& b);
    // The answer handlers of the calls, registered with the game's classes.
    static void RegisterReplyClasses(ScriptRuntime::Image& image);

private:
    class RenewalWait;
    std::string PostAddress(const std::string& callType, bool useToken) const;
    // Starts the re-registration; the wait clears when it has answered.
    Ref<RenewalWait> StartRenewal();
    static std::string AnswerText(DivivUvozev::WWW& www);
    static std::string ErrorText(DivivUvozev::WWW& www);
    void StartRequest(IEnumeratorRef request);
};
