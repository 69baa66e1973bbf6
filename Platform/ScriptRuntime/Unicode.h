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
} // namespace ScriptRuntime
