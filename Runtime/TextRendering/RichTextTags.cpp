/*
 * Scans UTF-16 rich text and builds a flat list of opening and closing records that index into the
 * unchanged text. ParseRichTextTags walks the text; MatchTagName recognises a name and moves the
 * position just behind it, and ReadTagValue or ParseQuadAttributes goes on from there towards the
 * closing ">". That shared position is what ties the steps together, so they have to run in this
 * order. An unknown colour name turns white and a number that does not scan becomes zero or keeps
 * its default, so a bad value alone rejects nothing. CheckTagNesting then judges the whole list,
 * and one wrong pair empties it.
 */
#include "Runtime/TextRendering/RichTextTags.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// Tag names 0-5, then the attribute names 6-9.
const char* const kNames[] = {"b", "i", "color", "size", "material", "quad", "x", "y", "width", "height"};
// Parallel to the first six entries of kNames. Attribute names have no flag here, so an index must
// be tested against kAttributeX before it is looked up.
const std::int32_t kTagFlags[] = {TextTag::kBold, TextTag::kItalic, TextTag::kColor, TextTag::kSize,
                                  TextTag::kMaterial, TextTag::kQuad};
// Indices into kNames. The attributes y and width are reached as kAttributeX + 1 and + 2, so the
// four attribute names must stay in a row.
enum
{
    kTagColor = 2,
    kTagSize = 3,
    kTagMaterial = 4,
    kTagQuad = 5,
    kAttributeX = 6,
    kAttributeHeight = 9
};

struct NamedColor
{
    const char* name;
    std::uint8_t r, g, b;
};
// Names must be in lower case, since EqualsIgnoringCase folds only the value taken from the text.
const NamedColor kColors[] = {
    {"red", 255, 0, 0},         {"cyan", 0, 255, 255},    {"blue", 0, 0, 255},       {"darkblue", 0, 0, 160},
    {"lightblue", 173, 216, 230}, {"purple", 128, 0, 128}, {"yellow", 255, 255, 0},  {"lime", 0, 255, 0},
    {"fuchsia", 255, 0, 255},   {"white", 255, 255, 255}, {"silver", 192, 192, 192}, {"grey", 128, 128, 128},
    {"black", 0, 0, 0},         {"orange", 255, 165, 0},  {"brown", 165, 42, 42},    {"maroon", 128, 0, 0},
    {"green", 0, 128, 0},       {"olive", 128, 128, 0},   {"navy", 0, 0, 128},       {"teal", 0, 128, 128},
    {"aqua", 0, 255, 255},      {"magenta", 255, 0, 255},
};

char16_t Lower(char16_t c) { return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c; }

// The text at the position continues with the name (A-Z folded).
bool ContinuesWith(std::u16string_view text, std::size_t position, const char* name)
{
    for (; *name != 0; ++name, ++position)
        if (position >= text.size() || Lower(text[position]) != char16_t(*name))
            return false;
    return true;
}

bool EqualsIgnoringCase(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i] != 0; ++i)
    {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] + 32) : a[i];
        if (x != b[i])
            return false;
    }
    return i == a.size() && b[i] == 0;
}

// 55 is 'A' − 10 and 87 is 'a' − 10, so 'F' gives 70 − 55 = 15 and 'f' gives 102 − 87 = 15.
int HexDigit(unsigned char c) { return c <= '9' ? c - 48 : c <= 'Z' ? c - 55 : c - 87; }

std::uint8_t HexByte(const std::string& value, std::size_t at)
{
    // "80" gives 8 × 16 | 0 = 128. The character at + 1 is read untested, so the caller checks the
    // length first.
    return std::uint8_t((HexDigit(value[at]) * 16) | HexDigit(value[at + 1]));
}

// A value that does not scan leaves the field as it was.
void ReadFloat(const std::string& value, float& field) { std::sscanf(value.c_str(), "%f", &field); }
} // namespace

// Returns an index into kNames with position on the character after the name. Without a match
// position is unchanged, though closing may have been written.
int MatchTagName(std::u16string_view text, std::size_t& position, bool& closing)
{
    if (position + 1 >= text.size() || text[position] != u'<')
        return -1;
    std::size_t at = position + 1;
    closing = text[at] == u'/';
    if (closing)
        ++at;
    for (int index = 0; index < int(std::size(kNames)); ++index)
    {
        const std::size_t length = std::char_traits<char>::length(kNames[index]);
        if (!ContinuesWith(text, at, kNames[index]) || at + length >= text.size())
            continue;
        char16_t next = text[at + length];
        // The next character settles the match: "bold" starts with b, but the o behind it rejects
        // the tag.
        if ((next == u'=' && !closing) || (next == u' ' && index == kTagQuad) || next == u'>')
        {
            position = at + length;
            return index;
        }
    }
    return -1;
}

int MatchAttributeName(std::u16string_view text, std::size_t& position)
{
    for (int index = 0; index < int(std::size(kNames)); ++index)
    {
        const std::size_t length = std::char_traits<char>::length(kNames[index]);
        if (ContinuesWith(text, position, kNames[index]) && position + length < text.size() &&
            text[position + length] == u'=')
        {
            position += length;
            return index;
        }
    }
    return -1;
}

