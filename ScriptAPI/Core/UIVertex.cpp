#include "ScriptAPI/Core/UIVertex.h"

namespace DivivUvozev
{
Color32 UIVertex::s_DefaultColor{255, 255, 255, 255};
Vector4 UIVertex::s_DefaultTangent{1, 0, 0, -1};
UIVertex UIVertex::simpleVert{Vector3{0, 0, 0}, Vector3{0, 0, -1}, Color32{255, 255, 255, 255}, Vector2{0, 0},
                              Vector2{0, 0}, Vector4{1, 0, 0, -1}};

void UIVertex::DescribeScriptClass(ScriptRuntime::ClassBuilder<UIVertex>& b)
{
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
