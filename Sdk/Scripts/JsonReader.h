#pragma once
// Brenvik.Plugins.ZOLT.JsonReader: the SDK's JSON text read one token at a
// time. The whole text is checked when the reader is made; text that is
// not JSON raises System.FormatException there. Whole numbers within 32
// bits read as Int, other whole numbers within 64 bits as Long, every
// other number as Double.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Brenvik::Plugins::ZOLT
{
enum class JsonToken
{
    None,
    ObjectStart,
    PropertyName,
    ObjectEnd,
    ArrayStart,
    ArrayEnd,
    Int,
    Long,
    Double,
    String,
    Boolean,
    Null,
};

// The token kind's name ("ObjectStart", "PropertyName", ...).
const char* JsonTokenName(JsonToken token);

class JsonReader
{
public:
    struct Item
    {
        JsonToken token = JsonToken::None;
        std::string text;  // names and strings, UTF-8
        int64_t whole = 0;
        double real = 0;
        bool boolean = false;
    };

    explicit JsonReader(std::string_view utf8);

    // Moves to the next token; false at the end of the text.
    bool Read();
    const Item& Current() const { return m_Items[m_Next - 1]; }
    JsonToken Token() const { return m_Next == 0 || m_Next > m_Items.size() ? JsonToken::None : Current().token; }
    // The text form of the current token's value ("" when it has none), and
    // the name of its type ("System.String", "System.Int32", ...; "" when none).
    std::string ValueText() const;
    const char* ValueTypeName() const;
    // Skips the value that starts at the current token (its whole object or array).
    void SkipValue();

private:
    std::vector<Item> m_Items;
    size_t m_Next = 0;
};
} // namespace Brenvik::Plugins::ZOLT
