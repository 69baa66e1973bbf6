/*
 * Cleans up the texts of a share or post, logs them, and hands them to native functions when
 * running on the phone. Null texts become empty ones before anything else, since both the log line
 * and the native call read all of them. Results travel the other way as messages that are passed
 * on first to the receiver object and then to the delegate.
 */
#include "Game/Data/Zarezuruz.h"

#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/NumberParse.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Debug.h"
#include "Sdk/Scripts/ZoltNativeCall.h"

namespace
{
using Brenvik::Plugins::ZOLT::NativeText;
using Brenvik::Plugins::ZOLT::ZoltNativeCall;

// Each wrapper pairs a native function's name with its signature, so a change to the parameters on
// one side has to be made on the other.
ZoltNativeCall<void(const char*, const char*, const char*, int32_t)> s_Share{"_share"};
ZoltNativeCall<void(const char*, const char*, const char*)> s_PostToTwitter{"_postToTwitter"};
ZoltNativeCall<void(const char*, const char*, const char*)> s_PostToFacebook{"_postToFacebook"};
ZoltNativeCall<void()> s_Prewarm{"_prewarm"};
ZoltNativeCall<void(const char*)> s_AddCustomActivity{"_addCustomActivity"};
ZoltNativeCall<bool()> s_IsFacebookConnected{"_isFacebookConnected"};
ZoltNativeCall<bool()> s_IsTwitterConnected{"_isTwitterConnected"};

// The gate for every native call in this code; each caller tests it before touching a wrapper.
bool OnPhone() { return DivivUvozev::Application::platform() == DivivUvozev::RuntimePlatform::IPhonePlayer; }

bool IsNullOrEmpty(const Ref<System::String>& text) { return !text.Get() || text->Length() == 0; }

// Turns null into the empty string, so the result can be dereferenced without another test.
Ref<System::String> OrEmpty(const Ref<System::String>& text) { return IsNullOrEmpty(text) ? System::String::Empty() : text; }

// None of the three may be null, as they are dereferenced unchecked; callers replace nulls first.
void LogSharing(const Ref<System::String>& msg, const Ref<System::String>& link, const Ref<System::String>& file)
{
    DivivUvozev::Debug::Log(
        System::String::New("[Zarezuruz] Sharing message: " + msg->ToUTF8() + " | " + link->ToUTF8() + " | " + file->ToUTF8()));
}
} // namespace

void Zarezuruz::Start()
{
    // The native side is warmed up before the custom platforms are registered. A null array is
    // allowed, and null or empty entries are dropped in AddCustomPlatform.
    Prewarm();
    if (customPlatforms.Get())
        for (size_t i = 0; i < customPlatforms.Length(); ++i)
            AddCustomPlatform(customPlatforms[i]);
}

void Zarezuruz::Prewarm()
{
    if (OnPhone())
        s_Prewarm();
}

void Zarezuruz::AddCustomPlatform(String platformClass)
{
    // NativeText is a temporary that lives until the end of this statement, so the pointer is good
    // for the duration of the call and no longer.
    if (OnPhone() && !IsNullOrEmpty(platformClass))
        s_AddCustomActivity(NativeText(platformClass).get());
}

// The platform test comes first and short-circuits, so the native function is not called off the
// phone.
bool Zarezuruz::isFacebookConnected() { return OnPhone() && s_IsFacebookConnected(); }

bool Zarezuruz::isTwitterConnected() { return OnPhone() && s_IsTwitterConnected(); }

void Zarezuruz::Share(String msg, String link, String filePath, int32_t platforms)
{
    msg = msg.Get() ? msg : System::String::Empty();
    link = IsNullOrEmpty(link) ? System::String::Empty() : AddPrefix(System::String::New("http://"), link);
    filePath = IsNullOrEmpty(filePath) ? System::String::Empty() : AddPrefix(System::String::New("file://"), filePath);
    LogSharing(msg, link, filePath);
    if (OnPhone())
        s_Share(NativeText(msg).get(), NativeText(link).get(), NativeText(filePath).get(), platforms);
}

