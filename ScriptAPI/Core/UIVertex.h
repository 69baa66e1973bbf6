#pragma once
// DivivUvozev.UIVertex: one vertex of UI geometry, laid out as the 60-byte
// record the canvas renderer copies; UICharInfo and UILineInfo, the text
// layout's per-character and per-line records. The script runtime's manager
// requires all three in the engine image.
#include <cstddef>
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Math/Vector4.h"

namespace DivivUvozev
{
struct UIVertex
{
    Vector3 position;
    Vector3 normal;
    Color32 color;
    Vector2 uv0;
    Vector2 uv1;
    Vector4 tangent;

    static Color32 s_DefaultColor;
    static Vector4 s_DefaultTangent;
    // At the origin, facing -z, opaque white, tangent (1, 0, 0, -1).
    static UIVertex simpleVert;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UIVertex>& b);
    // The three static fields as first set; on the engine image's reset list.
    static void ResetStatics();
};

struct UICharInfo
{
    Vector2 cursorPos;
    float charWidth = 0;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UICharInfo>& b);
};

struct UILineInfo
{
    int32_t startCharIdx = 0;
    int32_t height = 0;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UILineInfo>& b);
};

static_assert(sizeof(UIVertex) == 60, "UIVertex is copied as a 60-byte record");
static_assert(offsetof(UIVertex, color) == 24 && offsetof(UIVertex, uv0) == 28 && offsetof(UIVertex, tangent) == 44);
} // namespace DivivUvozev
