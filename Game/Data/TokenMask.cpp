/*
 * Covers tokens in a text with a fixed mask. MaskTokens first replaces the secrets its caller
 * knows, wherever they stand, and then runs three passes that find tokens by their surroundings: a
 * query key, an authentication path or a JSON member name. The passes edit one string in place,
 * one after the other, and each goes on behind the mask it has just put in, so it does not scan
 * its own output.
 */
#include "Game/Data/TokenMask.h"

#include <algorithm>
#include <cctype>

namespace
{
bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

bool ContainsTokenWord(std::string_view name)
{
    // Adding 5 to i, rather than taking 5 from the size, keeps the unsigned arithmetic right for
    // names shorter than five characters.
    for (size_t i = 0; i + 5 <= name.size(); ++i)
        if (EqualsNoCase(name.substr(i, 5), "token"))
            return true;
    return false;
}

// Replaces text[from, to) by the mask; answers the index after the mask.
size_t PutMask(std::string& text, size_t from, size_t to)
{
    text.replace(from, to - from, kTokenMask);
    return from + kTokenMask.size();
}

size_t EndOfAddressPart(const std::string& text, size_t from)
{
    const size_t end = text.find_first_of("&#?\" \t\r\n\\", from);
    return end == std::string::npos ? text.size() : end;
}

// "token=" and "fbtoken=" after '?', '&' or at the start.
void MaskQueryTokens(std::string& text)
{
    for (size_t at = 0; (at = text.find('=', at)) != std::string::npos; ++at)
    {
        size_t keyStart = at;
        // Only letters and digits belong to the key, so "access_token=" gives "token" and is
        // masked, while "mytoken=" gives "mytoken" and is not.
        while (keyStart > 0 && std::isalnum(static_cast<unsigned char>(text[keyStart - 1])))
            --keyStart;
        const std::string_view key(text.data() + keyStart, at - keyStart);
        if (!EqualsNoCase(key, "token") && !EqualsNoCase(key, "fbtoken"))
            continue;
        const size_t end = EndOfAddressPart(text, at + 1);
        // The index is left on the mask's last character because the loop adds one: in
        // "?token=abc&x=1" the search goes on at "&x=1".
        if (end > at + 1)
            at = PutMask(text, at + 1, end) - 1;
    }
}

void MaskAuthenticationPaths(std::string& text)
{
    for (std::string_view path : {std::string_view("fbauthenticate/"), std::string_view("gpauthenticate/")})
        for (size_t at = 0; (at = text.find(path, at)) != std::string::npos;)
        {
            const size_t start = at + path.size();
            const size_t end = EndOfAddressPart(text, start);
            // A slash does not end the part, so in "fbauthenticate/ab/cd?x" all of "ab/cd" is
            // covered.
            at = end > start ? PutMask(text, start, end) : start;
        }
}

// The end of the JSON string that opens at quote (the index after its closing quote).
size_t EndOfJsonString(const std::string& text, size_t quote)
{
    for (size_t i = quote + 1; i < text.size(); ++i)
    {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return text.size();
}

void MaskJsonTokenMembers(std::string& text)
{
    for (size_t at = 0; (at = text.find('"', at)) != std::string::npos;)
    {
        const size_t nameEnd = EndOfJsonString(text, at);
        size_t colon = text.find_first_not_of(" \t\r\n", nameEnd);
        // A string is a member name only when a colon follows it. Other strings are stepped over
        // whole, so a value that reads "token" is not taken for a name.
        const bool isName = colon != std::string::npos && text[colon] == ':' && nameEnd - at >= 2;
        if (!isName || !ContainsTokenWord(std::string_view(text).substr(at + 1, nameEnd - at - 2)))
        {
            at = nameEnd;
            continue;
        }
        const size_t value = text.find_first_not_of(" \t\r\n", colon + 1);
        if (value == std::string::npos)
            return;
        // The quotes stay and the text between them is replaced; the last + 1 steps over the
        // closing quote, which would otherwise be read as an opening one. A null stays visible,
        // while a number, true or false is covered.
        if (text[value] == '"')
            at = PutMask(text, value + 1, std::max(value + 1, EndOfJsonString(text, value) - 1)) + 1;
        else if (text.compare(value, 4, "null") == 0)
            at = value + 4;
        else
        {
            size_t end = text.find_first_of(",}] \t\r\n", value);
            at = PutMask(text, value, end == std::string::npos ? text.size() : end);
        }
    }
}

void MaskKnownSecret(std::string& text, std::string_view secret)
{
    // An empty secret would match at every position, and the loop would keep adding masks without
    // end.
    if (secret.empty() || secret == kTokenMask)
        return;
    for (size_t at = 0; (at = text.find(secret, at)) != std::string::npos;)
        at = PutMask(text, at, at + secret.size());
}
} // namespace

std::string MaskTokens(std::string text, std::initializer_list<std::string_view> knownSecrets)
{
    // Known secrets go first, while they are still whole. In "token=ab&cd" the query pass stops at
    // the "&"; run earlier, it would leave "&cd" behind, and the secret "ab&cd" would no longer be
    // found.
    for (std::string_view secret : knownSecrets)
        MaskKnownSecret(text, secret);
    MaskQueryTokens(text);
    MaskAuthenticationPaths(text);
    MaskJsonTokenMembers(text);
    return text;
}
