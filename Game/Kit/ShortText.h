#pragma once
// Text joined from pieces for a line made and dropped on every call: kept in
// the object up to N bytes, on the heap beyond that.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

template <std::size_t N>
class ShortText
{
public:
    ShortText() = default;
    ShortText(const ShortText&) = delete;
    ShortText& operator=(const ShortText&) = delete;

    ShortText& operator+=(std::string_view piece)
    {
        if (!m_Spilled && m_Size + piece.size() <= N)
        {
            if (!piece.empty())
                std::memcpy(m_Room + m_Size, piece.data(), piece.size());
            m_Size += piece.size();
            return *this;
        }
        if (!m_Spilled)
            m_Spill.assign(m_Room, m_Size);
        m_Spilled = true;
        m_Spill += piece;
        return *this;
    }
    // A character would read as its code: written as a one-byte view instead.
    ShortText& operator+=(char) = delete;
    // In decimal, as std::to_string writes it.
    ShortText& operator+=(int32_t number)
    {
        char digits[12];
        const auto written = std::to_chars(digits, digits + sizeof digits, number);
        return *this += std::string_view(digits, static_cast<std::size_t>(written.ptr - digits));
    }

    std::string_view View() const { return m_Spilled ? std::string_view(m_Spill) : std::string_view(m_Room, m_Size); }

private:
    char m_Room[N];
    std::size_t m_Size = 0;
    bool m_Spilled = false;
    std::string m_Spill;
};
