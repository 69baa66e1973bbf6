#pragma once
// The process-wide cache of laid-out text meshes, keyed by every setting
// that changes the layout. Entries not asked for during more than 5 frames
// are dropped at the frame start; a font texture rebuild flushes them all.
// Callers hold an entry only within the frame they got it.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ChannelAssigns;
class Font;
class Mesh;

class TextMeshGenerator
{
public:
    static constexpr int kAnyAnchor = 9;
    static constexpr int kAlignmentByAnchor = 3;

    // font null: the built-in "Arial.ttf". Anchor 9 matches any anchor and alignment.
    static TextMeshGenerator& Get(std::u16string_view text, Font* font, int anchor, int alignment, float wrapWidth,
                                  float tabSize, float lineSpacing, bool richText, bool pixelCorrect,
                                  ColorRGBA32 color, int fontSize, int fontStyle);
    static void GarbageCollect();
    static void Flush();
    static std::size_t CacheSize();

    // Where the text's origin goes to sit in the rectangle by the anchor.
    Vector2f GetTextOffset(const Rectf& rect) const;
    Vector2f GetCursorPosition(const Rectf& rect, int index) const;
    // Draws the mesh through the device's dynamic buffer and marks the entry used.
    void RenderRaw(const ChannelAssigns& channels);

    const Rectf& GetBounds() const { return m_Bounds; }
    Mesh* GetMesh() const { return m_Mesh; }
    int GetLastUsedFrame() const { return m_LastUsedFrame; }

    ~TextMeshGenerator();
    TextMeshGenerator(const TextMeshGenerator&) = delete;
    TextMeshGenerator& operator=(const TextMeshGenerator&) = delete;

private:
    TextMeshGenerator() = default;
    bool Matches(std::u16string_view text, int fontID, int anchor, int alignment, float wrapWidth, float tabSize,
                 float lineSpacing, bool richText, bool pixelCorrect, ColorRGBA32 color, int fontSize,
                 int fontStyle) const;
    void Generate();

    float m_WrapWidth = 0;
    int m_Anchor = 0;
    int m_Alignment = 0;
    float m_LineSpacing = 1;
    float m_TabSize = 4;
    bool m_RichText = true;
    int m_Font = 0;
    int m_FontSize = 0;
    int m_FontStyle = 0;
    ColorRGBA32 m_Color;
    bool m_PixelCorrect = false;
    Rectf m_Bounds;
    std::u16string m_Text;
    Mesh* m_Mesh = nullptr;
    int m_MeshInstanceID = 0; // to tell whether shutdown freed the mesh first
    std::vector<Vector2f> m_CursorPositions;
    int m_LastUsedFrame = 0;
};

// The font code's rebuild hook target: flushes the cache.
void FlushTextMeshesForFont(Font& font);
