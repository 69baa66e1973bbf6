#include "Platform/ScriptRuntime/StreamWriter.h"
#include <cerrno>
#include <string>
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/IOErrors.h"
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace System::IO
{
Ref<StreamWriter> StreamWriter::New(Ref<String> path, bool append)
{
    if (!path.Get())
        ScriptRuntime::Raise<ArgumentNullException>("Value cannot be null.\nParameter name: path");
    const std::string file = path->ToUTF8();
    if (file.empty())
        ScriptRuntime::Raise<ArgumentException>("Empty path name is not legal.");
    Ref<StreamWriter> writer = MakeRef<StreamWriter>();
    writer->m_File = std::fopen(file.c_str(), append ? "ab" : "wb");
    if (!writer->m_File)
        RaiseIOError(file, errno);
    return writer;
}

StreamWriter::~StreamWriter()
{
    if (m_File)
        std::fclose(m_File);
}

void StreamWriter::Write(Ref<String> text)
{
    if (!m_File)
        ScriptRuntime::Raise<IOException>("Cannot write to a closed TextWriter.");
    const std::string bytes = text.Get() ? text->ToUTF8() : std::string();
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_File) != bytes.size())
        ScriptRuntime::Raise<IOException>("Write fault on path");
}

void StreamWriter::WriteLine(Ref<String> line)
{
    Write(std::move(line));
    Write(String::New("\n"));
}

void StreamWriter::Close()
{
    if (!m_File)
        return;
    const bool written = std::fflush(m_File) == 0;
    std::fclose(m_File);
    m_File = nullptr;
    if (!written)
        ScriptRuntime::Raise<IOException>("Write fault on path");
}

void StreamWriter::DescribeScriptClass(ScriptRuntime::ClassBuilder<StreamWriter>& builder)
{
    builder.Name("System.IO", "StreamWriter")
        .Method<&StreamWriter::Write>("Write")
        .Method<&StreamWriter::WriteLine>("WriteLine")
        .Method<&StreamWriter::Close>("Close");
}
} // namespace System::IO
