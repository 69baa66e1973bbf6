/*
 * Reads an Int32 or a Single from a script string. The text is converted to UTF-8, trimmed and
 * parsed by ParseInt32Text or ParseSingleText, which report a ParseOutcome and write their result
 * only on Ok. Parse turns a bad outcome into a script exception through RaiseOnFailure, while
 * TryParse turns it into false with a zero result.
 */
#include "Platform/ScriptRuntime/NumberParse.h"
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace System
{
namespace
{
enum class ParseOutcome
{
    Ok,
    BadFormat,
    Overflow,
};

bool IsParseSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimParseSpace(std::string_view text)
{
    while (!text.empty() && IsParseSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsParseSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

ParseOutcome ParseInt32Text(std::string_view text, int32_t& result)
{
    text = TrimParseSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches empty or all-space text and a lone sign.
    if (text.empty())
        return ParseOutcome::BadFormat;
    int64_t value = 0;
    bool overflow = false;
    for (char c : text)
    {
        if (!IsDigit(c))
            return ParseOutcome::BadFormat;
        // After an overflow the digits are no longer summed, so value cannot wrap, but the scan
        // goes on: 99999999999x is a bad format, not an overflow.
        if (!overflow)
        {
            value = value * 10 + (c - '0');
            // The bound lets 2147483648 through, one past the maximum, because with a minus sign
            // it is the valid minimum; without one the range test after the loop refuses it.
            overflow = value > int64_t(std::numeric_limits<int32_t>::max()) + 1;
        }
    }
    if (negative)
        value = -value;
    if (overflow || value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return ParseOutcome::Overflow;
    result = static_cast<int32_t>(value);
    return ParseOutcome::Ok;
}

// Checks the invariant float grammar and gives the text from_chars reads:
// the sign, digits without group separators, the fraction and exponent.
bool NormalizeFloatText(std::string_view text, std::string& plain)
{
    size_t i = 0;
    // from_chars accepts no leading plus, so that sign is dropped.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        plain += text[i++] == '-' ? "-" : "";
    bool digits = false;
    // Commas are skipped once a digit has been seen, with no check for groups of three: 1,234.5
    // gives 1234.5, and 1,,2 gives 12.
    while (i < text.size() && (IsDigit(text[i]) || (digits && text[i] == ',')))
    {
        if (text[i] != ',')
            plain += text[i];
        digits = true;
        ++i;
    }
    if (i < text.size() && text[i] == '.')
    {
        plain += text[i++];
        while (i < text.size() && IsDigit(text[i]))
        {
            plain += text[i++];
            digits = true;
        }
    }
    // Both 5. and .5 pass; a lone point does not.
    if (!digits)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        plain += text[i++];
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            plain += text[i++];
        // from_chars would read 1e as 1 and stop there, so the missing exponent digit is refused
        // here.
        if (i == text.size() || !IsDigit(text[i]))
            return false;
        while (i < text.size() && IsDigit(text[i]))
            plain += text[i++];
    }
    return i == text.size();
}

ParseOutcome ParseSingleText(std::string_view text, float& result)
{
    text = TrimParseSpace(text);
    // Just these spellings are taken; other words have no leading digit and fail in
    // NormalizeFloatText.
    if (text == "Infinity" || text == "+Infinity" || text == "-Infinity" || text == "NaN")
    {
        result = text == "NaN"            ? std::numeric_limits<float>::quiet_NaN()
                 : text.front() == '-' ? -std::numeric_limits<float>::infinity()
                                       : std::numeric_limits<float>::infinity();
        return ParseOutcome::Ok;
    }
    std::string plain;
    if (!NormalizeFloatText(text, plain))
        return ParseOutcome::BadFormat;
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    (void)end;
    // from_chars reports the same error for results too large and too small and leaves value
    // unchanged, so the text decides: 1e400 overflows, while 1e-400 becomes 0.
    if (error == std::errc::result_out_of_range)
    {
        // Tiny values round to zero; huge ones overflow.
        const bool tiny = plain.find("e-") != std::string::npos || plain.find("E-") != std::string::npos;
        if (!tiny)
            return ParseOutcome::Overflow;
        value = 0;
    }
    else if (error != std::errc())
        return ParseOutcome::BadFormat;
    // 1e39 fits a double but not a float. The test comes before the cast because narrowing an
    // out-of-range value is undefined.
    if (std::fabs(value) > double(std::numeric_limits<float>::max()))
        return ParseOutcome::Overflow;
    result = static_cast<float>(value);
    return ParseOutcome::Ok;
}

void RaiseOnFailure(ParseOutcome outcome, const char* typeName)
{
    if (outcome == ParseOutcome::BadFormat)
        ScriptRuntime::Raise<FormatException>("Input string was not in a correct format.");
    if (outcome == ParseOutcome::Overflow)
        ScriptRuntime::Raise<OverflowException>(std::string("Value was either too large or too small for ") + typeName + ".");
}

std::string CheckedNumberText(const String* s)
{
    if (!s)
        ScriptRuntime::Raise<ArgumentNullException>("Value cannot be null.\nParameter name: s");
    return s->ToUTF8();
}
} // namespace

int32_t Int32::Parse(const String* s)
{
    int32_t value = 0;
    // The string CheckedNumberText returns lives until the end of this statement, so the view into
    // it stays valid during the parse.
    RaiseOnFailure(ParseInt32Text(CheckedNumberText(s), value), "an Int32");
    return value;
}

bool Int32::TryParse(const String* s, int32_t& result)
{
    // Cleared first, so a failure, a null string included, leaves 0.
    result = 0;
    int32_t value = 0;
    if (!s || ParseInt32Text(s->ToUTF8(), value) != ParseOutcome::Ok)
        return false;
    result = value;
    return true;
}

float Single::Parse(const String* s)
{
    float value = 0;
    RaiseOnFailure(ParseSingleText(CheckedNumberText(s), value), "a Single");
    return value;
}

bool Single::TryParse(const String* s, float& result)
{
    result = 0;
    float value = 0;
    // The null test has to come first, since ToUTF8 is called through s.
    if (!s || ParseSingleText(s->ToUTF8(), value) != ParseOutcome::Ok)
        return false;
    result = value;
    return true;
}
} // namespace System
