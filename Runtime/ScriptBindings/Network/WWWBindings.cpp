// Natives of DivivUvozev.WWW over the engine's download request. m_Ptr holds
// the request as a CoroutineDownload, the view coroutine waits read.
#include <span>
#include <string_view>
#include "Platform/ScriptRuntime/StateObject.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Interfaces/IAudio.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "ScriptAPI/Core/Casts.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Network/NetworkBindings.h"
#include "Runtime/Scripting/PendingReleaseList.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "Runtime/WWW/WWW.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/WWW.h"
#include "ScriptAPI/Network/Encoding.h"

namespace
{
namespace S = DivivUvozev;

// A free function, because the list below takes the release step as a function pointer template
// argument.
void ReleaseRequest(WWW* request) { request->Release(); }

// Requests let go by finalizers on other threads, released on the main
// thread, which started them.
using PendingWWWReleases = PendingReleaseList<WWW, &ReleaseRequest>;

// The natives that read the request come through here, so each of them first releases pending
// requests and raises on a disposed object.
WWW* Request(S::WWW* self) { return &WWWRequestOf(self); }

// Either character alone counts: "a\nb" gives true, an empty text false.
bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Pairs in order, the last value of a name wins; an odd last element is
// ignored. A name or value with a line break would add header lines of its
// own, so that header is left out with an error.
WWW::Headers HeaderMap(System::Array* iHeaders)
{
    WWW::Headers headers;
    // A null array means no extra headers, not an error.
    if (!iHeaders)
        return headers;
    S::WWW::Strings strings{Ref<System::Array>(iHeaders)};
    const std::size_t n = strings.Length();
    // With five elements the pairs at 0 and 2 are read and element 4 is skipped. Writing i + 1 < n
    // instead of i < n - 1 keeps n = 0 from wrapping around.
    for (std::size_t i = 0; i + 1 < n; i += 2)
    {
        std::string name = ScriptingStringArgument{strings[i].Get()}.ToUTF8();
        std::string value = ScriptingStringArgument{strings[i + 1].Get()}.ToUTF8();
        if (HoldsLineBreak(name) || HoldsLineBreak(value))
        {
            // Only the name goes into the log, not the value. The remaining pairs are still read,
            // so the request starts without this one header.
            ErrorString("WWW: the request header '" + name + "' holds a line break and is not sent");
            continue;
        }
        headers[name] = std::move(value);
    }
    return headers;
}

// Declared ahead of its definition because InitWWW calls it first.
void DestroyWWW(S::WWW* self, bool cancel);

void InitWWW(S::WWW* self, System::String* url, System::Array* postData, System::Array* iHeaders)
{
    // Checked before DestroyWWW, which returns quietly on a null self, and before m_Ptr is written
    // below.
    RaiseIfNull(self);
    // InitWWW is public: a second call lets the first request go rather than leak it.
    DestroyWWW(self, true);
    // DestroyWWW returns before its own pass over the pending list when m_Ptr is null, as on a
    // first call, so the list is emptied here as well.
    ProcessPendingWWWReleases();
    const std::string text = ScriptingStringArgument{url}.ToUTF8();
    WWW::Headers headers = HeaderMap(iHeaders);
    const void* body = postData ? postData->Data() : nullptr;
    // A null array gives a null body and length -1, an empty array gives length 0, so Create can
    // tell the two apart.
    const int length = postData ? static_cast<int>(postData->Length()) : -1;
    WWW* request = WWW::Create(text.c_str(), body, length, headers, true, false, 0, 0);
    // The cast to the base comes before the store, because the base may sit at another address
    // than the WWW itself. Readers have to cast back through CoroutineDownload, as DestroyWWW and
    // WWWRequestOf do.
    self->m_Ptr = static_cast<CoroutineDownload*>(request);
}

void DestroyWWW(S::WWW* self, bool cancel)
{
    // Makes a repeated call, or one on an object that never got a request, do nothing.
    if (!self || !self->m_Ptr)
        return;
    // The field is cleared as the pointer is taken, so a later call finds null and cannot release
    // the same request twice.
    WWW* request = static_cast<WWW*>(static_cast<CoroutineDownload*>(std::exchange(self->m_Ptr, nullptr)));
    if (!Thread::CurrentThreadIsMainThread())
    {
        // The request waits in the list until a main thread call reaches
        // ProcessPendingWWWReleases.
        ScriptRuntime::StateObject<PendingWWWReleases>().Push(request);
        return;
    }
    ProcessPendingWWWReleases();
    if (cancel)
        request->Cancel();
    // Comes last, since the request must not be touched once this object's hold on it is given up.
    request->Release();
}

bool GetIsDone(S::WWW* self) { return Request(self)->IsDone(); }
float GetProgress(S::WWW* self) { return Request(self)->GetProgress(); }

Ref<System::String> GetError(S::WWW* self)
{
    // No error text becomes a null string rather than an empty one, so scripts can test for null.
    const char* error = Request(self)->GetError();
    return error ? System::String::New(error) : nullptr;
}

Ref<System::String> GetUrl(S::WWW* self) { return System::String::New(Request(self)->GetUrl()); }

Ref<System::String> GetResponseHeadersString(S::WWW* self)
{
    return System::String::New(Request(self)->GetResponseHeaders());
}

Ref<System::Array> GetBytes(S::WWW* self)
{
    WWW* request = Request(self);
    // Until the download is done the result is an empty array, not null and not the part received
    // so far.
    if (!request->IsDone())
        return Ref<System::Array>(System::Text::ToByteArray({}).Get());
    const uint8_t* data = request->GetData();
    // Without data the size is taken as 0, so the span never pairs a null pointer with a length.
    const std::size_t size = data ? static_cast<std::size_t>(request->GetDataSize()) : 0;
    return Ref<System::Array>(System::Text::ToByteArray(std::span(data, size)).Get());
}
// Without the audio module the request is checked and no clip is made.
Ref<S::AudioClip> GetAudioClipInternal(S::WWW* self, bool threeD, bool stream, bool compressed, S::AudioType type)
{
    // Fetched before the audio module is looked up, so a disposed object raises with or without
    // that module.
    WWW* request = Request(self);
    const IAudio* audio = GetIAudio();
    if (audio == nullptr)
        return nullptr;
    ::AudioClip* clip = audio->CreateAudioClipFromWWW(*request, threeD, stream, compressed, int(type));
    return Ref<S::AudioClip>(S::ScriptAs<S::AudioClip>(GetOrCreateScriptingWrapper(clip)));
}
} // namespace

