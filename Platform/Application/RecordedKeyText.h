#pragma once
// The text of a recorded key line, owned and one pointer wide: most events
// carry none, and an empty text holds no memory.
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

class RecordedKeyText
{
public:
    RecordedKeyText() = default;
    explicit RecordedKeyText(std::string_view text)
        : m_Text(text.empty() ? nullptr : std::make_unique<const std::string>(text))
    {
    }
    RecordedKeyText(const RecordedKeyText& other) : RecordedKeyText(other.view()) {}
    RecordedKeyText& operator=(const RecordedKeyText& other)
    {
        if (this != &other)
            *this = RecordedKeyText(other.view());
        return *this;
    }
    RecordedKeyText(RecordedKeyText&&) noexcept = default;
    RecordedKeyText& operator=(RecordedKeyText&&) noexcept = default;

    std::string_view view() const { return m_Text ? std::string_view(*m_Text) : std::string_view(); }
    const char* c_str() const { return m_Text ? m_Text->c_str() : ""; }
    bool empty() const { return m_Text == nullptr; }

    friend bool operator==(const RecordedKeyText& text, std::string_view other) { return text.view() == other; }

private:
    std::unique_ptr<const std::string> m_Text;
};

std::ostream& operator<<(std::ostream& out, const RecordedKeyText& text);
