#pragma once
// The UI text generator's native record and its population: lays the text
// out (searching the largest size that fits when best fit is on), places it
// in the generation extents by anchor and pivot and flips it to upward y.
// The record keeps its last population and the one before, and answers a
// request for either again (by colour alone recoloured) without a layout.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Fonts/TextFormat.h"
#include "Runtime/TextRendering/TextFormatter.h"
#include "Runtime/UI/UIVertex.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Font;

struct UICharInfo
{
    Vector2f cursorPos;
    float charWidth = 0;
};

struct UILineInfo
{
    std::int32_t startCharIdx = 0;
    std::int32_t height = 0;
};

struct TextGenerationSettings
{
    Font* font = nullptr;
    ColorRGBA32 color{255, 255, 255, 255};
    std::int32_t fontSize = 0;
    float lineSpacing = 1;
    float scaleFactor = 1;
    std::int32_t fontStyle = 0;
    bool richText = true;
    bool resizeTextForBestFit = false;
    std::int32_t resizeTextMinSize = 10;
    std::int32_t resizeTextMaxSize = 40;
    std::int32_t verticalOverflow = 0;   // 0 Truncate, 1 Overflow
    std::int32_t horizontalOverflow = 0; // 0 Wrap, 1 Overflow
    bool updateBounds = false;
    std::int32_t textAnchor = 0;
    Vector2f generationExtents;
    Vector2f pivot;
    bool generateOutOfBounds = false;
};

// What a population produces.
struct TextGenerationResults
{
    std::vector<UI::UIVertex> vertices;
    std::vector<UICharInfo> characters;
    std::vector<UILineInfo> lines;
    bool valid = false;
    float rectWidth = 0, rectHeight = 0;
    std::int32_t vertexCount = 0;
    std::int32_t fontSizeUsedForBestFit = 0;
};

class TextGeneratorData : public TextGenerationResults
{
public:
    // text: UTF-8. Without a font nothing is produced and valid stays false.
    void Populate(std::string_view text, const TextGenerationSettings& settings);
    // What Populate does when the text in UTF-16 units and the settings
    // are those of the last population or the one before, but for the
    // colour; false, with nothing changed, when they are not.
    bool Repopulate(std::u16string_view units, const TextGenerationSettings& settings);
    void ResetVertices(std::size_t textLength);

private:
    // What a population keeps to be recoloured or taken back later.
    struct LastPopulation
    {
        bool canRecolour = false;
        std::string text;
        std::u16string units;
        TextGenerationSettings settings;
        int fontID = 0;
        std::uint32_t fontRebuilds = 0;
        int pixelSize = 0;
        int frame = 0;  // when the font last counted the glyphs as used
        std::vector<TextFormatChange> formatChanges;
        std::vector<TextFormatter::VertexRange> colouredVertices;
    };
    // The population before the last, results and record.
    struct PreviousPopulation
    {
        TextGenerationResults results;
        LastPopulation last;
    };

    // A population whose text and settings equal the last one's but for the
    // colour only recolours the vertices the colour reached (those outside
    // colour tags); not with best fit, and only while the font's glyphs stay.
    bool RecolourLast(bool sameText, const TextGenerationSettings& settings);
    // Recolours the last population or, swapped back, the one before;
    // sameText(population) tells whether its text is the one asked for.
    template <class SameText>
    bool Reuse(const TextGenerationSettings& settings, SameText sameText, bool restoreWhenMissed);
    void Layout(std::string_view text, const TextGenerationSettings& settings);
    void KeepForRecolouring(std::string_view text, const TextGenerationSettings& settings, std::u16string units,
                            TextFormatter& formatter);
    // The last population and the one before it change places.
    void SwapWithPrevious();

    LastPopulation m_Last;
    PreviousPopulation m_Previous;
};

Vector3f ComputeAnchorOffset(Vector2f extents, float freeHeight, int anchor, Vector2f pivot, bool pixelCorrect);
