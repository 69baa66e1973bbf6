/*
 * Lays out JSON text in one pass over its characters, without parsing it. PrettyPrint tracks just
 * two things, the nesting depth and whether it is inside quotes: outside quotes it drops existing
 * white space and adds its own line breaks, inside them it copies everything. Malformed text is
 * therefore laid out rather than rejected, while a null text raises.
 */
#include "Sdk/Scripts/JsonFormatter.h"

#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
// Counts the backslashes directly before index. An odd count means the last one escapes the
// character; with two, the first escapes the second, so a quote after them still closes its run.
// The index test stops the count at the start of the text.
bool IsEscapedAt(std::u16string_view text, size_t index)
{
    size_t backslashes = 0;
    while (index > backslashes && text[index - backslashes - 1] == u'\\')
        ++backslashes;
    return backslashes % 2 == 1;
}

bool IsFormatterWhiteSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// A depth of zero or below adds no indent; it drops below zero after a surplus closing bracket.
void NewLineAt(std::u16string& out, int depth)
{
    out += u'\n';
    for (int i = 0; i < depth; ++i)
        out += JsonFormatter::Indent;
}

const System::String& CheckedText(const Ref<System::String>& text)
{
    if (!text.Get())
        ScriptRuntime::Raise<System::NullReferenceException>("Object reference not set to an instance of an object");
    return *text;
}
} // namespace

Ref<System::String> JsonFormatter::PrettyPrint(Ref<System::String> input)
{
    const std::u16string_view text = CheckedText(input).View();
    std::u16string out;
    out.reserve(text.size() * 2);
    int depth = 0;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char16_t c = text[i];
        switch (c)
        {
        case u'{':
        case u'[':
            out += c;
            // Depth grows before the break, so the content sits one level in. An empty array at
            // depth 0 thus gives the opening bracket, a line of four spaces, and the closing
            // bracket on a line of its own.
            if (!quoted)
                NewLineAt(out, ++depth);
            break;
        case u'}':
        case u']':
            if (!quoted)
                NewLineAt(out, --depth);
            out += c;
            break;
        case u'"':
        case u'\'':
            out += c;
            // Any quote character closes an open run, unless escaped.
            if (!quoted)
                quoted = true;
            else if (!IsEscapedAt(text, i))
                quoted = false;
            break;
        case u',':
            out += c;
            if (!quoted)
                NewLineAt(out, depth);
            break;
        case u':':
            out += quoted ? std::u16string_view(u":") : std::u16string_view(u" : ");
            break;
        default:
            if (quoted || !IsFormatterWhiteSpace(c))
                out += c;
            break;
        }
    }
    return System::String::New(std::u16string_view(out));
}

Ref<System::String> JsonFormatter::Repeat(Ref<System::String> str, int32_t count)
{
    std::u16string out;
    // A count of zero or less gives empty text, and str is then not checked for null.
    for (int32_t i = 0; i < count; ++i)
        out += CheckedText(str).View();
    return System::String::New(std::u16string_view(out));
}

bool JsonFormatter::IsEscaped(Ref<System::String> str, int32_t index)
{
    const std::u16string_view text = CheckedText(str).View();
    if (index < 0 || static_cast<size_t>(index) >= text.size())
        ScriptRuntime::Raise<System::ArgumentOutOfRangeException>("index");
    return IsEscapedAt(text, static_cast<size_t>(index));
}

void JsonFormatter::DescribeScriptClass(ScriptRuntime::ClassBuilder<JsonFormatter>& b)
{
    b.Name("Brenvik.Plugins.ZOLT", "JsonFormatter")
        .Method<&JsonFormatter::PrettyPrint>("PrettyPrint")
        .Method<&JsonFormatter::Repeat>("Repeat")
        .Method<&JsonFormatter::IsEscaped>("IsEscaped");
}
} // namespace Brenvik::Plugins::ZOLT
