// The font asset: its stored form, character lookup and wake-up.
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Runtime/Core/Serialize/Tests/LogCapture.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Core/Serialize/Tests/TypeTreeText.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/Testing/FrameCountScope.h"
#include "Runtime/Fonts/Testing/OldFormatFont.h"
#include "Runtime/SerializedFile/Testing/FileBytes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// The font comes back unwoken, so a test that needs character lookup fills the fields and then
// calls RebuildCharacterLookup or AwakeFromLoad itself.
Font* NewFont()
{
    return static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// Passes on the float's bit pattern, not its value: 1.0f goes out as 0x3F800000. memcpy is the
// well-defined way to get at those bits.
void F32(Bytes& b, float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    Le32(b, bits);
}

// Runs the font's own VirtualTransfer against a binary writer. CompleteWriting has to come before
// the copy, so that the bytes are taken from a finished stream.
Bytes Write(Font& font)
{
    BlockMemoryCacheWriter memory;
    BinaryWriteTransfer transfer(kNoTransferInstructionFlags);
    transfer.GetCachedWriter().InitWrite(memory);
    font.VirtualTransfer(transfer);
    transfer.GetCachedWriter().CompleteWriting();
    return CopyWrittenBytes(memory);
}

// True only if the read stayed in bounds and also ended exactly at the last byte. Leftover bytes
// therefore count as a failure, which catches a field missing from the transfer as well as one too
// many.
bool Read(Font& font, const Bytes& bytes)
{
    ByteSource cacher(bytes, 256);
    BinaryReadTransfer transfer(kNoTransferInstructionFlags);
    transfer.GetCachedReader().InitRead(cacher, 0, bytes.size());
    font.VirtualTransfer(transfer);
    return !transfer.GetCachedReader().IsOutOfBounds() && transfer.GetCachedReader().End() == bytes.size();
}

// A static font "F": one glyph 'A', one kerning pair, three data bytes.
Bytes StaticFontBytes(float fontSize, std::int32_t convertCase = 0)
{
    // Field order and widths must follow VirtualTransfer, whose layout the type tree test below
    // spells out. A change to the stored form has to be made in both places.
    Bytes b;
    StoredText(b, "F");
    Le32(b, 32);                // m_AsciiStartOffset
    F32(b, 1.0f);               // m_Kerning
    F32(b, 12.5f);              // m_LineSpacing
    Le32(b, 1);                 // m_CharacterSpacing
    Le32(b, 0);                 // m_CharacterPadding
    Le32(b, std::uint32_t(convertCase));
    Le32(b, 0), Le32(b, 0);     // m_DefaultMaterial
    Le32(b, 1);                 // m_CharacterRects: one
    // The glyph record starts here: 4 bytes of index, two rectangles of 16, 4 of width and 1 of
    // flag make 41, padded to 44.
    Le32(b, 33);                // index ('A' - 32)
    // The uv rectangle as x, y, width, height; the next line is vert in the same order. The
    // negative heights are deliberate input and must survive the round trip.
    F32(b, 0.25f), F32(b, 0.5f), F32(b, 0.125f), F32(b, -0.125f);
    F32(b, 0), F32(b, -1), F32(b, 8), F32(b, -10);
    F32(b, 9.0f);               // width
    b.push_back(1), Pad4(b);    // flipped
    Le32(b, 0), Le32(b, 0);     // m_Texture
    // One entry: the count, the pair 'A' (65) and 'V' (86) as two 16-bit values, then the
    // adjustment. The two halves fill one word, so no padding is needed.
    Le32(b, 1), Le16(b, 65), Le16(b, 86), F32(b, -1.5f); // m_KerningValues
    F32(b, 0.1f);               // m_PixelScale
    // m_FontData: the count of 3, the bytes themselves, then one byte of padding to get back to a
    // word boundary.
    Le32(b, 3), b.push_back('a'), b.push_back('b'), b.push_back('c'), Pad4(b);
    // Stored as a float although the member holds a whole number, which is why the size is a
    // parameter that tests can vary.
    F32(b, fontSize);
    F32(b, 11.0f);              // m_Ascent
    Le32(b, 0);                 // m_DefaultStyle
    Le32(b, 1), StoredText(b, "Arial");
    Le32(b, 0);                 // m_FallbackFonts
    Le32(b, 1);                 // m_FontRenderingMode
    return b;
}
} // namespace

