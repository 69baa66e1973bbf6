#include "Runtime/Base/LogLine.h"

#include <cstring>

namespace
{
constexpr std::string_view kPositionStart = " \n(";
constexpr std::string_view kError = "Error: ";
constexpr std::string_view kFilename = "Filename: ";
constexpr std::string_view kLine = " Line: ";
constexpr std::string_view kEnd = ")\n\n";

char* Put(char* out, std::string_view text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}
} // namespace

LogLine::Number LogLine::Decimal(long value)
{
    Number number;
    number.length = static_cast<std::size_t>(std::to_chars(number.digits, number.digits + sizeof number.digits, value).ptr -
                                             number.digits);
    return number;
}

LogLine::LogLine(std::string_view message, std::string_view stackTrace, std::string_view file, int errorNum, int line)
    : m_Message(message), m_StackTrace(stackTrace), m_File(file), m_HasError(errorNum != 0), m_Error(Decimal(errorNum)),
      m_Line(Decimal(line))
{
    m_Length = m_Message.size() + 1 + m_StackTrace.size() + kPositionStart.size() + kFilename.size() + m_File.size() +
               kLine.size() + m_Line.length + kEnd.size();
    if (m_HasError)
        m_Length += kError.size() + m_Error.length + 1;
}

void LogLine::WriteTo(char* out) const
{
    out = Put(out, m_Message);
    *out++ = '\n';
    out = Put(out, m_StackTrace);
    out = Put(out, kPositionStart);
    if (m_HasError)
    {
        out = Put(out, kError);
        out = Put(out, {m_Error.digits, m_Error.length});
        *out++ = ' ';
    }
    out = Put(out, kFilename);
    out = Put(out, m_File);
    out = Put(out, kLine);
    out = Put(out, {m_Line.digits, m_Line.length});
    out = Put(out, kEnd);
    *out = '\0';
}
