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
    virtual ~Encoding() = default;

    static const Encoding* UTF8();
    static const Encoding* ASCII();
    // The encoding of a web name ("iso-8859-1", "utf-16", ...), case-insensitive.
    // Raises System.ArgumentException for an empty, malformed or unknown name.
    static std::shared_ptr<const Encoding> GetEncoding(std::string_view name);

    const std::string& WebName() const { return m_WebName; }

    // Raise System.ArgumentNullException for a null argument.
    System::ArrayOf<uint8_t> GetBytes(const System::String* text) const;
    Ref<System::String> GetString(const System::ArrayOf<uint8_t>& bytes) const;

    virtual std::vector<uint8_t> Encode(std::u16string_view text) const = 0;
    virtual std::u16string Decode(std::span<const uint8_t> bytes) const = 0;

protected:
    explicit Encoding(std::string webName) : m_WebName(std::move(webName)) {}

private:
    std::string m_WebName;
};

System::ArrayOf<uint8_t> ToByteArray(std::span<const uint8_t> bytes);
} // namespace System::Text
