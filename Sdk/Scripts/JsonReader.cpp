/*
 * Turns a whole JSON text into a list of typed tokens, then lets the caller step through it. The
 * constructor runs nlohmann's event parser with a TokenCollector that writes straight into
 * m_Items, so syntax errors surface there and not while reading. After that, Read advances m_Next
 * and the value methods look at the token just before it. An m_Next of 0 means before the first
 * token, and one more than the size means past the end.
 */
#include "Sdk/Scripts/JsonReader.h"

#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
// Collects the tokens nlohmann's event parser reports.
class TokenCollector : public nlohmann::json_sax<nlohmann::json>
{
public:
    explicit TokenCollector(std::vector<JsonReader::Item>& items) : m_Items(items) {}

    bool null() override { return Mark(JsonToken::Null); }
    bool boolean(bool value) override
    {
        Add(JsonToken::Boolean).boolean = value;
        return true;
    }
    bool number_integer(number_integer_t value) override { return Whole(value); }
    bool number_unsigned(number_unsigned_t value) override
    {
        // The parser reports whole numbers without a minus sign here; those above the Int64 limit
        // keep only Double precision.
        if (value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return Whole(static_cast<int64_t>(value));
        Add(JsonToken::Double).real = static_cast<double>(value);
        return true;
    }
    bool number_float(number_float_t value, const string_t&) override
    {
        Add(JsonToken::Double).real = value;
        return true;
    }
    bool string(string_t& value) override
    {
        Add(JsonToken::String).text = std::move(value);
        return true;
    }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Mark(JsonToken::ObjectStart); }
    bool key(string_t& value) override
    {
        Add(JsonToken::PropertyName).text = std::move(value);
        return true;
    }
    bool end_object() override { return Mark(JsonToken::ObjectEnd); }
    bool start_array(std::size_t) override { return Mark(JsonToken::ArrayStart); }
    bool end_array() override { return Mark(JsonToken::ArrayEnd); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override
    {
        // Returning false ends the parse; the message is kept for the exception the constructor
        // raises.
        m_Error = ex.what();
        return false;
    }

    const std::string& Error() const { return m_Error; }

private:
    bool Mark(JsonToken token)
    {
        Add(token);
        return true;
    }
    // The reference is good only until the next Add, since the vector may move its items when it
    // grows.
    JsonReader::Item& Add(JsonToken token)
    {
        JsonReader::Item& item = m_Items.emplace_back();
        item.token = token;
        return item;
    }
    bool Whole(int64_t value)
    {
        // 2147483647 is an Int and 2147483648 a Long; the number is stored in whole in both cases.
        const bool fits = value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
        Add(fits ? JsonToken::Int : JsonToken::Long).whole = value;
        return true;
    }

    std::vector<JsonReader::Item>& m_Items;
    std::string m_Error;
};

std::string RealText(double value)
{
    // to_chars writes the shortest text that reads back as the same value, whatever the locale:
    // 0.1 gives 0.1 and 1.0 gives 1. At most 24 characters are needed, so the buffer suffices.
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}
} // namespace

const char* JsonTokenName(JsonToken token)
{
    switch (token)
    {
    case JsonToken::None: return "None";
    case JsonToken::ObjectStart: return "ObjectStart";
    case JsonToken::PropertyName: return "PropertyName";
    case JsonToken::ObjectEnd: return "ObjectEnd";
    case JsonToken::ArrayStart: return "ArrayStart";
    case JsonToken::ArrayEnd: return "ArrayEnd";
    case JsonToken::Int: return "Int";
    case JsonToken::Long: return "Long";
    case JsonToken::Double: return "Double";
    case JsonToken::String: return "String";
    case JsonToken::Boolean: return "Boolean";
    case JsonToken::Null: return "Null";
    }
    return "None";
}

JsonReader::JsonReader(std::string_view utf8)
{
    // Tokens own their text, so utf8 need not outlive the constructor.
    TokenCollector collector(m_Items);
    const bool read = nlohmann::json::sax_parse(utf8.begin(), utf8.end(), &collector);
    if (!read)
        ScriptRuntime::Raise<System::FormatException>("Invalid JSON text: " + collector.Error());
}

bool JsonReader::Read()
{
    if (m_Next >= m_Items.size())
    {
        // Parks the position one past the end, so Token gives None and further calls keep
        // returning false.
        m_Next = m_Items.size() + 1;
        return false;
    }
    ++m_Next;
    return true;
}

std::string JsonReader::ValueText() const
{
    if (m_Next == 0 || m_Next > m_Items.size())
        return {};
    const Item& item = Current();
    switch (item.token)
    {
    case JsonToken::PropertyName:
    case JsonToken::String: return item.text;
    case JsonToken::Int:
    case JsonToken::Long: return std::to_string(item.whole);
    case JsonToken::Double: return RealText(item.real);
    case JsonToken::Boolean: return item.boolean ? "True" : "False";
    // Null and the structural tokens give empty text, just as an empty string does; ValueTypeName
    // tells the string apart.
    default: return {};
    }
}

const char* JsonReader::ValueTypeName() const
{
    switch (Token())
    {
    case JsonToken::PropertyName:
    case JsonToken::String: return "System.String";
    case JsonToken::Int: return "System.Int32";
    case JsonToken::Long: return "System.Int64";
    case JsonToken::Double: return "System.Double";
    case JsonToken::Boolean: return "System.Boolean";
    default: return "";
    }
}

// Stops on the last token of the value, not after it. For an object holding one array, depth goes
// 1, 2, 1, 0 and the loop ends on ObjectEnd; a single value ends at once without a Read. On a
// PropertyName it also stays put, so move to the value first.
void JsonReader::SkipValue()
{
    int depth = 0;
    do
    {
        const JsonToken token = Token();
        if (token == JsonToken::ObjectStart || token == JsonToken::ArrayStart)
            ++depth;
        else if (token == JsonToken::ObjectEnd || token == JsonToken::ArrayEnd)
            --depth;
    } while (depth > 0 && Read());
}
} // namespace Brenvik::Plugins::ZOLT
