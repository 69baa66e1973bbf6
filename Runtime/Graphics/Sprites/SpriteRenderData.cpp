/*
 * Places a sprite's quad around its pivot in units and maps vertex positions back to normalized
 * texture coordinates. The quad step stores that mapping in uvTransform, and the UV step applies
 * it to the vertices held at that time.
 */
#include "Runtime/Graphics/Sprites/SpriteRenderData.h"

namespace
{
bool IsPowerOfTwo(int n) { return (n & (n - 1)) == 0; }
} // namespace

void SpriteRenderData::GenerateQuadMesh(const Rectf& rect, Vector2f o, float p)
{
    const float w = rect.width, h = rect.height;
    vertices.resize(4);
    vertices[0].pos = Vector3f((-w / 2 - o.x) / p, (h / 2 - o.y) / p, 0);
    vertices[1].pos = Vector3f((w / 2 - o.x) / p, (h / 2 - o.y) / p, 0);
    vertices[2].pos = Vector3f((-w / 2 - o.x) / p, (-h / 2 - o.y) / p, 0);
    vertices[3].pos = Vector3f((w / 2 - o.x) / p, (-h / 2 - o.y) / p, 0);
    for (SpriteVertex& v : vertices)
        v.uv = Vector2f{0, 0};
    indices = {0, 1, 2, 2, 1, 3};
    // Inverts the placement above: with p = 100, rect.x = 10, w = 20 and o.x = 0, the left edge at
    // -0.1 maps to 100 * -0.1 + 20 = 10.
    uvTransform = Vector4f{p, rect.x + w / 2 + o.x, p, rect.y + h / 2 + o.y};
}

void SpriteRenderData::UpdateUVs()
{
    if (!uvDirty)
        return;
    // Without this flag the existing coordinates are kept and just marked current.
    if ((settingsRaw & kSpriteGeneratedUVs) == 0)
    {
        uvDirty = false;
        return;
    }
    const Texture2D* tex = texture;
    if (tex == nullptr)
        return;
    const int dataWidth = tex->GetDataWidth(), dataHeight = tex->GetDataHeight();
    float W = float(dataWidth), H = float(dataHeight);
    const bool useDataSize = tex->GetDimension() != kTexDim2D ||
                             (IsPowerOfTwo(dataWidth) && IsPowerOfTwo(dataHeight)) || tex->CanUseNonPowerOfTwoSize();
    if (!useDataSize)
    {
        W = float(tex->GetGLWidth());
        H = float(tex->GetGLHeight());
    }
    for (SpriteVertex& v : vertices)
        v.uv = Vector2f{(uvTransform.x * v.pos.x + uvTransform.y) / W, (uvTransform.z * v.pos.y + uvTransform.w) / H};
    uvDirty = false;
}
