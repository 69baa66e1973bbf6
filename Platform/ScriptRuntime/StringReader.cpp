/*
 * Hands out a string from a cursor: ReadToEnd returns the text from _pos on and moves _pos to the
 * end, so a second call gives an empty string. A null _s is the mark of a closed reader, which is
 * why New refuses a null text.
 */
#include "Platform/ScriptRuntime/StringReader.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace System::IO
{
Ref<StringReader> StringReader::New(Ref<String> text)
{
    if (!text.Get())
        ScriptRuntime::Raise<ArgumentNullException>("Value cannot be null.\nParameter name: s");
    Ref<StringReader> reader = MakeRef<StringReader>();
    reader->_s = std::move(text);
    return reader;
}

Ref<String> StringReader::ReadToEnd()
{
    if (!_s.Get())
        ScriptRuntime::Raise<InvalidOperationException>("Cannot read from a closed TextReader.");
    // substr accepts a start equal to the size and gives an empty view, so reading again at the
    // end is not an error.
    const std::u16string_view rest = _s->View().substr(static_cast<size_t>(_pos));
    _pos = static_cast<int32_t>(_s->View().size());
    return String::New(rest);
}

void StringReader::DescribeScriptClass(ScriptRuntime::ClassBuilder<StringReader>& builder)
{
    builder.Name("System.IO", "StringReader")
        .Base<IDisposable>()
        .Field("_s", &StringReader::_s, ScriptRuntime::kFieldPrivate)
        .Field("_pos", &StringReader::_pos, ScriptRuntime::kFieldPrivate)
        .Method<&StringReader::ReadToEnd>("ReadToEnd")
        .Method<&StringReader::Close>("Close")
        .Method<&StringReader::Dispose>("Dispose");
}
} // namespace System::IO