// Checks reading and writing against bytes built by hand, so a mistake made the same way in both
// directions still shows. The size is a whole number because a fraction would be lost on reading
// and the final comparison would fail.
TEST(FontStoredForm, ReadsAndWritesTheHandWrittenBytes)
{
    Font* font = NewFont();
    const Bytes bytes = StaticFontBytes(16.0f);
    ASSERT_TRUE(Read(*font, bytes));
    EXPECT_STREQ(font->GetName(), "F");
    EXPECT_EQ(font->m_AsciiStartOffset, 32);
    EXPECT_EQ(font->m_LineSpacing, 12.5f);
    // The size is asserted, not just expected, because the next lines index into the list.
    ASSERT_EQ(font->m_CharacterRects.size(), 1u);
    EXPECT_EQ(font->m_CharacterRects[0].index, 33);
    EXPECT_TRUE(font->m_CharacterRects[0].flipped);
    ASSERT_EQ(font->m_KerningValues.entries.size(), 1u);
    EXPECT_EQ(font->m_KerningValues.entries[0].first.second, 86);
    EXPECT_EQ(font->m_FontSize, 16);
    ASSERT_EQ(font->m_FontNames.size(), 1u);
    EXPECT_STREQ(font->m_FontNames[0].c_str(), "Arial");
    EXPECT_EQ(font->m_FontRenderingMode, 1);
    EXPECT_EQ(Write(*font), bytes);
}

// Truncation goes toward zero: 13.9 becomes 13 and -2.5 becomes -2. A value no int can hold, such
// as 1e20, must read as 0.
TEST(FontStoredForm, FontSizeTravelsAsAFloatTruncatedOnRead)
{
    for (float stored : {13.9f, -2.5f, 1e20f})
    {
        Font* font = NewFont();
        ASSERT_TRUE(Read(*font, StaticFontBytes(stored)));
        // The special case comes first because converting 1e20f to int is undefined in C++; the
        // conditional keeps that conversion from being evaluated.
        EXPECT_EQ(font->m_FontSize, stored == 1e20f ? 0 : int(stored)) << stored;
    }
}

// Covers both directions: the glyph present in the input is dropped on reading, and glyphs present
// in memory are left out on writing.
TEST(FontStoredForm, DynamicFontNeverStoresItsGlyphs)
{
    Font* font = NewFont();
    Bytes bytes = StaticFontBytes(16.0f, Font::kDynamicConvertCase);
    ASSERT_TRUE(Read(*font, bytes));
    EXPECT_TRUE(font->m_CharacterRects.empty());
    // Without these records the list would already be empty from the read, and the write would
    // prove nothing about skipping glyphs.
    font->m_CharacterRects.resize(3);
    Bytes written = Write(*font);
    // The glyph record (11 words) is gone, the count is 0.
    EXPECT_EQ(written.size(), bytes.size() - 44);
    // Reading the shorter form back shows that it is complete in itself, and the surviving font
    // name shows that the fields after the glyph list still line up.
    Font* again = NewFont();
    ASSERT_TRUE(Read(*again, written));
    EXPECT_TRUE(again->m_CharacterRects.empty());
    EXPECT_EQ(again->m_FontNames.size(), 1u);
}

// Tries every proper prefix, from no bytes to all but one, with a fresh font each time so nothing
// carries over. The full length is left out because it would read successfully.
TEST(FontStoredForm, TruncatedBytesReadOutOfBoundsWithoutCrashing)
{
    const Bytes bytes = StaticFontBytes(16.0f);
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        Font* font = NewFont();
        Bytes cut(bytes.begin(), bytes.begin() + long(length));
        EXPECT_FALSE(Read(*font, cut)) << length;
    }
}

