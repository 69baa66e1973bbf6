#include "ScriptAPI/Core/WWW.h"
#include <algorithm>
#include <cctype>
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/RorodOzorirozo.h"
#include "ScriptAPI/Network/WWWForm.h"
#include "ScriptAPI/Network/WWWTranscoder.h"

namespace DivivUvozev
{
namespace
{
using System::Array;
using System::String;

InternalCall<void(WWW*, String*, Array*, Array*)> s_InitWWW{
    "DivivUvozev.WWW::InitWWW(System.String,System.Byte[],System.String[])"};
InternalCall<void(WWW*, bool)> s_DestroyWWW{"DivivUvozev.WWW::DestroyWWW(System.Boolean)"};
InternalCall<bool(WWW*)> s_GetIsDone{"DivivUvozev.WWW::get_isDone()"};
InternalCall<float(WWW*)> s_GetProgress{"DivivUvozev.WWW::get_progress()"};
InternalCall<Ref<String>(WWW*)> s_GetError{"DivivUvozev.WWW::get_error()"};
InternalCall<Ref<String>(WWW*)> s_GetUrl{"DivivUvozev.WWW::get_url()"};
InternalCall<Ref<String>(WWW*)> s_GetResponseHeadersString{"DivivUvozev.WWW::get_responseHeadersString()"};
InternalCall<Ref<Array>(WWW*)> s_GetBytes{"DivivUvozev.WWW::get_bytes()"};
InternalCall<Ref<AudioClip>(WWW*, bool, bool, bool, AudioType)> s_GetAudioClipInternal{
    "DivivUvozev.WWW::GetAudioClipInternal(System.Boolean,System.Boolean,System.Boolean,DivivUvozev.AudioType)"};

InternalCallSlot* const kWWWSlots[] = {&s_InitWWW, &s_DestroyWWW, &s_GetIsDone, &s_GetProgress, &s_GetError, &s_GetUrl,
                                       &s_GetResponseHeadersString, &s_GetBytes, &s_GetAudioClipInternal};

} // namespace

InternalCallList WWWInternalCalls() { return kWWWSlots; }

WWW::~WWW()
{
    // A finalizer never lets what it raises escape.
    try
    {
        DestroyWWW(false);
    }
    catch (...)
    {
    }
}

Ref<WWW> WWW::New(String* url)
{
    Ref<WWW> www = MakeRef<WWW>();
    www->InitWWW(url, nullptr, nullptr);
    return www;
}

Ref<WWW> WWW::New(String* url, WWWForm* form)
{
    if (!form)
        ScriptRuntime::ThrowNullReference();
    // The headers are read before the data.
    Strings headers = Strings::New(2);
    headers[0] = String::New("Content-Type");
    headers[1] = form->contentType();
    Bytes data = form->data();
    Ref<WWW> www = MakeRef<WWW>();
    www->InitWWW(url, data, headers);
    return www;
}

Ref<WWW> WWW::New(String* url, const Bytes& postData, const Strings& iHeaders)
{
    Ref<WWW> www = MakeRef<WWW>();
    www->InitWWW(url, postData, iHeaders);
    return www;
}

Ref<WWW> WWW::New(String* url, const Bytes& postData, System::Collections::Hashtable* headers)
{
    return New(url, postData, FlattenedHeadersFrom(headers));
}

Ref<WWW> WWW::New(String* url, const Bytes& postData, const HeaderDictionary* headers)
{
    return New(url, postData, FlattenedHeadersFrom(headers));
}

void WWW::InitWWW(String* url, const Bytes& postData, const Strings& iHeaders)
{
    s_InitWWW(this, url, postData.Get(), iHeaders.Get());
}

void WWW::Dispose() { DestroyWWW(true); }
void WWW::DestroyWWW(bool cancel) { s_DestroyWWW(this, cancel); }
bool WWW::isDone() { return s_GetIsDone(this); }
float WWW::progress() { return s_GetProgress(this); }
Ref<String> WWW::url() { return s_GetUrl(this); }
Ref<String> WWW::error() { return s_GetError(this); }
WWW::Bytes WWW::bytes() { return Bytes(s_GetBytes(this)); }
Ref<String> WWW::responseHeadersString() { return s_GetResponseHeadersString(this); }

Ref<HeaderDictionary> WWW::responseHeaders()
{
    if (!isDone())
        ScriptRuntime::Raise<RorodOzorirozo>("WWW is not finished downloading yet");
    return ParseHTTPHeaderString(responseHeadersString().Get());
}

Ref<AudioClip> WWW::GetAudioClip(bool threeD) { return GetAudioClipInternal(threeD, false, false, AudioType::UNKNOWN); }
Ref<AudioClip> WWW::GetAudioClip(bool threeD, bool stream)
{
    return GetAudioClipInternal(threeD, stream, false, AudioType::UNKNOWN);
}
Ref<AudioClip> WWW::GetAudioClip(bool threeD, bool stream, AudioType audioType)
{
    return GetAudioClipInternal(threeD, stream, false, audioType);
}
Ref<AudioClip> WWW::GetAudioClipInternal(bool threeD, bool stream, bool compressed, AudioType audioType)
{
    return s_GetAudioClipInternal(this, threeD, stream, compressed, audioType);
}

Ref<String> WWW::text()
{
    if (!isDone())
        ScriptRuntime::Raise<RorodOzorirozo>("WWW is not ready downloading yet");
    Ref<HeaderDictionary> headers = responseHeaders();
    std::shared_ptr<const System::Text::Encoding> encoding;
    if (Ref<String> type; headers->TryGetValue(String::New(u"CONTENT-TYPE"), type))
    {
        if (std::optional<std::string> name = CharsetOf(type->ToUTF8()))
        {
            try
            {
                encoding = System::Text::Encoding::GetEncoding(*name);
            }
            catch (const ScriptRuntime::ScriptException&)
            {
                Debug::Log(String::New("Unsupported encoding: '" + *name + "'"));
            }
        }
    }
    const System::Text::Encoding* e = encoding ? encoding.get() : System::Text::Encoding::UTF8();
    return e->GetString(bytes());
}

Ref<String> WWW::EscapeURL(String* s) { return EscapeURL(s, System::Text::Encoding::UTF8()); }

Ref<String> WWW::EscapeURL(String* s, const System::Text::Encoding* e)
{
    if (!s)
        return nullptr;
    if (s->View().empty())
        return String::Empty();
    if (!e)
        return nullptr;
    return WWWTranscoder::URLEncode(s, e);
}

Ref<String> WWW::UnEscapeURL(String* s) { return UnEscapeURL(s, System::Text::Encoding::UTF8()); }

Ref<String> WWW::UnEscapeURL(String* s, const System::Text::Encoding* e)
{
    if (!s)
        return nullptr;
    if (s->View().find_first_of(u"%+") == std::u16string_view::npos)
        return Ref<String>(s);
    return WWWTranscoder::URLDecode(s, e);
}

void WWW::DescribeScriptClass(ScriptRuntime::ClassBuilder<WWW>& b)
{
    b.Name("DivivUvozev", "WWW")
        .Implements<System::IDisposable>()
        .Field("m_Ptr", &WWW::m_Ptr, ScriptRuntime::kFieldPrivate)
        .Method<&WWW::InitWWW>("InitWWW")
        .Method<&WWW::Dispose>("Dispose")
        .Method<&WWW::DestroyWWW>("DestroyWWW")
        .Method<&WWW::isDone>("get_isDone")
        .Method<&WWW::progress>("get_progress")
        .Method<&WWW::url>("get_url")
        .Method<&WWW::error>("get_error")
        .Method<&WWW::bytes>("get_bytes")
        .Method<&WWW::text>("get_text")
        .Method<&WWW::responseHeadersString>("get_responseHeadersString")
        .Method<&WWW::responseHeaders>("get_responseHeaders")
        .Method<&WWW::GetAudioClipInternal>("GetAudioClipInternal");
}
} // namespace DivivUvozev
