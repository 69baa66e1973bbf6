#pragma once
// Markup tags of rich text (b, i, color, size, material, quad) found in a
// UTF-16 text. The tag characters stay in the text; a text whose tags are
// not properly nested gets no tags at all and shows its markup.
#include "Runtime/Core/Math/ColorRGBA32.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TextTag
{
    enum Flags : std::int32_t
    {
        kBold = 1,
        kItalic = 2,
        kColor = 4,
        kSize = 8,
        kMaterial = 16,
        kQuad = 32,
        kClosing = 0x8000,
    };

    std::int32_t start = 0;
    std::int32_t length = 0; // "<" through ">"; 0 for the record closing a quad
    ColorRGBA32 color{255, 255, 255, 255};
    std::int32_t size = 0;
    std::int32_t material = 0;
    float x = 0, y = 0, width = 1, height = 1;
    std::int32_t flags = 0;
};

using TextTagList = std::vector<TextTag>;

void ParseRichTextTags(std::u16string_view text, TextTagList& tags);

// The pieces, for the layout and tests. Positions are indices into the text.
int MatchTagName(std::u16string_view text, std::size_t& position, bool& closing);
int MatchAttributeName(std::u16string_view text, std::size_t& position);
std::string ReadTagValue(std::u16string_view text, std::size_t& position, bool stopAtSpace);
ColorRGBA32 ParseTagColor(std::string value);
void ParseQuadAttributes(std::u16string_view text, std::size_t& position, TextTag& tag);
bool CheckTagNesting(const TextTagList& tags);
