#include "Platform/ScriptRuntime/String.h"
#include <cstdint>
#include <cstring>
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Unicode.h"
#include "Platform/ScriptRuntime/RuntimeState.h"

namespace System
{
Ref<String> String::New(std::u16string_view text)
{
    std::size_t bytes = sizeof(String) + (text.size() + 1) * sizeof(char16_t);
    void* memory = ::operator new(bytes);
    String* s = new (memory) String(static_cast<int32_t>(text.size()));
    if (!text.empty())
        std::memcpy(s->MutableChars(), text.data(), text.size() * sizeof(char16_t));
    s->MutableChars()[text.size()] = 0;
    ScriptRuntime::Adopt(*s, ScriptRuntime::ClassOf<String>());
    return Ref<String>(s, ScriptRuntime::kAdopt);
}

namespace
{
// Each byte becomes one UTF-16 unit, four at a time (little-endian lanes).
void WidenAscii(std::string_view text, char16_t* out)
{
    std::size_t i = 0;
    for (; i + 4 <= text.size(); i += 4)
    {
        uint32_t four;
        std::memcpy(&four, text.data() + i, 4);
        uint64_t lanes = four;
        lanes = (lanes | (lanes << 16)) & 0x0000FFFF0000FFFFull;
        lanes = (lanes | (lanes << 8)) & 0x00FF00FF00FF00FFull;
        std::memcpy(out + i, &lanes, 8);
    }
    for (; i < text.size(); ++i)
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
}
} // namespace

Ref<String> String::New(std::string_view utf8)
{
    if (!ScriptRuntime::IsASCIIText(utf8))
        return New(ScriptRuntime::UTF8ToUTF16(utf8));
    // ASCII widens straight into the new string, without a temporary.
    std::size_t bytes = sizeof(String) + (utf8.size() + 1) * sizeof(char16_t);
    void* memory = ::operator new(bytes);
    String* s = new (memory) String(static_cast<int32_t>(utf8.size()));
    char16_t* chars = s->MutableChars();
    WidenAscii(utf8, chars);
    chars[utf8.size()] = 0;
    ScriptRuntime::Adopt(*s, ScriptRuntime::ClassOf<String>());
    return Ref<String>(s, ScriptRuntime::kAdopt);
}

Ref<String> String::Empty()
{
    ScriptRuntime::SharedObjects& shared = ScriptRuntime::State().shared;
    std::call_once(shared.emptyStringOnce, [&shared] { shared.emptyString = New(std::u16string_view()); });
    return shared.emptyString;
}

std::string String::ToUTF8() const { return ScriptRuntime::UTF16ToUTF8(View()); }

void String::DescribeScriptClass(ScriptRuntime::ClassBuilder<String>& b)
{
    b.Name("System", "String").TypeCode(ScriptRuntime::kTypeString).Flags(ScriptRuntime::kClassSealed);
}
} // namespace System

namespace ScriptRuntime
{
std::string ToUTF8(const System::String* text) { return text ? text->ToUTF8() : std::string(); }
} // namespace ScriptRuntime
