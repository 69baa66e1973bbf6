#pragma once
// DivivUvozev.SpriteRenderer: draws a sprite tinted by a colour.
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Rendering/Sprite.h"

namespace DivivUvozev
{
class SpriteRenderer : public Renderer
{
public:
    Ref<Sprite> sprite() { return GetSprite_INTERNAL(); }
    void set_sprite(Ref<Sprite> value) { SetSprite_INTERNAL(std::move(value)); }
    Color color();
    void set_color(Color value);

    Ref<Sprite> GetSprite_INTERNAL();
    void SetSprite_INTERNAL(Ref<Sprite> sprite);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SpriteRenderer>& b);
};
} // namespace DivivUvozev
