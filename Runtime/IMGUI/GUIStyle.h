#pragma once
// The engine side of GUI styles: the native content a control shows, the
// choice of the style state to draw, drawing of background, text and image
// cut by the clip texture, and the measuring automatic layout uses. The
// serialized record is the base; drawing reads the current GUI state and
// is meant for Repaint, the only event the clip stack sets drawing up for.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/MonoSerialize/GUIStyleRecord.h"

#include <string_view>

class Font;
class Texture;
class TextMeshGenerator;

// What a control shows: a small value made for each call. The texts
// borrow their characters from the caller.
struct GUIContent
{
    std::u16string_view text;
    std::u16string_view tooltip;
    int image = 0;  // instance ID of a Texture, 0 none

    static GUIContent Fill(std::u16string_view text, std::u16string_view tooltip, int image);
    // A null content: the warning, then an empty content.
    static GUIContent FromNull();
};

class GUIStyle : public GUIStyleRecord
{
public:
    enum StateIndex
    {
        kNormal = 0,
        kHover = 1,
        kActive = 2,
        kFocused = 3,
        kOnNormal = 4,
    };
    static constexpr float kTabSize = 16.0f;

    // m_Font, else the default font, else the built-in "Arial.ttf".
    Font* GetFont() const;
    float GetLineHeight() const;
    const GUIStyleState& GetStyleState(bool isHover, bool isActive, bool on, bool hasKeyboardFocus) const;

    void Draw(const Rectf& position, const GUIContent& content, bool isHover, bool isActive, bool on,
              bool hasKeyboardFocus) const;
    // Hover, active and focus from the control ID; marks the mouse used when
    // it is over the control inside the visible area.
    void DrawWithControlID(const Rectf& position, const GUIContent& content, int controlID, bool on) const;

    Vector2f CalcSize(const GUIContent& content) const;
    float CalcHeight(const GUIContent& content, float width) const;
    void CalcMinMaxWidth(const GUIContent& content, float& minWidth, float& maxWidth) const;
    Vector2f GetCursorPixelPosition(const Rectf& position, const GUIContent& content, int cursorIndex) const;

private:
    Rectf PaddedRect(const Rectf& rect) const;
    TextMeshGenerator* MeasuringGenerator(const Rectf& rect, const GUIContent& content, Font* font) const;
    void DrawBackground(const Rectf& rect, const GUIStyleState& state) const;
    void DrawContent(const Rectf& rect, const GUIContent& content, const GUIStyleState& state) const;
};

// The cached text of a style's content; null when word wrap and ImageOnly
// leave no text to lay out.
TextMeshGenerator* GetStyleTextGenerator(const Rectf& contentRect, const GUIContent& content, Font* font, int alignment,
                                         bool wordWrap, bool richText, ColorRGBA32 color, int fontSize, int fontStyle,
                                         int imagePosition);
// The texture stretched over the rect with four unstretched borders, with
// the clip material; a missing material is logged and nothing drawn.
void DrawTextureWithBorders(const Rectf& rect, Texture* texture, const ColorRGBAf& color, int left, int right, int top,
                            int bottom);
