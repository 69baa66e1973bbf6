#include "Platform/ScriptRuntime/StreamWriter.h"
#include <cerrno>
#include <string>
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace System::IO
{
namespace
{
[[noreturn]] void RaiseOpenFailure(const std::string& path, int error)
{
    if (error == EACCES || error == EPERM || error == EROFS || error == EISDIR)
        ScriptRuntime::Raise<UnauthorizedAccessException>("Access to the path \"" + path + "\" is denied.");
    if (error == ENOENT || error == ENOTDIR)
        ScriptRuntime::Raise<DirectoryNotFoundException>("Could not find a part of the path \"" + path + "\".");
    ScriptRuntime::Raise<IOException>("Sharing violation on path " + path);
}
} // namespace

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
        RaiseOpenFailure(file, errno);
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
