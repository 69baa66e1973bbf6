// Rich-text tag scanning and the nesting check.
#include "Runtime/TextRendering/RichTextTags.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
// The flags are compared bit for bit: 0x8001 is the closing bit with bold.
struct Expected
{
    std::int32_t start, length, flags;
};

// An empty list means the whole text loses its tags, not just the offending one.
struct TagCase
{
    const char16_t* text;
    std::vector<Expected> tags;
};

TextTagList Parse(std::u16string_view text)
{
    TextTagList tags;
    ParseRichTextTags(text, tags);
    return tags;
}

const ColorRGBA32 kWhite{255, 255, 255, 255};
} // namespace

TEST(RichTextTags, RecordsAndNesting)
{
    // In the quad case the two 56s are unrelated: the first is the length of the markup, the
    // second the flags 32 + 8 + 16. Its closing record has the same start and length 0.
    const TagCase cases[] = {
        {u"<b>x</b>", {{0, 3, 1}, {4, 4, 0x8001}}},
        {u"<B>x</B>", {{0, 3, 1}, {4, 4, 0x8001}}},
        {u"a<i><b>x</b></i>", {{1, 3, 2}, {4, 3, 1}, {8, 4, 0x8001}, {12, 4, 0x8002}}},
        {u"<b><i>x</b></i>", {}},                     // crossed
        {u"<size=20>big", {}},                        // left open
        {u"x</b>", {}},                               // stray closing tag
        {u"<x=5>text", {}},                           // attribute name as a tag
        {u"< b>x", {}},                               // not a tag
        {u"a <", {}},                                 // "<" at the end
        {u"<bold>x</bold>", {}},                      // unknown names stay text
        {u"<color=red>r</color>", {{0, 11, 4}, {12, 8, 0x8004}}},
        {u"<size=14>s</size>", {{0, 9, 8}, {10, 7, 0x8008}}},
        {u"<material=2>m</material>", {{0, 12, 16}, {13, 11, 0x8010}}},
        {u"<quad material=1 size=20 x=0.5 y=0 width=0.5 height=0.5>", {{0, 56, 56}, {0, 0, 0x8038}}},
    };
    for (const TagCase& c : cases)
    {
        TextTagList tags = Parse(c.text);
        // Stops here on a mismatch because the loop below indexes c.tags by the size of the parsed
        // list. The text is narrowed to char only for the message.
        ASSERT_EQ(tags.size(), c.tags.size()) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
        for (std::size_t i = 0; i < tags.size(); ++i)
        {
            EXPECT_EQ(tags[i].start, c.tags[i].start);
            EXPECT_EQ(tags[i].length, c.tags[i].length);
            EXPECT_EQ(tags[i].flags, c.tags[i].flags);
        }
    }
}

TEST(RichTextTags, QuadAttributes)
{
    TextTagList tags = Parse(u"<quad material=1 size=20 x=0.5 y=0 width=0.5 height=0.5 bogus=7 x=junk>");
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].material, 1);
    EXPECT_EQ(tags[0].size, 20);
    EXPECT_EQ(tags[0].x, 0.5f); // a later x that does not scan keeps it
    EXPECT_EQ(tags[0].width, 0.5f);
    EXPECT_EQ(tags[0].height, 0.5f);
    // The space after the name is enough to make it a tag. No attribute follows, so the flags stay
    // at 32 and the fields keep their defaults.
    TextTagList defaults = Parse(u"<quad >");
    ASSERT_EQ(defaults.size(), 2u);
    EXPECT_EQ(defaults[0].flags, 32);
    EXPECT_EQ(defaults[0].width, 1.0f);
    EXPECT_EQ(defaults[0].color, kWhite);
}

TEST(RichTextTags, ColourValues)
{
    // Three-digit and four-digit forms are doubled, so "#F008" has alpha 0x88 = 136. "#12" and
    // "#1234567890" have none of the accepted lengths and turn white.
    const std::pair<const char*, ColorRGBA32> cases[] = {
        {"#f00", {255, 0, 0, 255}},      {"#ff000080", {255, 0, 0, 128}}, {"#F008", {255, 0, 0, 136}},
        {"#00ff00", {0, 255, 0, 255}},   {"RED", {255, 0, 0, 255}},       {"LightBlue", {173, 216, 230, 255}},
        {"nosuch", kWhite},              {"#12", kWhite},                 {"#1234567890", kWhite},
        {"", kWhite},                    {"#", kWhite},
    };
    for (const auto& [value, colour] : cases)
        EXPECT_EQ(ParseTagColor(value), colour) << value;
    TextTagList quoted = Parse(u"<color='blue'>x</color>");
    ASSERT_EQ(quoted.size(), 2u);
    EXPECT_EQ(quoted[0].color, (ColorRGBA32{0, 0, 255, 255}));
}

TEST(RichTextTags, ValuesTruncateCodeUnitsAndStopAtTheEnd)
{
    std::size_t position = 0;
    // Without a terminator the value runs to the end and position equals the text size.
    EXPECT_EQ(ReadTagValue(u"=ab", position, false), "ab");
    EXPECT_EQ(position, 3u);
    position = 0;
    // U+0141 keeps its low byte 0x41, which is "A". Position 3 is the space that stopped the
    // value.
    EXPECT_EQ(ReadTagValue(u"=\u0141x y>", position, true), "Ax");
    EXPECT_EQ(position, 3u);
    position = 0;
    EXPECT_EQ(ReadTagValue(u"x", position, false), "");
    // The size tag is recorded but never closed, so the nesting check empties the list.
    TextTagList unclosed = Parse(u"<size=12");
    EXPECT_TRUE(unclosed.empty());
}

TEST(RichTextTags, RandomTextNeverReadsPastTheEnd)
{
    // A fixed seed repeats the same texts on each run, so a failing round can be reproduced.
    std::mt19937 random(58);
    const char16_t alphabet[] = u"<>/=#' bicolrszemtaqudxyh0123456789.\u00e9";
    for (int round = 0; round < 3000; ++round)
    {
        std::u16string text(random() % 40, u' ');
        // The − 1 leaves out the terminating zero of the literal.
        for (char16_t& c : text)
            c = alphabet[random() % (std::size(alphabet) - 1)];
        TextTagList tags = Parse(text);
        // Either outcome is allowed, but a list that is not empty must pass the nesting check
        // again.
        EXPECT_TRUE(tags.empty() || CheckTagNesting(tags));
        for (const TextTag& tag : tags)
            EXPECT_LE(std::size_t(tag.start), text.size());
    }
}
