#pragma once
// The decimal text of an integer, for lines built by copies: the digits are
// written from the end of a small buffer back, without locale or a
// formatting pass.
#include <cstddef>
#include <string_view>

class DecimalText
{
public:
    DecimalText() = default;  // no digits
    explicit DecimalText(long value)
    {
        unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
        // A local index: a char store may alias the member, which would be
        // reloaded after every digit.
        std::size_t start = sizeof m_Digits;
        do
        {
            m_Digits[--start] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0)
            m_Digits[--start] = '-';
        m_Start = start;
    }

    std::string_view Text() const { return {m_Digits + m_Start, sizeof m_Digits - m_Start}; }

private:
    char m_Digits[24];
    std::size_t m_Start = sizeof m_Digits;
};
