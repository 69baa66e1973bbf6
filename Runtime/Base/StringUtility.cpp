#include "Runtime/Base/StringUtility.h"

#include <cstdio>
#include <cstdlib>

namespace
{
char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

template <typename Fold>
int CompareBytes(std::string_view a, std::string_view b, Fold fold)
{
    size_t length = a.size() > b.size() ? a.size() : b.size();
    for (size_t i = 0; i < length; ++i)
    {
        signed char ca = static_cast<signed char>(fold(i < a.size() ? a[i] : '\0'));
        signed char cb = static_cast<signed char>(fold(i < b.size() ? b[i] : '\0'));
        if (ca != cb)
            return ca - cb;
        if (ca == 0)
            return 0;
    }
    return 0;
}

} // namespace

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool BeginsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

int StrICmp(std::string_view a, std::string_view b) { return CompareBytes(a, b, FoldCase); }
int StrCmp(std::string_view a, std::string_view b) { return CompareBytes(a, b, [](char c) { return c; }); }

long StringToInt(std::string_view text) { return std::atol(std::string(text).c_str()); }

std::string IntToString(int value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%i", value);
    return buffer;
}

float SimpleStringToFloat(const char* text, int* length)
{
    const char* p = text ? text : "";
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    double value = 0.0;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = value * 10.0 + (*p - '0');
    if (*p == '.')
    {
        double weight = 1.0;
        for (++p; *p >= '0' && *p <= '9'; ++p)
        {
            weight *= 0.1;
            value += (*p - '0') * weight;
        }
    }
    if (length)
        *length = static_cast<int>(p - (text ? text : p));
    return static_cast<float>(negative ? -value : value);
}

std::string ConcatStrings(const char* a, const char* b) { return std::string(a ? a : "") + (b ? b : ""); }
std::string ConcatStrings(const std::string& a, const char* b) { return a + (b ? b : ""); }

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

bool HexStringToBytes(std::string_view hex, size_t byteCount, void* bytes)
{
    bool valid = true;
    auto* out = static_cast<unsigned char*>(bytes);
    for (size_t i = 0; i < byteCount; ++i)
    {
        int high = 2 * i < hex.size() ? HexDigitValue(hex[2 * i]) : -1;
        int low = 2 * i + 1 < hex.size() ? HexDigitValue(hex[2 * i + 1]) : -1;
        valid = valid && high >= 0 && low >= 0;
        out[i] = static_cast<unsigned char>(((high < 0 ? 0 : high) << 4) | (low < 0 ? 0 : low));
    }
    return valid;
}

std::string BytesToHexString(const void* bytes, size_t count)
{
    static const char kDigits[] = "0123456789abcdef";
    const auto* in = static_cast<const unsigned char*>(bytes);
    std::string text(2 * count, '0');
    for (size_t i = 0; i < count; ++i)
    {
        text[2 * i] = kDigits[in[i] >> 4];
        text[2 * i + 1] = kDigits[in[i] & 0xF];
    }
    return text;
}

std::string ToUpperAscii(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return upper;
}

std::string ToLowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lower;
}