void Zarezuruz::PostToTwitter(String msg, String link, String imagePath)
{
    // Unlike Share, no prefix is added: link and image path go to the native side as given.
    msg = OrEmpty(msg), link = OrEmpty(link), imagePath = OrEmpty(imagePath);
    LogSharing(msg, link, imagePath);
    if (OnPhone())
        s_PostToTwitter(NativeText(msg).get(), NativeText(link).get(), NativeText(imagePath).get());
}

void Zarezuruz::PostToFacebook(String msg, String link, String imagePath)
{
    msg = OrEmpty(msg), link = OrEmpty(link), imagePath = OrEmpty(imagePath);
    LogSharing(msg, link, imagePath);
    if (OnPhone())
        s_PostToFacebook(NativeText(msg).get(), NativeText(link).get(), NativeText(imagePath).get());
}

Zarezuruz::String Zarezuruz::AddPrefix(String prefix, String url)
{
    const std::string p = prefix.Get() ? prefix->ToUTF8() : std::string();
    const std::string u = url.Get() ? url->ToUTF8() : std::string();
    return u.compare(0, p.size(), p) == 0 ? url : System::String::New(p + u);
}

void Zarezuruz::Completed(String platformAsInt)
{
    // The number is cast without a range check: "2" becomes Facebook, and a value outside the enum
    // is passed on unchanged.
    const auto platform = ZarezuruzPlatform(System::Int32::Parse(platformAsInt.Get()));
    // Receiver and delegate are independent: either, both or neither may be set, and the receiver
    // hears first.
    if (eventReceiver)
        eventReceiver->SendMessage(System::String::New("OnCompleted"), ScriptRuntime::Box(platform),
                                   DivivUvozev::SendMessageOptions::DontRequireReceiver);
    if (onCompleted.Get())
        onCompleted->Invoke(platform);
}

void Zarezuruz::Cancelled()
{
    if (eventReceiver)
        eventReceiver->SendMessage(System::String::New("OnCancelled"), DivivUvozev::SendMessageOptions::DontRequireReceiver);
    if (onCancelled.Get())
        onCancelled->Invoke();
}

void Zarezuruz::DescribeScriptClass(ScriptRuntime::ClassBuilder<Zarezuruz>& b)
{
    using Z = Zarezuruz;
    // The casts choose one overload where a name has several. Of Share, the forms with no
    // arguments and with four are bound; of each post method, the one with three.
    b.Name("", "Zarezuruz")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("message", &Z::message)
        .Field("url", &Z::url)
        .Field("platformsToHide", &Z::platformsToHide)
        .Field("customPlatforms", &Z::customPlatforms)
        .Field("eventReceiver", &Z::eventReceiver)
        .Field("onCompleted", &Z::onCompleted)
        .Field("onCancelled", &Z::onCancelled)
        .Method<&Z::Start>("Start")
        .Method<&Z::Prewarm>("Prewarm")
        .Method<&Z::AddCustomPlatform>("AddCustomPlatform")
        .Method<&Z::isFacebookConnected>("isFacebookConnected")
        .Method<&Z::isTwitterConnected>("isTwitterConnected")
        .Method<static_cast<void (Z::*)()>(&Z::Share)>("Share")
        .Method<static_cast<void (Z::*)(String, String, String, int32_t)>(&Z::Share)>("Share")
        .Method<static_cast<void (Z::*)(String, String, String)>(&Z::PostToTwitter)>("PostToTwitter")
        .Method<static_cast<void (Z::*)(String, String, String)>(&Z::PostToFacebook)>("PostToFacebook")
        .Method<&Z::AddPrefix>("AddPrefix")
        .Method<&Z::Completed>("Completed")
        .Method<&Z::Cancelled>("Cancelled");
}
