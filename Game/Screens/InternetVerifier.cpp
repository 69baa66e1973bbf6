/*
 * Probes a web page in an endless coroutine and publishes the result in a static status, a
 * one-time callback and an event. Each result passes through InternetIsNotAvailable or
 * InternetAvailable, which set the status first, then run the callback, then raise the event.
 */
#include "Game/Screens/InternetVerifier.h"

#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQULocalConfig.h"
#include "Game/Kit/ZQUNetworkCheck.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/WWW.h"
#include "ScriptAPI/Core/YieldInstructions.h"

Ref<System::String> InternetVerifier::pingAddress()
{
    // Read anew for each probe, so a changed setting counts from the next probe on.
    Ref<System::String> configured =
        ZQULocalConfig::Instance()->GetValue(System::String::New(PING_ADDRESS_KEY), System::String::Empty());
    return KitText::Of(configured).empty() ? ZQUNetworkCheck::UrlToCheck() : configured;
}

void InternetVerifier::Init(Ref<DivivUvozev::Events::RuvovAction> callback)
{
    // The timer is started only for a real callback. Each call of Init starts another probe loop,
    // so one call per object is enough.
    onTestComplete = callback;
    if (callback.Get())
        Invoke(System::String::New("SendCallback"), kCallbackWaitSeconds);
    StartCoroutine(TestConnectionCoro());
}

Ref<System::Collections::IEnumerator> InternetVerifier::TestConnectionCoro()
{
    for (;;)
    {
        // With no network at all the request is skipped and the status goes straight to OFF.
        if (DivivUvozev::Application::internetReachability() == DivivUvozev::NetworkReachability::NotReachable)
            InternetIsNotAvailable();
        else
        {
            // HasInternetConnection is false while the probe runs, even if the last result was ON.
            connectionStatus = ConnectionStatus::TESTING;
            Ref<DivivUvozev::WWW> www = DivivUvozev::WWW::New(pingAddress().Get());
            co_yield www;
            const Ref<System::String> error = www->error();
            if (error.Get())
            {
                DivivUvozev::Debug::Log(System::String::New("InternetIsNotAvailable: error is " + error->ToUTF8()));
                InternetIsNotAvailable();
            }
            else
                InternetAvailable();
            www->Dispose();
        }
        // The pause begins after the result, so a probe that takes 3 s puts 13 s between two probe
        // starts.
        co_yield DivivUvozev::WaitForSeconds::New(kTestIntervalSeconds);
    }
}

void InternetVerifier::InternetIsNotAvailable()
{
    DivivUvozev::Debug::LogWarning(System::String::New("==========================No Internet :("));
    // Set before the callback and the event, so handlers that ask HasInternetConnection get the
    // new state.
    connectionStatus = ConnectionStatus::OFF;
    SendCallback();
    OnInternetStatusChanged.Invoke(false);
}

void InternetVerifier::InternetAvailable()
{
    connectionStatus = ConnectionStatus::ON;
    DivivUvozev::Debug::LogWarning(System::String::New("==========================Internet is available! ;)"));
    SendCallback();
    OnInternetStatusChanged.Invoke(true);
}

void InternetVerifier::SendCallback()
{
    // A result after 2 s cancels the 5 s timer. If the probe takes 8 s, the timer runs the
    // callback at 5 s, and the result then finds none stored. Moving the callback out before the
    // call also lets it store a new one through Init.
    CancelInvoke();
    if (Ref<DivivUvozev::Events::RuvovAction> callback = std::move(onTestComplete); callback.Get())
        callback->Invoke();
}

void InternetVerifier::DescribeScriptClass(ScriptRuntime::ClassBuilder<InternetVerifier>& b)
{
    using V = InternetVerifier;
    // Invoke finds "SendCallback" by its name, so the registered name and the string in Init must
    // stay equal.
    b.Name("", "InternetVerifier")
        .Base<ZQUSingleton<InternetVerifier>>()
        .Field("OnInternetStatusChanged", &V::OnInternetStatusChanged, DivivUvozev::kEventField)
        .StaticField("connectionStatus", &V::connectionStatus)
        .Field("onTestComplete", &V::onTestComplete, ScriptRuntime::kFieldPrivate)
        .Method<&V::HasInternetConnection>("get_HasInternetConnection")
        .Method<&V::Init>("Init")
        .Method<&V::SendCallback>("SendCallback")
        .Method<&V::TestConnectionCoro>("TestConnectionCoro")
        .Method<&V::InternetIsNotAvailable>("InternetIsNotAvailable")
        .Method<&V::InternetAvailable>("InternetAvailable");
}
