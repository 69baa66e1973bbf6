#pragma once
// System.Text.Encoding: UTF-8 without a byte-order mark, ASCII that writes '?'
// for every character above 127, and other encodings by web name through
// iconv. Encodings are immutable and shared; script code passes them as
// plain pointers (null raises System.NullReferenceException where used).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/String.h"

namespace System::Text
{
class Encoding
{
public:
    Encoding(const Encoding&) = delete;
    Encoding& operator=(const Encoding&) = delete;

    static const Encoding* UTF8();
    static const Encoding* ASCII();
    // The encoding of a web name ("iso-8859-1", "utf-16", ...), case-insensitive.
    // Raises System.ArgumentException for an empty, malformed or unknown name.
    static std::shared_ptr<const Encoding> GetEncoding(std::string_view name);

    std::string_view WebName() const { return m_WebName; }

    // Raise System.ArgumentNullException for a null argument.
    System::ArrayOf<uint8_t> GetBytes(const System::String* text) const;
    Ref<System::String> GetString(const System::ArrayOf<uint8_t>& bytes) const;

    virtual std::vector<uint8_t> Encode(std::u16string_view text) const = 0;
    virtual std::u16string Decode(std::span<const uint8_t> bytes) const = 0;

protected:
    // webName outlives the encoding: a literal, or text the encoding holds.
    explicit constexpr Encoding(std::string_view webName) : m_WebName(webName) {}
    // Not virtual: the built-in encodings are constants, and a shared
    // encoding is destroyed as the type it was made as.
    ~Encoding() = default;

private:
    std::string_view m_WebName;
};

System::ArrayOf<uint8_t> ToByteArray(std::span<const uint8_t> bytes);
} // namespace System::Text
