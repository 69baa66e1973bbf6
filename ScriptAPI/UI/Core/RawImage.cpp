/*
 * Builds a four-vertex quad from the rect transform, its pivot and the texture rectangle.
 * OnFillVBO and SetNativeSize both work out the shown texels as texture size times uvRect size,
 * rounded. Each setter ignores an equal value and marks only what its value affects. mainTexture()
 * supplies the white texture when none is set, so an empty image still draws in its plain colour.
 */
#include "ScriptAPI/UI/Core/RawImage.h"
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Math/Mathf.h"

namespace DivivUvozev::UI
{
namespace
{
// 1 over an even texel count; over an odd one the quad ends a texel's share
// short. No texels draw a zero-size quad rather than dividing 0 by 0.
float EvenTexelFactor(int32_t texels)
{
    if (texels == 0)
        return 0;
    // For example, 4 texels give 4 / 4 = 1 and 5 give 5 / 6, about 0.83.
    return static_cast<float>(texels) / static_cast<float>(texels + (texels & 1));
}
} // namespace

void RawImage::set_texture(Ref<Texture> value)
{
    if (m_Texture == value)
        return;
    m_Texture = std::move(value);
    // The vertices depend on the texture as well: its size enters the quad through
    // EvenTexelFactor.
    SetVerticesDirty();
    SetMaterialDirty();
}

void RawImage::set_uvRect(Rect value)
{
    if (m_UVRect == value)
        return;
    m_UVRect = value;
    SetVerticesDirty();
}

Ref<Texture> RawImage::mainTexture() { return m_Texture != nullptr ? m_Texture : s_WhiteTexture; }

void RawImage::SetNativeSize()
{
    Ref<Texture> tex = mainTexture();
    if (tex == nullptr)
        return;
    // A texture 256 wide with a uvRect width of 0.5 gives 128.
    const int32_t w = Mathf::RoundToInt(tex->width() * m_UVRect.width());
    const int32_t h = Mathf::RoundToInt(tex->height() * m_UVRect.height());
    Ref<RectTransform> rect = rectTransform();
    // With both anchors at one point, sizeDelta is the size itself; with stretched anchors it
    // would be added to the span between them.
    rect->set_anchorMax(rect->anchorMin());
    rect->set_sizeDelta({static_cast<float>(w), static_cast<float>(h)});
}

void RawImage::OnFillVBO(VertexList& vbo)
{
    Ref<Texture> tex = mainTexture();
    // Leaves before the clear, so without a texture the list stays as the caller passed it.
    if (tex == nullptr)
        return;
    const int32_t w = Mathf::RoundToInt(tex->width() * m_UVRect.width());
    const int32_t h = Mathf::RoundToInt(tex->height() * m_UVRect.height());
    vbo.Clear();
    Ref<RectTransform> rect = rectTransform();
    const Vector2 p = rect->pivot();
    const Rect r = rect->rect();
    // Positions are relative to the pivot. With pivot 0.5 and width 100, x runs from -50 to 50 for
    // 4 texels across, but only to about 33.3 for 5.
    const float x0 = -p.x * r.width(), y0 = -p.y * r.height();
    const float x1 = (EvenTexelFactor(w) - p.x) * r.width(), y1 = (EvenTexelFactor(h) - p.y) * r.height();

    UIVertex vert = UIVertex::simpleVert;
    vert.color = Color32(color());
    // Each row is x, y, u, v. The rows go round the quad from the minimum corner, up the left side
    // first, and the vertices must stay in that order to form its outline.
    const float corners[4][4] = {{x0, y0, m_UVRect.xMin(), m_UVRect.yMin()},
                                 {x0, y1, m_UVRect.xMin(), m_UVRect.yMax()},
                                 {x1, y1, m_UVRect.xMax(), m_UVRect.yMax()},
                                 {x1, y0, m_UVRect.xMax(), m_UVRect.yMin()}};
    for (const auto& corner : corners)
    {
        vert.position = Vector3(corner[0], corner[1], 0);
        vert.uv0 = Vector2(corner[2], corner[3]);
        vbo.Add(vert);
    }
}

// Values stored as m_Tex still load into m_Texture.
void RawImage::DescribeScriptClass(ScriptRuntime::ClassBuilder<RawImage>& b)
{
    b.Name("DivivUvozev.UI", "RawImage")
        .Base<MaskableGraphic>()
        .Attribute(AddComponentMenu::New(System::String::New("UI/Raw Image"), 12))
        .Field("m_Texture", &RawImage::m_Texture, ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute(FormerlySerializedAsAttribute::New("m_Tex"))
        .Field("m_UVRect", &RawImage::m_UVRect, ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>();
}
} // namespace DivivUvozev::UI
