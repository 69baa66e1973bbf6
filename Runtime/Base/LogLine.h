#pragma once
// The console text of one log message:
//   "<message>\n<stack trace> \n(Filename: <file> Line: <line>)\n\n"
// with "Error: <n> " before "Filename" when the message carries an error
// number. Measured once and written by copies, without a formatting pass.
#include "Runtime/Base/DecimalText.h"

#include <cstddef>
#include <string_view>

class LogLine
{
public:
    // Inline, so that the texts reach the members in registers: a text
    // passed on the stack is stored in halves and read back whole, and that
    // read waits for the stores.
    LogLine(std::string_view message, std::string_view stackTrace, std::string_view file, int errorNum, int line)
        : m_Message(message), m_StackTrace(stackTrace), m_File(file), m_ErrorNum(errorNum), m_LineNum(line),
          m_ErrorLength(errorNum != 0 ? DecimalText::Length(errorNum) : 0), m_LineLength(DecimalText::Length(line)),
          m_Length(m_Message.size() + m_StackTrace.size() + m_File.size() + m_LineLength + kFixedLength +
                   (errorNum != 0 ? kErrorLength + m_ErrorLength : 0))
    {
    }

    // Characters of the text, without a terminating NUL.
    std::size_t Length() const { return m_Length; }
    // Writes Length() characters and a NUL.
    void WriteTo(char* out) const;

    // The fixed characters: "\n", " \n(", "Filename: ", " Line: ", ")\n\n";
    // with an error number also "Error: " and the space after the number.
    static constexpr std::size_t kFixedLength = 1 + 3 + 10 + 7 + 3;
    static constexpr std::size_t kErrorLength = 7 + 1;

private:
    std::string_view m_Message;
    std::string_view m_StackTrace;
    std::string_view m_File;
    int m_ErrorNum;
    int m_LineNum;
    std::size_t m_ErrorLength;  // 0 without an error number
    std::size_t m_LineLength;
    std::size_t m_Length;
};
