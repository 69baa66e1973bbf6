/*
 * Turns a font file into a dynamic Font that holds the file's bytes; its faces are opened later,
 * when AwakeFromLoad runs.
 */
#include "Runtime/Fonts/BuiltinFont.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Fonts/Font.h"

#include <fstream>
#include <iterator>

Font* CreateBuiltinFont(const std::string& fontFile)
{
    std::ifstream in(fontFile, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened also yields no bytes, so this test covers both cases.
    if (bytes.empty())
    {
        ErrorString("The built-in font file " + fontFile + " could not be read");
        return nullptr;
    }
    Font* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemFont, kCreateObjectDefault));
    font->SetName(kBuiltinFontName);
    font->m_ConvertCase = Font::kDynamicConvertCase;
    font->m_FontSize = 16;
    // In pixels at size 16: 1.149 * 16 = 18.38 and 0.905 * 16 = 14.48, so both change with
    // m_FontSize.
    font->m_LineSpacing = 18.4f; // Liberation Sans: 1.149 em
    font->m_Ascent = 14.5f;      // 0.905 em
    font->m_FontNames.emplace_back("Arial");
    font->m_FontData = std::move(bytes);
    return font;
}
