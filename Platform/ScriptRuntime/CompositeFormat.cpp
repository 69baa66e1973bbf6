/*
 * Turns script values into text and splices them into a format string. FormatComposite scans the
 * string once, copies literal characters, and passes each placeholder's argument and format to
 * ObjectToText, which picks a printer by the object's class. Floats go on to FloatToText, which
 * rounds from seven decimal digits rather than from the binary value, so fixed-point output shows
 * no digits beyond a float's usual precision.
 */
#include "Platform/ScriptRuntime/CompositeFormat.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace ScriptRuntime
{
namespace
{
// Seven significant decimal digits of |value| and the power of ten of the first.
struct Decimal
{
    std::string digits;  // exactly seven
    int exponent = 0;
};

// The fixed layout of %.6e makes the offsets work: 12.5 prints as "1.250000e+01", giving digits
// "1250000" from positions 0 and 2 to 7, and exponent 1 from position 9.
Decimal SevenDigits(float value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6e", std::fabs(static_cast<double>(value)));
    Decimal d;
    d.digits = std::string(1, buffer[0]) + std::string(buffer + 2, 6);
    d.exponent = std::atoi(buffer + 9);
    return d;
}

// Fixed-point text of the seven-digit value with the given decimals, ties away from zero.
std::string FixedText(float value, int decimals)
{
    Decimal d = SevenDigits(value);
    // Digits as a number scaled by 10^decimals: integer digits first.
    int integerDigits = d.exponent + 1;
    // 12.345 with two decimals has exponent 1, so keep is 4 and "1234" rounds to "1235", printed
    // as "12.35". Past seven digits zeros are added, as in 123456800 for 123456792 with no
    // decimals.
    int keep = integerDigits + decimals;  // digits kept from the seven
    std::string kept;
    if (keep > 0)
        kept = keep <= 7 ? d.digits.substr(0, keep) : d.digits + std::string(keep - 7, '0');
    // At keep 0 the first digit alone decides: 0.006 with two decimals keeps nothing, rounds up to
    // "1" and prints "0.01". A negative keep means the value is too small to round up.
    bool roundUp = keep >= 0 && keep < 7 && d.digits[keep] >= '5';
    if (roundUp)
    {
        // The carry runs left through nines and may add a digit: 9.996 with two decimals goes from
        // "999" to "1000", printed as "10.00".
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9')
            kept[i--] = '0';
        if (i >= 0)
            ++kept[i];
        else
            kept.insert(kept.begin(), '1');
    }
    // Leaves at least one digit before the point: "5" with two decimals becomes "005", then
    // "0.05".
    if (kept.size() < static_cast<std::size_t>(decimals + 1))
        kept.insert(0, decimals + 1 - kept.size(), '0');
    std::string text = kept.substr(0, kept.size() - decimals);
    if (decimals > 0)
        text += "." + kept.substr(kept.size() - decimals);
    // A negative value that rounds to zero loses its sign, so -0.001 with two decimals gives
    // "0.00".
    bool allZero = kept.find_first_not_of('0') == std::string::npos;
    if (std::signbit(value) && !allZero)
        text.insert(text.begin(), '-');
    return text;
}

std::string GeneralText(float value)
{
    // Catches negative zero as well, which %G would print as "-0".
    if (value == 0)
        return "0";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    return buffer;
}

[[noreturn]] void RaiseBadFormat() { Raise<System::ArgumentException>("Format string is invalid"); }
} // namespace

std::string FloatToText(float value, std::string_view format)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    if (!format.empty() && (format[0] == 'F' || format[0] == 'f'))
    {
        int decimals = format.size() > 1 ? std::atoi(std::string(format.substr(1)).c_str()) : 2;
        return FixedText(value, std::min(decimals, 99));
    }
    return GeneralText(value);
}

std::string ObjectToText(System::Object* value, std::string_view format)
{
    if (!value)
        return {};
    const Class* valueClass = value->GetClass();
    if (valueClass == ClassOf<System::String>())
        return static_cast<System::String*>(value)->ToUTF8();
    if (const float* f = Unbox<float>(value))
        return FloatToText(*f, format);
    if (const double* d = Unbox<double>(value))
    {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.15G", *d);
        return buffer;
    }
    if (const int32_t* i = Unbox<int32_t>(value))
        return std::to_string(*i);
    if (const uint8_t* b = Unbox<uint8_t>(value))
        return std::to_string(*b);
    if (const bool* b = Unbox<bool>(value))
        return *b ? "True" : "False";
    // Tried after the built-in printers, so the class's own text function is not consulted for the
    // types handled above. The format reaches just this function and FloatToText; the other
    // branches ignore it.
    if (valueClass && valueClass->valueText)
        return valueClass->valueText(value, format);
    return valueClass ? valueClass->FullName() : std::string();
}

std::string FormatComposite(std::string_view format, std::span<System::Object* const> arguments)
{
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i)
    {
        char c = format[i];
        if (c == '}')
        {
            if (i + 1 >= format.size() || format[i + 1] != '}')
                RaiseBadFormat();
            out += '}';
            ++i;
            continue;
        }
        if (c != '{')
        {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{')
        {
            out += '{';
            ++i;
            continue;
        }
        std::size_t close = format.find('}', i);
        if (close == std::string_view::npos)
            RaiseBadFormat();
        std::string_view item = format.substr(i + 1, close - i - 1);
        std::string_view itemFormat;
        // The first colon splits the item, so "{0:F2}" gives index "0" and format "F2", and later
        // colons stay in the format.
        if (std::size_t colon = item.find(':'); colon != std::string_view::npos)
        {
            itemFormat = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        // Digits alone are accepted, so "{0,5}" and "{ 0}" are rejected. The nine-digit limit
        // keeps std::stoul from overflowing and throwing a C++ exception of its own.
        if (item.empty() || item.find_first_not_of("0123456789") != std::string_view::npos || item.size() > 9)
            RaiseBadFormat();
        std::size_t index = std::stoul(std::string(item));
        if (index >= arguments.size())
            RaiseBadFormat();
        // Inserted text is not scanned again, so braces inside an argument come out unchanged.
        out += ObjectToText(arguments[index], itemFormat);
        i = close;
    }
    return out;
}

Ref<System::String> FormatComposite(std::string_view format, System::ArrayOf<Ref<System::Object>> arguments)
{
    // These pointers are borrowed; the array parameter keeps the objects alive until the text is
    // built.
    std::vector<System::Object*> raw;
    for (const Ref<System::Object>& argument : arguments)
        raw.push_back(argument.Get());
    return System::String::New(FormatComposite(format, std::span<System::Object* const>(raw)));
}
} // namespace ScriptRuntime
