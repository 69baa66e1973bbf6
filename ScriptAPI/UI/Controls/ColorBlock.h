#pragma once
// DivivUvozev.UI.ColorBlock: the colours a colour-tint control shows in each
// state, a multiplier applied to all of them and the fade time.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Math/Color.h"

namespace DivivUvozev::UI
{
struct ColorBlock
{
    Color normalColor() const { return m_NormalColor; }
    void set_normalColor(Color value) { m_NormalColor = value; }
    Color highlightedColor() const { return m_HighlightedColor; }
    void set_highlightedColor(Color value) { m_HighlightedColor = value; }
    Color pressedColor() const { return m_PressedColor; }
    void set_pressedColor(Color value) { m_PressedColor = value; }
    Color disabledColor() const { return m_DisabledColor; }
    void set_disabledColor(Color value) { m_DisabledColor = value; }
    float colorMultiplier() const { return m_ColorMultiplier; }
    void set_colorMultiplier(float value) { m_ColorMultiplier = value; }
    float fadeDuration() const { return m_FadeDuration; }
    void set_fadeDuration(float value) { m_FadeDuration = value; }

    // Built from 8-bit colours, each channel divided by 255.
    static ColorBlock defaultColorBlock();

    // Exact per-channel comparison of every field.
    bool operator==(const ColorBlock& other) const;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ColorBlock>& b);

    Color m_NormalColor;
    Color m_HighlightedColor;
    Color m_PressedColor;
    Color m_DisabledColor;
    float m_ColorMultiplier = 0;
    float m_FadeDuration = 0;
};
} // namespace DivivUvozev::UI
