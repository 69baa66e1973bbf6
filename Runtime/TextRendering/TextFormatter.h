#pragma once
// The text layout: turns UTF-16 text and a font into four UI vertices per
// code unit (whitespace and tag characters get degenerate quads, so
// character i owns vertices 4i to 4i+3), triangle lists per material index,
// pen positions and advances per character, line records and bounds.
// Layout space: x right, y down from line to line, pen starting at (0, 0).
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Fonts/TextFormat.h"
#include "Runtime/TextRendering/RichTextTags.h"
#include "Runtime/UI/UIVertex.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Font;

struct TextFormatterSettings
{
    std::u16string_view text;
    Font* font = nullptr;
    ColorRGBA32 color{255, 255, 255, 255};
    std::int32_t fontSize = 0;  // 0: the font's own size
    float tagSizeFactor = 1.0f; // multiplies size tag values
    Vector2f extents{0, 0};     // wrap width (0 or less: none), maximum height
    bool richText = true;
    std::int32_t style = 0;     // FontStyle: 1 bold, 2 italic
    float lineSpacing = 1.0f;
    std::int32_t alignment = 0; // 0 left, 1 center, 2 right
    std::int32_t tabSize = 4;   // in space widths
    bool pixelCorrect = false;
    float scale = 1.0f;         // multiplies the font size
    bool continuePastHeight = false;
};

class TextFormatter
{
public:
    static constexpr int kMaxMaterials = 8;
    static constexpr int kMaxCharacters = 16382; // four vertices each under 16-bit indices

    // vertices: the caller's array, sized before layout; it must outlive the formatter.
    TextFormatter(const TextFormatterSettings& settings, std::vector<UI::UIVertex>& vertices);

    bool Prepare();
    bool Layout();
    void GetBounds(Rectf& bounds) const;

    std::array<std::vector<std::uint16_t>, kMaxMaterials> indices;
    std::vector<Vector2f> positions;
    std::vector<float> advances;
    std::vector<std::int32_t> lineStarts;
    std::vector<float> lineHeights;
    int materialCount = 1;
    int maxCharacters = 0;
    int pixelSize = 0;
    int charactersLaidOut = 0; // characters Layout wrote quads for: up to where it stopped, with a stopping newline or tab and the end of the text
    // When set, every vertex given the base colour (no colour tag around it)
    // is appended: to the last range when it follows it, else as a new one.
    struct VertexRange
    {
        std::uint32_t first = 0, end = 0;
    };
    std::vector<VertexRange>* colouredVertices = nullptr;
    // The format changes of the tags, as Prepare handed them to the font.
    std::vector<TextFormatChange> formatChanges;

    float GetBaseLineHeight() const { return m_BaseLineHeight; }

private:
    bool LayoutCharacters();
    void ApplyTags();
    bool SpaceStep();
    bool TabStep();
    bool NewlineStep(bool endedByTab);
    void FinishLine();
    bool GlyphStep(std::uint16_t c);

    void DegenerateQuad(int character);
    void Triangles(int character);
    void SetVertex(int character, int corner, float x, float y, float u, float v);
    void AlignLine(int first, int end, float width);
    void OffsetLine(int first, int end, float lineHeight);
    void Move(int first, int end, float dx, float dy);
    float MaxHeight(int first, int end) const;
    float Snap(float value) const;

    TextFormatterSettings m_Settings;
    std::u16string m_Text;
    std::vector<UI::UIVertex>& m_Vertices;
    TextTagList m_Tags;
    std::size_t m_NextTag = 0;
    TextFormatStack m_Format;

    int m_Current = 0;
    int m_Previous = -1;
    int m_LineStart = 0, m_WordStart = 0, m_SpaceRunStart = 0;
    bool m_SpaceRunOpen = false;
    float m_PenX = 0, m_PenY = 0;
    float m_LineHeight = 0, m_BaseLineHeight = 0;
    float m_LineWidth = 0, m_WordWidth = 0;
    float m_SpaceRunWidth = 0;
    int m_SpaceRunCount = 0;
    float m_BreakX = 0, m_WordX = 0;
    float m_WidestLine = 0;
    float m_TabWidth = 4;
    std::vector<float> m_CharacterHeights;
    int m_HeightSize = -1; // the size m_SizeHeight is for
    float m_SizeHeight = 0;
    bool m_Fits = true;
};

// The format changes of parsed tags, as the glyph cache and the stack take them.
TextFormatChange MakeFormatChange(const TextTag& tag);
std::vector<TextFormatChange> MakeFormatChanges(const TextTagList& tags);
