#pragma once
// ZQUNetworkCheck: whether the device reaches the internet, probed by
// downloading a public page (a finished download without an error text
// means online). The polling loop probes again 5 s after each probe
// finishes; one-shot checks report to a callback; the blocking probe uses
// the core library's web client with a time-out. HasInternetConnection
// answers from the game's internet verifier, not from the kit's flag.
#include "Game/Kit/ZQUSingleton.h"
#include "Platform/ScriptRuntime/Action.h"
#include "Platform/ScriptRuntime/Coroutine.h"

class ZQUNetworkCheck : public ZQUSingleton<ZQUNetworkCheck>
{
public:
    static constexpr const char* URL_TO_CHECK = "http://www.example.com/";
    static constexpr int32_t kBlockingProbeTimeoutMilliseconds = 10000;

    static inline bool _isConnected = false;
    static inline bool _isTesting = false;

    void Awake() override;
    void Init();
    void CheckInternetConnection(Ref<System::Action<bool>> callback);
    static bool HasInternetConnection(bool blocking);

    // The probed address: URL_TO_CHECK unless the kit's setting replaced it.
    static Ref<System::String> UrlToCheck();
    static void SetUrlToCheck(Ref<System::String> url);
    // The game image's reset: flags false, the default address.
    static void ResetStatics();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUNetworkCheck>& b);

private:
    Ref<System::Collections::IEnumerator> TestCoro();
    Ref<System::Collections::IEnumerator> CheckInternet(Ref<System::Action<bool>> callback);
    static void UpdateNetworkStatusSync();
};
