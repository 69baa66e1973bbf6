#pragma once
// One fuzz input: the first byte chooses the path, the rest is either a font
// file for face opening and glyph rendering, or a stored Font for the read
// transfer followed by its wake-up. Needs the font classes started.
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Fonts/Font.h"

#include <cstddef>
#include <cstdint>

inline void FuzzFontInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    Font* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    const Bytes body(data + 1, data + size);
    if (data[0] & 1)
    {
        ByteSource cacher(body, 256);
        BinaryReadTransfer transfer(kNoTransferInstructionFlags);
        transfer.GetCachedReader().InitRead(cacher, 0, body.size());
        font->VirtualTransfer(transfer);
        font->m_FontNames.resize(std::min<std::size_t>(font->m_FontNames.size(), 4));
        font->m_FallbackFonts.clear();
        font->m_FontSize = font->m_FontSize & 63;
    }
    else
    {
        font->m_ConvertCase = Font::kDynamicConvertCase;
        font->m_FontNames.emplace_back("Fuzzed");
        font->m_FontSize = 12;
        font->m_FontRenderingMode = data[0] >> 1;
        font->m_FontData.assign(body.begin(), body.end());
    }
    font->AwakeFromLoad(kDidLoadFromDisk);
    if (font->IsDynamic())
        for (unsigned character : {65u, 0x20u, 0x4E00u, 0xFFFFu, 0x10FFFFu})
        {
            unsigned width, height, pitch;
            Rectf vert;
            float advance;
            font->RenderGlyphBitmap(character, 0, character & 3, width, height, pitch, vert, advance);
        }
    font->GetCharacterWidth('A');
    DestroySingleObject(font);
}