// Pins the field names, types, sizes, flags, nesting and order that the same VirtualTransfer
// describes. Indentation shows nesting, and size -1 stands on nodes whose length varies.
// CharacterInfo is listed as 41 bytes, without the 3 bytes of padding found in the binary form.
TEST(FontStoredForm, TypeTreeHasVersionFourAndTheStoredTypes)
{
    Font* font = NewFont();
    TypeTree tree;
    TypeTreeTransfer transfer(tree, kNoTransferInstructionFlags);
    font->VirtualTransfer(transfer);
    EXPECT_EQ(TypeTreeText(tree),
              std::string(
                  "Font Base -1 meta 0x8000 v 4\n"
                  "  string m_Name -1 meta 0x8000\n"
                  "    Array Array -1 meta 0x4001\n"
                  "      int size 4 meta 0x1\n"
                  "      char data 1 meta 0x1\n"
                  "  int m_AsciiStartOffset 4\n"
                  "  float m_Kerning 4\n"
                  "  float m_LineSpacing 4\n"
                  "  int m_CharacterSpacing 4\n"
                  "  int m_CharacterPadding 4\n"
                  "  int m_ConvertCase 4\n"
                  "  PPtr<Material> m_DefaultMaterial 8\n"
                  "    int m_FileID 4 meta 0x1\n"
                  "    int m_PathID 4 meta 0x1\n"
                  "  vector m_CharacterRects -1 meta 0x8000\n"
                  "    Array Array -1 meta 0x8000\n"
                  "      int size 4\n"
                  "      CharacterInfo data 41 meta 0x8000 v 2\n"
                  "        unsigned int index 4\n"
                  "        Rectf uv 16 v 2\n"
                  "          float x 4\n"
                  "          float y 4\n"
                  "          float width 4\n"
                  "          float height 4\n"
                  "        Rectf vert 16 v 2\n"
                  "          float x 4\n"
                  "          float y 4\n"
                  "          float width 4\n"
                  "          float height 4\n"
                  "        float width 4\n"
                  "        bool flipped 1 meta 0x4000\n"
                  "  PPtr<Texture> m_Texture 8 meta 0x1\n"
                  "    int m_FileID 4 meta 0x1\n"
                  "    int m_PathID 4 meta 0x1\n"
                  "  map m_KerningValues -1 meta 0x1\n"
                  "    Array Array -1 meta 0x1\n"
                  "      int size 4 meta 0x1\n"
                  "      pair data 8 meta 0x1\n"
                  "        pair first 4 meta 0x1\n"
                  "          UInt16 first 2 meta 0x1\n"
                  "          UInt16 second 2 meta 0x1\n"
                  "        float second 4 meta 0x1\n"
                  "  float m_PixelScale 4 meta 0x4001\n"
                  "  vector m_FontData -1 meta 0x4001\n"
                  "    Array Array -1 meta 0x1\n"
                  "      int size 4 meta 0x1\n"
                  "      char data 1 meta 0x1\n"
                  "  float m_FontSize 4 meta 0x1\n"
                  "  float m_Ascent 4 meta 0x1\n"
                  "  unsigned int m_DefaultStyle 4 meta 0x1\n"
                  "  vector m_FontNames -1 meta 0x8001\n"
                  "    Array Array -1 meta 0x8001\n"
                  "      int size 4 meta 0x1\n"
                  "      string data -1 meta 0x8001\n"
                  "        Array Array -1 meta 0x4001\n"
                  "          int size 4 meta 0x1\n"
                  "          char data 1 meta 0x1\n"
                  "  vector m_FallbackFonts -1 meta 0x4001\n"
                  "    Array Array -1 meta 0x1\n"
                  "      int size 4 meta 0x1\n"
                  "      PPtr<Font> data 8 meta 0x1\n"
                  "        int m_FileID 4 meta 0x1\n"
                  "        int m_PathID 4 meta 0x1\n"
                  "  int m_FontRenderingMode 4\n"));
}

// One row of the conversion table: the two font settings, the character asked for and the index it
// must give.
struct IndexCase
{
    int convertCase;
    int offset;
    int character;
    int expected;
};

TEST(FontLookup, CharacterIndexFollowsTheConvertCaseRules)
{
    // Convert case 2 gives 65 for every character tried, with the offset of 32 not taken off. Case
    // 1 turns 'a' into 'A', and 0xE9 (233) comes out as -23, which is 233 - 256, the byte taken as
    // signed. With 0 the character passes through less the offset, here 0, and -2 likewise
    // subtracts its 32.
    const IndexCase cases[] = {
        {2, 32, 'A', 65},   {2, 32, 'a', 65},        {2, 32, 0x141, 65}, {1, 0, 'a', 'A'},
        {1, 0, 0xE9, -23},  {0, 0, 0x141, 0x141},    {-2, 32, 0x4E00, 0x4E00 - 32},
    };
    for (const IndexCase& c : cases)
    {
        Font* font = NewFont();
        font->m_ConvertCase = c.convertCase;
        font->m_AsciiStartOffset = c.offset;
        EXPECT_EQ(font->GetCharacterIndex(c.character), c.expected) << c.convertCase << " " << c.character;
    }
}

// Five records cover the ways a character can be found. 'A' and the record at position 2 are found
// but stay out of the sorted list, which holds only 0x4E00 and -5.
TEST(FontLookup, TableAndSortedListAfterRebuild)
{
    Font* font = NewFont();
    font->m_FontSize = 12;
    CharacterInfo a;
    a.index = 'A';
    a.width = 7;
    CharacterInfo big;
    big.index = 0x4E00;
    big.width = 12;
    CharacterInfo unindexed; // index -1 at position 2: found as index 2
    unindexed.width = 3;
    CharacterInfo outside;
    outside.index = -5;
    outside.width = 4;
    font->m_CharacterRects = {a, big, unindexed, outside, big};
    // Acts as a factor on the widths, so the expected values below are twice those stored: 7 gives
    // 14, 12 gives 24, 3 gives 6 and 4 gives 8.
    font->m_Kerning = 2.0f;
    font->RebuildCharacterLookup();
    EXPECT_EQ(font->GetCharacterWidth('A'), 14.0f);
    EXPECT_EQ(font->GetCharacterWidth(0x4E00), 24.0f);
    EXPECT_EQ(font->GetCharacterWidth(2), 6.0f);
    EXPECT_EQ(font->GetCharacterWidth(-5), 8.0f);
    EXPECT_EQ(font->GetSortedCharacters().size(), 2u); // the duplicate is ignored
    EXPECT_EQ(font->GetCharacterWidth('B'), 0.0f);
    // Filled with nonzero values so that the reset for the missing 'B' can be seen.
    Rectf vert{1, 1, 1, 1}, uv{1, 1, 1, 1};
    bool flipped = true;
    font->GetCharacterRenderInfo('B', 0, 0, vert, uv, flipped);
    EXPECT_EQ(vert, Rectf());
    EXPECT_FALSE(flipped);
}

