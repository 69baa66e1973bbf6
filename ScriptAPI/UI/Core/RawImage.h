#pragma once
// DivivUvozev.UI.RawImage: draws any texture as one quad over its rect
// transform, showing the part of it given by a rectangle of texture
// coordinates.
#include "ScriptAPI/UI/Core/MaskableGraphic.h"

namespace DivivUvozev::UI
{
class RawImage : public MaskableGraphic
{
public:
    Ref<Texture> texture() { return m_Texture; }
    void set_texture(Ref<Texture> value);
    Rect uvRect() { return m_UVRect; }
    void set_uvRect(Rect value);

    Ref<Texture> mainTexture() override;
    // The shown texels' size; the rect transform's change marks the vertices.
    void SetNativeSize() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RawImage>& b);

    Ref<Texture> m_Texture;
    Rect m_UVRect = Rect(0, 0, 1, 1);

protected:
    void OnFillVBO(VertexList& vbo) override;
};
} // namespace DivivUvozev::UI
