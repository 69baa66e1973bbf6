#include "Runtime/Base/LogLine.h"

#include <cstring>

namespace
{
constexpr char kPositionStart[] = " \n(";
constexpr char kError[] = "Error: ";
constexpr char kFilename[] = "Filename: ";
constexpr char kLine[] = " Line: ";
constexpr char kEnd[] = ")\n\n";

template <std::size_t N>
constexpr std::size_t Size(const char (&)[N])
{
    return N - 1;
}

char* Put(char* out, std::string_view text)
{
    // An empty view may have no data at all, which memcpy must not be given.
    if (!text.empty())
        std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

static_assert(LogLine::kFixedLength ==
              1 + Size(kPositionStart) + Size(kFilename) + Size(kLine) + Size(kEnd));
static_assert(LogLine::kErrorLength == Size(kError) + 1);

// A fixed text: its length is known here, so the copy is a few moves.
template <std::size_t N>
char* Put(char* out, const char (&text)[N])
{
    std::memcpy(out, text, N - 1);
    return out + N - 1;
}
} // namespace

void LogLine::WriteTo(char* out) const
{
    out = Put(out, m_Message);
    *out++ = '\n';
    out = Put(out, m_StackTrace);
    out = Put(out, kPositionStart);
    if (m_ErrorNum != 0)
    {
        out = Put(out, kError);
        out = DecimalText::Write(out, m_ErrorNum, m_ErrorLength);
        *out++ = ' ';
    }
    out = Put(out, kFilename);
    out = Put(out, m_File);
    out = Put(out, kLine);
    out = DecimalText::Write(out, m_LineNum, m_LineLength);
    out = Put(out, kEnd);
    *out = '\0';
}
