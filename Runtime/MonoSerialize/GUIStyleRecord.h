#pragma once
// The serialized record of an immediate-mode GUI style: its name, eight
// state records, four rect offsets, font and text layout settings; the GUI's
// style (Runtime/IMGUI/GUIStyle.h) adds measuring and drawing on top. The
// serialized order differs from the member order (font size and style come
// before the alignment).
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Memory/EngineString.h"
#include "Runtime/MonoSerialize/RectOffset.h"

#include <cstdint>

struct GUIStyleState
{
    std::int32_t m_Background = 0;  // instance ID of a Texture2D
    ColorRGBAf m_TextColor{0, 0, 0, 1};
    bool operator==(const GUIStyleState&) const = default;
};

struct GUIStyleRecord
{
    static constexpr int kStateCount = 8;

    EngineString m_Name;
    GUIStyleState m_States[kStateCount];  // normal, hover, active, focused, then the four on-states
    RectOffset m_Border;
    RectOffset m_Margin;
    RectOffset m_Padding;
    RectOffset m_Overflow;
    std::int32_t m_Font = 0;  // instance ID of a Font
    std::int32_t m_Alignment = 0;
    bool m_WordWrap = false;
    bool m_RichText = true;
    std::int32_t m_TextClipping = 0;
    std::int32_t m_ImagePosition = 0;
    Vector2f m_ContentOffset;
    Vector2f m_ClipOffset;  // not serialized
    float m_FixedWidth = 0;
    float m_FixedHeight = 0;
    std::int32_t m_FontSize = 0;
    std::int32_t m_FontStyle = 0;
    bool m_StretchWidth = true;
    bool m_StretchHeight = false;

    bool operator==(const GUIStyleRecord&) const = default;
};

template<> inline const char* ValueTypeName<GUIStyleState>() { return "GUIStyleState"; }
template<> inline const char* ValueTypeName<GUIStyleRecord>() { return "GUIStyle"; }

template<class V> void TransferValueFields(V& transfer, GUIStyleState& state)
{
    TransferPPtrNode(transfer, state.m_Background, "m_Background", "PPtr<Texture2D>");
    TransferValueNode(transfer, state.m_TextColor, "m_TextColor");
}

template<class V> void TransferValueFields(V& transfer, GUIStyleRecord& style)
{
    static const char* const kStateNames[GUIStyleRecord::kStateCount] = {
        "m_Normal", "m_Hover", "m_Active", "m_Focused", "m_OnNormal", "m_OnHover", "m_OnActive", "m_OnFocused"};
    TransferTextNode(transfer, style.m_Name, "m_Name");
    transfer.Align();
    for (int i = 0; i < GUIStyleRecord::kStateCount; ++i)
        TransferValueNode(transfer, style.m_States[i], kStateNames[i]);
    TransferValueNode(transfer, style.m_Border, "m_Border");
    TransferValueNode(transfer, style.m_Margin, "m_Margin");
    TransferValueNode(transfer, style.m_Padding, "m_Padding");
    TransferValueNode(transfer, style.m_Overflow, "m_Overflow");
    TransferPPtrNode(transfer, style.m_Font, "m_Font", "PPtr<Font>");
    transfer.Transfer(style.m_FontSize, "m_FontSize");
    transfer.Transfer(style.m_FontStyle, "m_FontStyle");
    transfer.Transfer(style.m_Alignment, "m_Alignment");
    transfer.Transfer(style.m_WordWrap, "m_WordWrap");
    transfer.Transfer(style.m_RichText, "m_RichText");
    transfer.Align();
    transfer.Transfer(style.m_TextClipping, "m_TextClipping");
    transfer.Transfer(style.m_ImagePosition, "m_ImagePosition");
    TransferValueNode(transfer, style.m_ContentOffset, "m_ContentOffset");
    transfer.Transfer(style.m_FixedWidth, "m_FixedWidth");
    transfer.Transfer(style.m_FixedHeight, "m_FixedHeight");
    transfer.Transfer(style.m_StretchWidth, "m_StretchWidth");
    transfer.Transfer(style.m_StretchHeight, "m_StretchHeight");
    transfer.Align();
}
