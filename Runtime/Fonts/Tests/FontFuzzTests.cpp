// The fuzz body over damaged font files and damaged stored fonts.
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Core/Serialize/Tests/LogCapture.h"
#include "Runtime/Fonts/BuiltinFont.h"
#include "Runtime/Fonts/Fuzz/FontFuzzBody.h"
#include "Runtime/Fonts/Testing/FontFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Feeds shortened and overwritten fonts to the fuzz body, one call per variant. The first byte of
// an input selects the path: 1 for a stored font, an even value for a font file. Nothing is
// asserted about the results; a test passes when every call returns normally.
Bytes WithPath(std::uint8_t path, const Bytes& body)
{
    Bytes input(body.size() + 1);
    input[0] = path;
    std::copy(body.begin(), body.end(), input.begin() + 1);
    return input;
}

Bytes StoredDynamicFont()
{
    Font* font = CreateBuiltinFont(FontFixture::kDejaVu + "DejaVuSans.ttf");
    font->m_FontData.resize(64); // keep the stream small; the damage runs over every field
    CharacterInfo glyph;
    glyph.index = 3;
    font->m_CharacterRects = {glyph, glyph};
    BlockMemoryCacheWriter memory;
    BinaryWriteTransfer transfer(kNoTransferInstructionFlags);
    transfer.GetCachedWriter().InitWrite(memory);
    font->m_ConvertCase = 0; // static, so the glyph records are stored
    font->VirtualTransfer(transfer);
    // Finishes the cached writer before the bytes are copied out of memory.
    transfer.GetCachedWriter().CompleteWriting();
    DestroySingleObject(font);
    return CopyWrittenBytes(memory);
}
} // namespace

TEST(FontFuzz, DamagedFontFilesOpenNothingOrRenderSafely)
{
    FontFixture::RestartEngine({FontFixture::MakeFolder().string()});
    LogCapture log;
    const std::vector<char> sans = FontFixture::ReadBytes(FontFixture::kDejaVu + "DejaVuSans.ttf");
    const Bytes file(sans.begin(), sans.end());
    // The added 1 counts the path byte, so length 0 is an input of that byte alone. The temporary
    // buffer lives until the call has returned.
    for (std::size_t length : {std::size_t(0), std::size_t(1), std::size_t(12), std::size_t(400), file.size() / 2})
        FuzzFontInput(WithPath(0, Bytes(file.begin(), file.begin() + long(length))).data(), length + 1);
    for (std::size_t at = 0; at < 1200; at += 7)
        for (std::uint8_t value : {std::uint8_t(0x00), std::uint8_t(0xFF)})
        {
            Bytes damaged = file;
            damaged[at] = value;
            // The shift keeps bit 0 clear, so the file path stays selected while the higher bits
            // vary: offset 7 gives 3 << 1 = 6.
            Bytes input = WithPath(std::uint8_t((at % 4) << 1), damaged);
            FuzzFontInput(input.data(), input.size());
        }
}

TEST(FontFuzz, DamagedStoredFontsReadSafely)
{
    LogCapture log;
    const Bytes stored = StoredDynamicFont();
    // The bound is inclusive, so the last round reads the undamaged stream.
    for (std::size_t length = 0; length <= stored.size(); ++length)
    {
        Bytes input = WithPath(1, Bytes(stored.begin(), stored.begin() + long(length)));
        FuzzFontInput(input.data(), input.size());
    }
    // In the top byte of a signed field, 0x7F and 0x80 land on either side of the sign change.
    for (std::size_t at = 0; at < stored.size(); ++at)
        for (std::uint8_t value : {std::uint8_t(0x00), std::uint8_t(0xFF), std::uint8_t(0x80), std::uint8_t(0x7F)})
        {
            Bytes damaged = stored;
            damaged[at] = value;
            Bytes input = WithPath(1, damaged);
            FuzzFontInput(input.data(), input.size());
        }
}
