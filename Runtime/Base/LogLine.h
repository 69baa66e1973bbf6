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
    LogLine(std::string_view message, std::string_view stackTrace, std::string_view file, int errorNum, int line);

    // Characters of the text, without a terminating NUL.
    std::size_t Length() const { return m_Length; }
    // Writes Length() characters and a NUL.
    void WriteTo(char* out) const;

private:
    std::string_view m_Message;
    std::string_view m_StackTrace;
    std::string_view m_File;
    bool m_HasError;
    DecimalText m_Error;
    DecimalText m_Line;
    std::size_t m_Length;
};
