#include "ScriptAPI/Network/WWWHeaders.h"
#include <algorithm>
#include <cctype>
#include "Platform/ScriptRuntime/CompositeFormat.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace DivivUvozev
{
namespace
{
using System::String;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

template <class Pred>
std::string_view Trim(std::string_view s, Pred drop)
{
    while (!s.empty() && drop(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && drop(s.back()))
        s.remove_suffix(1);
    return s;
}

// Invariant upper-casing of the ASCII letters; others stay.
std::u16string UpperInvariant(std::u16string_view s)
{
    std::u16string upper(s);
    for (char16_t& c : upper)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    return upper;
}

// Splits at LF, CR and CRLF; text after the last line end is one more line.
template <class F>
void ForEachLine(std::u16string_view text, F&& line)
{
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos)
        {
            line(text.substr(start));
            return;
        }
        line(text.substr(start, end - start));
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
}

Ref<String> TextOf(System::Object* o)
{
    if (!o)
        ScriptRuntime::ThrowNullReference();
    if (o->GetClass() == ScriptRuntime::ClassOf<String>())
        return Ref<String>(static_cast<String*>(o));
    return String::New(ScriptRuntime::ObjectToText(o, ""));
}
} // namespace

Ref<HeaderDictionary> ParseHTTPHeaderString(const String* input)
{
    if (!input)
        ScriptRuntime::Raise<System::ArgumentException>("input was null to ParseHTTPHeaderString");
    Ref<HeaderDictionary> table = MakeRef<HeaderDictionary>();
    bool first = true;
    ForEachLine(input->View(), [&](std::u16string_view line) {
        if (std::exchange(first, false) && line.starts_with(u"HTTP"))
        {
            table->Set(String::New(u"STATUS"), String::New(line));
            return;
        }
        std::size_t colon = line.find(u": ");
        if (colon == std::u16string_view::npos)
            return;
        table->Set(String::New(UpperInvariant(line.substr(0, colon))), String::New(line.substr(colon + 2)));
    });
    return table;
}

std::optional<std::string> CharsetOf(std::string_view contentType)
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
    std::string_view name = Trim(contentType.substr(equals + 1), IsBlank);
    name = Trim(name, [](char c) { return c == '\'' || c == '"'; });
    name = Trim(name, IsBlank);
    return std::string(name.substr(0, name.find(';')));
}

System::ArrayOf<Ref<String>> FlattenedHeadersFrom(const HeaderDictionary* headers)
{
    if (!headers)
        return nullptr;
    auto flat = System::ArrayOf<Ref<String>>::New(2 * static_cast<std::size_t>(headers->Count()));
    int i = 0;
    for (const HeaderDictionary::Entry& entry : *headers)
    {
        flat[i++] = TextOf(entry.first.Get());
        flat[i++] = TextOf(entry.second.Get());
    }
    return flat;
}

System::ArrayOf<Ref<String>> FlattenedHeadersFrom(System::Collections::Hashtable* headers)
{
    if (!headers)
        return nullptr;
    auto flat = System::ArrayOf<Ref<String>>::New(2 * static_cast<std::size_t>(headers->get_Count()));
    Ref<System::Collections::IDictionaryEnumerator> entries = headers->GetEnumerator();
    for (int i = 0; entries->MoveNext(); i += 2)
    {
        flat[i] = TextOf(entries->get_Key().Get());
        flat[i + 1] = TextOf(entries->get_Value().Get());
    }
    return flat;
}
} // namespace DivivUvozev
