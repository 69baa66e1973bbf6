/*
 * Keeps the default values of a UI vertex and describes the three UI records to the script runtime
 * by field name. The defaults exist twice: as constants, and as static fields that can be changed
 * and that ResetStatics sets back from the constants.
 */
#include "ScriptAPI/Core/UIVertex.h"

namespace DivivUvozev
{
namespace
{
constexpr Color32 kDefaultColor{255, 255, 255, 255};
constexpr Vector4 kDefaultTangent{1, 0, 0, -1};
// Filled by position, so the order must follow the struct. Swapping two neighbours of one type,
// such as position and normal, would still compile.
constexpr UIVertex kSimpleVert{Vector3{0, 0, 0}, Vector3{0, 0, -1}, kDefaultColor, Vector2{0, 0}, Vector2{0, 0},
                               kDefaultTangent};
} // namespace

Color32 UIVertex::s_DefaultColor = kDefaultColor;
Vector4 UIVertex::s_DefaultTangent = kDefaultTangent;
// Holds its own copy of the colour and tangent; a later change to s_DefaultColor does not reach
// it.
UIVertex UIVertex::simpleVert = kSimpleVert;

void UIVertex::ResetStatics()
{
    s_DefaultColor = kDefaultColor;
    s_DefaultTangent = kDefaultTangent;
    simpleVert = kSimpleVert;
}

void UIVertex::DescribeScriptClass(ScriptRuntime::ClassBuilder<UIVertex>& b)
{
    // The fields take 12 + 12 + 4 + 8 + 8 + 16 = 60 bytes, without padding.
    b.Name("DivivUvozev", "UIVertex")
        .Field("position", &UIVertex::position)
        .Field("normal", &UIVertex::normal)
        .Field("color", &UIVertex::color)
        .Field("uv0", &UIVertex::uv0)
        .Field("uv1", &UIVertex::uv1)
        .Field("tangent", &UIVertex::tangent)
        .StaticField("s_DefaultColor", &UIVertex::s_DefaultColor, ScriptRuntime::kFieldPrivate)
        .StaticField("s_DefaultTangent", &UIVertex::s_DefaultTangent, ScriptRuntime::kFieldPrivate)
        .StaticField("simpleVert", &UIVertex::simpleVert);
}

void UICharInfo::DescribeScriptClass(ScriptRuntime::ClassBuilder<UICharInfo>& b)
{
    b.Name("DivivUvozev", "UICharInfo").Field("cursorPos", &UICharInfo::cursorPos).Field("charWidth", &UICharInfo::charWidth);
}

void UILineInfo::DescribeScriptClass(ScriptRuntime::ClassBuilder<UILineInfo>& b)
{
    b.Name("DivivUvozev", "UILineInfo").Field("startCharIdx", &UILineInfo::startCharIdx).Field("height", &UILineInfo::height);
}
} // namespace DivivUvozev
