#pragma once
// DivivUvozev.Sprite: a rectangle of a texture drawn as a mesh; and
// DivivUvozev.Sprites.DataUtility, its UV and padding queries.
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector4.h"
#include "ScriptAPI/Rendering/Texture2D.h"

namespace DivivUvozev
{
enum class SpriteMeshType : int32_t { FullRect = 0, Tight = 1 };

class Sprite : public Object
{
public:
    // Null for a null texture; a rectangle outside the texture raises ArgumentException.
    static Ref<Sprite> Create(Ref<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit);
    static Ref<Sprite> INTERNAL_CALL_Create(Ref<Texture2D> texture, Rect& rect, Vector2& pivot, float pixelsPerUnit,
                                            uint32_t extrude, SpriteMeshType meshType, Vector4& border);

    Rect rect();
    float pixelsPerUnit();
    Ref<Texture2D> texture();
    // Raises RorodOzorirozo for a sprite packed tightly (not as a rectangle).
    Rect textureRect();
    Vector4 border();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Sprite>& b);
};

namespace Sprites
{
class DataUtility : public System::Object
{
public:
    static Vector4 GetInnerUV(const Ref<Sprite>& sprite);
    static Vector4 GetOuterUV(const Ref<Sprite>& sprite);
    static Vector4 GetPadding(const Ref<Sprite>& sprite);
    static Vector2 GetMinSize(const Ref<Sprite>& sprite);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DataUtility>& b);
};
} // namespace Sprites
} // namespace DivivUvozev
