#pragma once
// The path or attribute name of a clip's curve. A loaded clip's names point
// at characters the clip keeps for all its curves (as its key arrays do);
// assigning a name, or copying one, gives it characters of its own. Moving
// a name keeps what it points at. Names end in a zero, so c_str() is cheap.
#include "Runtime/Base/Assert.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

class CurveName
{
public:
    CurveName() = default;
    // Borrows length characters followed by a zero (see Borrow).
    CurveName(const char* chars, std::uint32_t length) : m_Chars(chars), m_Length(length) {}
    CurveName(const CurveName& other) { Assign(other.view()); }
    CurveName(CurveName&& other) noexcept
        : m_Chars(std::exchange(other.m_Chars, kEmpty)), m_Length(std::exchange(other.m_Length, 0)),
          m_Owned(std::exchange(other.m_Owned, false))
    {
    }
    CurveName& operator=(const CurveName& other)
    {
        if (this != &other)
            Assign(other.view());
        return *this;
    }
    CurveName& operator=(CurveName&& other) noexcept
    {
        if (this != &other)
        {
            Release();
            m_Chars = std::exchange(other.m_Chars, kEmpty);
            m_Length = std::exchange(other.m_Length, 0);
            m_Owned = std::exchange(other.m_Owned, false);
        }
        return *this;
    }
    CurveName& operator=(std::string_view text)
    {
        Assign(text);
        return *this;
    }
    CurveName& operator=(const char* text) { return *this = std::string_view(text); }
    ~CurveName() { Release(); }

    // A copy of text in characters of the name's own. False, leaving the
    // name empty, when there is no memory for them.
    bool Assign(std::string_view text);
    // Points at length characters followed by a zero, which the caller keeps
    // alive as long as the name points at them.
    void Borrow(const char* chars, std::uint32_t length)
    {
        if (m_Owned)
            FreeOwned();
        m_Chars = chars;
        m_Length = length;
        m_Owned = false;
    }
    // A borrowed name's characters moved to chars (the same length).
    void MoveBorrowed(const char* chars)
    {
        RUVOV_ASSERT(!m_Owned);
        m_Chars = chars;
    }
    // Gives a borrowed name characters of its own; an empty one points at no
    // one's characters (an empty name read in place may point into the clip).
    bool Detach()
    {
        if (m_Length == 0)
        {
            Release();
            return true;
        }
        return m_Owned || Assign(view());
    }

    const char* c_str() const { return m_Chars; }
    std::size_t size() const { return m_Length; }
    bool empty() const { return m_Length == 0; }
    std::string_view view() const { return {m_Chars, m_Length}; }
    bool OwnsChars() const { return m_Owned; }

    friend bool operator==(const CurveName& a, const CurveName& b) { return a.view() == b.view(); }
    friend bool operator==(const CurveName& a, std::string_view b) { return a.view() == b; }

private:
    static constexpr const char* kEmpty = "";
    void Release()
    {
        if (m_Owned)
            FreeOwned();
        m_Chars = kEmpty;
        m_Length = 0;
        m_Owned = false;
    }
    void FreeOwned();

    const char* m_Chars = kEmpty;
    std::uint32_t m_Length = 0;
    bool m_Owned = false;
};
