#pragma once
// Format changes from rich-text markup and the stack the glyph cache and
// the layout walk through: style bits, colour, size, material index.
#include <cstdint>
#include <vector>

struct TextFormatChange
{
    enum : std::int32_t
    {
        kBold = 1,
        kItalic = 2,
        kColor = 4,
        kSize = 8,
        kMaterial = 16,
        kClosing = 0x8000,
    };
    std::int32_t position = 0;   // character where it takes effect
    std::int32_t skipCount = 0;  // markup characters it covers
    std::uint32_t color = 0xFFFFFFFF;
    std::int32_t size = 0;
    std::int32_t material = 0;
    std::int32_t flags = 0;
};

struct TextFormat
{
    std::uint32_t style = 0;
    std::uint32_t color = 0xFFFFFFFF;
    std::int32_t size = 0;
    std::int32_t material = 0;
    std::int32_t words[2] = {0, 0};
    float scale[2] = {1.0f, 1.0f};
    bool colourFromTag = false;  // false while the colour is the base one
};

class TextFormatStack
{
public:
    TextFormatStack(std::uint32_t color, std::int32_t size, std::uint32_t style);
    // A closing change pops the top, except the base entry, which stays.
    void Apply(const TextFormatChange& change);
    const TextFormat& Top() const { return m_Entries.back(); }
    std::size_t Depth() const { return m_Entries.size(); }

private:
    std::vector<TextFormat> m_Entries;
};
