#pragma once
// UTF-16 <-> UTF-8. The UTF-16 side may hold unpaired surrogates: they are
// encoded on their own as 3-byte sequences. Invalid UTF-8 reads as U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace ScriptRuntime
{
// The runtime's own converter (the engine converts with
// Runtime/Base/UnicodeConversion.h). Writes at most capacity bytes; false
// (and 0 bytes) only when they do not fit, never with 4 bytes per unit.
bool ConvertUTF16ToUTF8(const char16_t* source, std::size_t count, char* destination, std::size_t capacity,
                        std::size_t* bytesWritten);
std::string UTF16ToUTF8(std::u16string_view text);
// Appends the text as UTF-8 to `out`, without a temporary for ASCII text.
void AppendUTF16AsUTF8(std::string& out, std::u16string_view text);
std::u16string UTF8ToUTF16(std::string_view text);
// Whether every byte is below 0x80; read eight bytes at a time.
bool IsASCIIText(std::string_view utf8);
// What CopyASCIIText answers for a text with a byte of 0x80 or above.
inline constexpr std::size_t kNotASCIIText = static_cast<std::size_t>(-1);
// Copies the text's bytes to `out` (room for utf8.size()) and, in the same
// pass, checks them as IsASCIIText does and finds the first NUL: the length
// a C string of the copy reads (utf8.size() without a NUL), or kNotASCIIText.
std::size_t CopyASCIIText(std::string_view utf8, char* out);
} // namespace ScriptRuntime
