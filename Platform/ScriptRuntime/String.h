#pragma once
// Immutable script string of UTF-16 code units (unpaired surrogates allowed),
// stored right after the object in one allocation, zero-terminated.
#include <cstdint>
#include <string>
#include <string_view>
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Object.h"

namespace System
{
class String final : public Object
{
public:
    static Ref<String> New(std::u16string_view text);
    static Ref<String> New(std::string_view utf8);
    static Ref<String> New(const char* utf8) { return New(std::string_view(utf8 ? utf8 : "")); }
    static Ref<String> Empty();

    int32_t Length() const { return m_Length; }
    const char16_t* Chars() const { return reinterpret_cast<const char16_t*>(this + 1); }
    std::u16string_view View() const { return {Chars(), static_cast<std::size_t>(m_Length)}; }
    std::string ToUTF8() const;
    bool Equals(const String* other) const { return other && View() == other->View(); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<String>& builder);

private:
    explicit String(int32_t length) : m_Length(length) {}
    char16_t* MutableChars() { return reinterpret_cast<char16_t*>(this + 1); }

    int32_t m_Length;
    int32_t m_Reserved = 0;
};
} // namespace System

namespace ScriptRuntime
{
// Text of a possibly null string; null reads as "".
std::string ToUTF8(const System::String* text);
} // namespace ScriptRuntime
