#include "Runtime/Scripting/ScriptingStrings.h"
#include <string_view>
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Base/UnicodeConversion.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"

ScriptingStringRef ScriptingStringNew(const char* utf8) { return System::String::New(utf8); }

ScriptingStringRef ScriptingStringNewLength(const char* utf8, std::size_t byteLength)
{
    return System::String::New(std::string_view(utf8 ? utf8 : "", utf8 ? byteLength : 0));
}

std::string ScriptingStringToUTF8(ScriptingStringPtr text)
{
    if (!text)
        return std::string();
    std::size_t units = static_cast<std::size_t>(text->Length());
    std::string buffer(4 * units, '\0');
    std::size_t written = 0;
    ConvertUTF16toUTF8(text->Chars(), units, buffer.data(), written);
    buffer.resize(written);
    return buffer;
}

std::string ScriptingStringArgument::ToUTF8() const { return ScriptingStringToUTF8(str); }
