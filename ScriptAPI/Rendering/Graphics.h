#pragma once
// DivivUvozev.Graphics: drawing a texture into a screen rectangle right away
// (the immediate-mode GUI draws its textures through it), and the argument
// record of that call.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Rendering/Material.h"

namespace DivivUvozev
{
struct InternalDrawTextureArguments
{
    Rect screenRect;
    Ref<Texture> texture;
    Rect sourceRect;
    int32_t leftBorder = 0;
    int32_t rightBorder = 0;
    int32_t topBorder = 0;
    int32_t bottomBorder = 0;
    Color32 color;
    Ref<Material> mat;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<InternalDrawTextureArguments>& b);
};

class Graphics : public System::Object
{
public:
    // A null texture is reported ("DrawGUITexture: texture is null"); a null
    // or destroyed material draws with the built-in GUI texture material.
    static void DrawTexture(InternalDrawTextureArguments& arguments);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Graphics>& b);
};
} // namespace DivivUvozev