// Expects position on "=" and leaves it on the character that ended the value, or at the end of
// the text. Without "=" the value is empty and position stays.
std::string ReadTagValue(std::u16string_view text, std::size_t& position, bool stopAtSpace)
{
    std::string value;
    if (position >= text.size() || text[position] != u'=')
        return value;
    for (++position; position < text.size(); ++position)
    {
        char16_t c = text[position];
        if (c == u'>' || (stopAtSpace && c == u' '))
            break;
        value.push_back(char(c & 0xFF));
    }
    // At least three characters, so a bare pair of quotes is kept as it is.
    if (value.size() >= 3 && value.front() == value.back() && (value.front() == '\'' || value.front() == '"'))
        value = value.substr(1, value.size() - 2);
    return value;
}

ColorRGBA32 ParseTagColor(std::string value)
{
    if (!value.empty() && value[0] == '#')
    {
        // The short form doubles each digit: "#F008" becomes "#FF000088", red with alpha 136.
        if (value.size() == 4 || value.size() == 5)
        {
            std::string wide = "#";
            for (std::size_t i = 1; i < value.size(); ++i)
                wide.append(2, value[i]);
            value = wide;
        }
        if (value.size() == 7 || value.size() == 9)
            return {HexByte(value, 1), HexByte(value, 3), HexByte(value, 5),
                    value.size() == 9 ? HexByte(value, 7) : std::uint8_t(255)};
        return {255, 255, 255, 255};
    }
    for (const NamedColor& color : kColors)
        if (EqualsIgnoringCase(value, color.name))
            return {color.r, color.g, color.b, 255};
    return {255, 255, 255, 255};
}

void ParseQuadAttributes(std::u16string_view text, std::size_t& position, TextTag& tag)
{
    // Each pass moves on, by one character or past a "=", so the loop ends. A name also counts
    // inside a longer word: "max=3" sets x.
    while (position < text.size() && text[position] != u'>')
    {
        int index = MatchAttributeName(text, position);
        if (index < 0)
        {
            ++position;
            continue;
        }
        std::string value = ReadTagValue(text, position, true);
        switch (index)
        {
        case kTagColor:
            tag.flags |= TextTag::kColor;
            tag.color = ParseTagColor(value);
            break;
        case kTagSize:
            tag.flags |= TextTag::kSize;
            tag.size = std::int32_t(std::atol(value.c_str()));
            break;
        case kTagMaterial:
            tag.flags |= TextTag::kMaterial;
            tag.material = std::int32_t(std::atol(value.c_str()));
            break;
        case kAttributeX:
            ReadFloat(value, tag.x);
            break;
        case kAttributeX + 1:
            ReadFloat(value, tag.y);
            break;
        case kAttributeX + 2:
            ReadFloat(value, tag.width);
            break;
        case kAttributeHeight:
            ReadFloat(value, tag.height);
            break;
        default:
            break;
        }
    }
}

bool CheckTagNesting(const TextTagList& tags)
{
    std::vector<std::int32_t> open;
    for (const TextTag& tag : tags)
    {
        if ((tag.flags & TextTag::kClosing) == 0)
        {
            open.push_back(tag.flags);
            continue;
        }
        // Compares whole flag sets. For b, i, closing b the stack holds 1, 2 and the closing 1
        // does not equal 2.
        if (open.empty() || open.back() != (tag.flags & ~TextTag::kClosing))
            return false;
        open.pop_back();
    }
    return open.empty();
}

void ParseRichTextTags(std::u16string_view text, TextTagList& tags)
{
    tags.clear();
    for (std::size_t p = 0; p < text.size();)
    {
        std::size_t position = p;
        bool closing = false;
        int index = MatchTagName(text, position, closing);
        if (index < 0)
        {
            ++p;
            continue;
        }
        TextTag tag;
        tag.start = std::int32_t(p);
        tag.flags = index < kAttributeX ? kTagFlags[index] : 0;
        // An attribute name used as a tag gets the closing bit alone. No opening record has flags
        // 0, so the nesting check then rejects the text.
        if (closing || index >= kAttributeX)
            tag.flags |= TextTag::kClosing;
        else if (index == kTagColor)
            tag.color = ParseTagColor(ReadTagValue(text, position, false));
        else if (index == kTagSize)
            tag.size = std::int32_t(std::atol(ReadTagValue(text, position, false).c_str()));
        else if (index == kTagMaterial)
            tag.material = std::int32_t(std::atol(ReadTagValue(text, position, false).c_str()));
        else if (index == kTagQuad)
            ParseQuadAttributes(text, position, tag);
        tag.length = std::int32_t(position - p + 1);
        tags.push_back(tag);
        if (index == kTagQuad && !closing)
        {
            // Copied after the attributes are read, so both records carry the same flags: a quad
            // with size and material opens with 32 + 8 + 16 = 56 and closes with 0x8038.
            TextTag end = tag;
            end.length = 0;
            end.flags |= TextTag::kClosing;
            tags.push_back(end);
        }
        p = position + 1;
    }
    if (!CheckTagNesting(tags))
        tags.clear();
}
