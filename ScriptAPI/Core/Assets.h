#pragma once
// Script sides of engine asset classes (skeletons).
#include "ScriptAPI/Core/Object.h"

namespace DivivUvozev
{
class Texture : public Object {};
class RenderTexture : public Texture {};
class Mesh : public Object {};
class Material : public Object {};
class Font : public Object
{
public:
    Ref<Material> material();
    // At the font's own size and style.
    bool HasCharacter(char16_t c);
    bool dynamic();
    int32_t fontSize();
    static void InvokeTextureRebuilt_Internal(Ref<Font>) {}
};
} // namespace DivivUvozev