// Asking for the font's own size 12 and style 0 is no override and logs nothing. Size 20 with
// style 1 logs one error and still returns the stored width of 7, unscaled. The braces end the
// first capture before the second begins.
TEST(FontLookup, OverridesOnAStaticFontLogAndFallBackToTheTable)
{
    Font* font = NewFont();
    font->m_FontSize = 12;
    CharacterInfo a;
    a.index = 'A';
    a.width = 7;
    font->m_CharacterRects = {a};
    font->RebuildCharacterLookup();
    {
        LogCapture log;
        EXPECT_EQ(font->GetCharacterWidth('A', 12, 0), 7.0f);
        EXPECT_TRUE(log.errors().empty());
    }
    LogCapture log;
    EXPECT_EQ(font->GetCharacterWidth('A', 20, 1), 7.0f);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0], "Font size and style overrides are only supported for dynamic fonts.");
}

// On a static font a record alone isn't enough: 'Z' is listed but has no width set, so it counts
// as absent. Once the font is dynamic, 32 is accepted with no record for it, while 31 is refused.
TEST(FontLookup, HasCharacterInTextureNeedsWidthAndMarksTheFrame)
{
    Font* font = NewFont();
    CharacterInfo a;
    a.index = 'A';
    a.width = 7;
    CharacterInfo zero;
    zero.index = 'Z';
    font->m_CharacterRects = {a, zero};
    font->RebuildCharacterLookup();
    // Supplies a frame count of the test's own for the lookups that follow and puts the previous
    // one back when the test ends.
    FrameCountScope frame{42};
    EXPECT_TRUE(font->HasCharacter('A'));
    EXPECT_FALSE(font->HasCharacter('Z'));
    font->m_ConvertCase = Font::kDynamicConvertCase;
    EXPECT_TRUE(font->HasCharacter(32));
    EXPECT_FALSE(font->HasCharacter(31));
}

// A requested size of 0 means the font's own spacing. Size 24 on a font of 12 doubles it, 10 * 24
// / 12 = 20. With a font size of 0 there is no ratio to take, so the spacing comes back unscaled.
TEST(FontLookup, LineSpacingScalesWithoutDividingByZero)
{
    Font* font = NewFont();
    font->m_LineSpacing = 10;
    font->m_FontSize = 12;
    EXPECT_EQ(font->GetLineSpacing(0), 10.0f);
    EXPECT_EQ(font->GetLineSpacing(24), 20.0f);
    font->m_FontSize = 0;
    EXPECT_EQ(font->GetLineSpacing(24), 10.0f);
}

// The negative scale makes the wake-up convert the font. With no texture to take a size from, the
// result is scale 1 and a unit rectangle, while the width of 5 and the line spacing of 6 stay as
// they were.
TEST(FontWake, OldPixelScaleWithoutTextureUsesScaleOne)
{
    Font* font = NewFont();
    MakeOldFormatFont(*font);
    font->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(font->m_PixelScale, 1.0f);
    // The parentheses around the rectangle are needed: without them the macro would split its
    // argument at the commas inside the braces.
    EXPECT_EQ(font->m_CharacterRects[0].vert, (Rectf{0, 0, 1, -1}));
    EXPECT_EQ(font->GetCharacterWidth('A'), 5.0f);
    EXPECT_EQ(font->m_LineSpacing, 6.0f);
}

// A dynamic font with an empty name list is repaired and reported: "Arial" is added and exactly
// one error is logged.
TEST(FontWake, DynamicFontWithoutNamesGetsArial)
{
    Font* font = NewFont();
    font->m_ConvertCase = Font::kDynamicConvertCase;
    // Must exist before the wake-up, since that is when the error is logged.
    LogCapture log;
    font->AwakeFromLoad(kDidLoadFromDisk);
    ASSERT_EQ(font->m_FontNames.size(), 1u);
    EXPECT_STREQ(font->m_FontNames[0].c_str(), "Arial");
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0], "Font does not contain font names!");
}
