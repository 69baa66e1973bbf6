#pragma once
// One fuzz input through the response-header parser and the charset rule:
// the bytes are the header text. Every entry the parser keeps came from one
// line of the text, with an upper-case key, and the charset of any value is
// a trimmed part of it.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/Network/WWWHeaders.h"

inline void FuzzHeaderParser(const uint8_t* data, size_t size)
{
    if (!ScriptRuntime::IsInitialized())
        ScriptRuntime::Initialize("header parser fuzz");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Ref<System::String> input = System::String::New(text);
    Ref<DivivUvozev::HeaderDictionary> table = DivivUvozev::ParseHTTPHeaderString(input.Get());
    const std::u16string_view all = input->View();
    for (const DivivUvozev::HeaderDictionary::Entry& entry : *table)
    {
        const std::u16string_view key = entry.first->View(), value = entry.second->View();
        for (char16_t c : key)
            if ((c >= u'a' && c <= u'z') || c == u'\r' || c == u'\n')
                std::abort();
        for (char16_t c : value)
            if (c == u'\r' || c == u'\n')
                std::abort();
        if (value.size() > all.size())
            std::abort();
        const std::string utf8 = entry.second->ToUTF8();
        if (std::optional<std::string> charset = DivivUvozev::CharsetOf(utf8))
            if (charset->size() > utf8.size() || utf8.find(*charset) == std::string::npos)
                std::abort();
    }
    DivivUvozev::FlattenedHeadersFrom(table.Get());
}
