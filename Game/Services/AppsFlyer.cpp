/*
 * Writes each call as text into a static list and can answer a conversion data request through a
 * temporary object. loadConversionData creates that object and fills its AppsFlyerDelivery, whose
 * Update sends the message. The answer is read from conversionData during the request, so it has
 * to be configured beforehand.
 */
#include "Game/Services/AppsFlyer.h"

#include "ScriptAPI/Core/GameObject.h"

namespace
{
// A null text is written as null, without quotes, so it looks the same as a string holding that
// word.
std::string PluginText(const Ref<System::String>& text) { return text.Get() ? text->ToUTF8() : "null"; }
} // namespace

void AppsFlyer::setAppsFlyerKey(Ref<System::String> key) { calls.push_back("setAppsFlyerKey(" + PluginText(key) + ")"); }

void AppsFlyer::setAppID(Ref<System::String> appId) { calls.push_back("setAppID(" + PluginText(appId) + ")"); }

void AppsFlyer::trackAppLaunch() { calls.push_back("trackAppLaunch()"); }

void AppsFlyer::loadConversionData(Ref<System::String> callbackObject, Ref<System::String> callbackMethod)
{
    calls.push_back("loadConversionData(" + PluginText(callbackObject) + "," + PluginText(callbackMethod) + ")");
    // The request is already recorded at this point; without an answer no object is created and no
    // message follows.
    if (conversionData.empty())
        return;
    Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::New(System::String::New("AppsFlyerDelivery"));
    Ref<AppsFlyerDelivery> delivery = holder->AddComponent<AppsFlyerDelivery>();
    delivery->target = callbackObject;
    delivery->method = callbackMethod;
    delivery->answer = System::String::New(conversionData);
}

void AppsFlyer::ResetStatics()
{
    calls.clear();
    conversionData.clear();
}

void AppsFlyerDelivery::Update()
{
    // Sent once, whatever the receiver does with it.
    DivivUvozev::Object::Destroy(gameObject());
    // The receiver is looked up only now, so it may be created after the request; if it is not
    // found the answer is dropped. Destroy above takes effect after the frame's updates, so the
    // fields can still be used.
    if (Ref<DivivUvozev::GameObject> receiver = DivivUvozev::GameObject::Find(target); receiver.Get())
        receiver->SendMessage(method, answer);
}

void AppsFlyerDelivery::DescribeScriptClass(ScriptRuntime::ClassBuilder<AppsFlyerDelivery>& b)
{
    b.Name("", "AppsFlyerDelivery")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("target", &AppsFlyerDelivery::target, ScriptRuntime::kFieldPrivate)
        .Field("method", &AppsFlyerDelivery::method, ScriptRuntime::kFieldPrivate)
        .Field("answer", &AppsFlyerDelivery::answer, ScriptRuntime::kFieldPrivate)
        .Method<&AppsFlyerDelivery::Update>("Update");
}
