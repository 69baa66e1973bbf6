#include "ScriptAPI/Core/WWW.h"
#include <algorithm>
#include <cctype>
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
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

InternalCallSlot* const kSlots[] = {&s_InitWWW,  &s_DestroyWWW, &s_GetIsDone, &s_GetProgress, &s_GetError,
                                    &s_GetUrl,   &s_GetResponseHeadersString, &s_GetBytes};

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; }

template <class Pred>
std::string_view Trim(std::string_view s, Pred drop)
{
    while (!s.empty() && drop(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && drop(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string UpperInvariant(std::string_view s)
{
    std::string upper(s);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// Splits at LF, CR and CRLF; text after the last line end is one more line.
template <class F>
void ForEachLine(std::string_view text, F&& line)
{
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
        {
            line(text.substr(start));
            return;
        }
        line(text.substr(start, end - start));
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
}
} // namespace

InternalCallList WWWInternalCalls() { return kSlots; }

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

WWW::HeaderTable WWW::responseHeaders()
{
    if (!isDone())
        ScriptRuntime::Raise<RorodOzorirozo>("WWW is not finished downloading yet");
    return ParseHTTPHeaderString(responseHeadersString().Get());
}

WWW::HeaderTable WWW::ParseHTTPHeaderString(const String* input)
{
    if (!input)
        ScriptRuntime::Raise<System::ArgumentException>("input was null to ParseHTTPHeaderString");
    HeaderTable table;
    const std::string text = input->ToUTF8();
    bool first = true;
    ForEachLine(text, [&](std::string_view line) {
        if (std::exchange(first, false) && line.starts_with("HTTP"))
        {
            table["STATUS"] = std::string(line);
            return;
        }
        std::size_t colon = line.find(": ");
        if (colon == std::string_view::npos)
            return;
        table[UpperInvariant(line.substr(0, colon))] = std::string(line.substr(colon + 2));
    });
    return table;
}

std::optional<std::string> WWW::CharsetOf(std::string_view contentType)
{
    constexpr std::string_view kCharset = "charset";
    auto it = std::search(contentType.begin(), contentType.end(), kCharset.begin(), kCharset.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
    if (it == contentType.end())
        return std::nullopt;
    std::size_t equals = contentType.find('=', static_cast<std::size_t>(it - contentType.begin()));
    if (equals == std::string_view::npos)
        return std::nullopt;
    auto blank = [](char c) { return IsBlank(static_cast<char16_t>(c)); };
    std::string_view name = Trim(contentType.substr(equals + 1), blank);
    name = Trim(name, [](char c) { return c == '\'' || c == '"'; });
    name = Trim(name, blank);
    return std::string(name.substr(0, name.find(';')));
}

Ref<String> WWW::text()
{
    if (!isDone())
        ScriptRuntime::Raise<RorodOzorirozo>("WWW is not ready downloading yet");
    HeaderTable headers = responseHeaders();
    std::shared_ptr<const System::Text::Encoding> encoding;
    if (auto type = headers.find("CONTENT-TYPE"); type != headers.end())
    {
        if (std::optional<std::string> name = CharsetOf(type->second))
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
        .Method<&WWW::responseHeadersString>("get_responseHeadersString");
}
} // namespace DivivUvozev