::WWW& WWWRequestOf(S::WWW* self)
{
    // Runs before the check below, so even an access that ends in the exception lets waiting
    // requests go.
    ProcessPendingWWWReleases();
    // A null self and an emptied m_Ptr raise the same exception.
    if (!self || !self->m_Ptr)
        RaiseNullReferenceException("WWW class has already been disposed.");
    return *static_cast<WWW*>(static_cast<CoroutineDownload*>(self->m_Ptr));
}

void ProcessPendingWWWReleases()
{
    // On another thread the list is left as it is for the next main thread call.
    if (!Thread::CurrentThreadIsMainThread())
        return;
    // Only looks the list up; null here means there is nothing to release.
    if (PendingWWWReleases* pending = ScriptRuntime::FindStateObject<PendingWWWReleases>())
        pending->ReleasePending();
}

void RegisterWWWBindings()
{
    // The text is the key a script method is bound by, so it has to change together with the
    // script class, and the function's parameters have to match the script declaration.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.WWW::InitWWW", &InitWWW},
        {"DivivUvozev.WWW::DestroyWWW", &DestroyWWW},
        {"DivivUvozev.WWW::get_isDone", &GetIsDone},
        {"DivivUvozev.WWW::get_progress", &GetProgress},
        {"DivivUvozev.WWW::get_error", &GetError},
        {"DivivUvozev.WWW::get_url", &GetUrl},
        {"DivivUvozev.WWW::get_responseHeadersString", &GetResponseHeadersString},
        {"DivivUvozev.WWW::get_bytes", &GetBytes},
        {"DivivUvozev.WWW::GetAudioClipInternal", &GetAudioClipInternal},
    };
    RegisterInternalCalls(calls);
}
