/*
 * Turns a rectangle of a texture into outline paths and a triangle mesh in sprite units. The
 * rectangle is clipped to whole pixels and copied into a work image, SpriteOutlineGenerator traces
 * that image, and the paths and mesh are then shifted by the pivot and divided by pixelsToUnits.
 * Generate has to run first, as paths, mesh and bounds all come from that one run.
 */
#include "Runtime/Graphics/Sprites/GenerateSpriteOutline.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Graphics/Sprites/SpriteOutlineGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

SpritePixelRect GetSpritePixelRect(const Rectf& rect, int textureWidth, int textureHeight)
{
    // A rectangle reaching left of or below the texture is clipped to it.
    SpritePixelRect r;
    r.x0 = std::clamp(int(std::floor(rect.x)), 0, textureWidth);
    r.y0 = std::clamp(int(std::floor(rect.y)), 0, textureHeight);
    // Rounds outwards, and x0 as the lower limit keeps the width from going negative: x 10.3 and
    // width 5.2 give 10 to 16, and a rectangle wholly right of the texture gives width 0.
    r.x1 = std::clamp(int(std::ceil(rect.x + rect.width)), r.x0, textureWidth);
    r.y1 = std::clamp(int(std::ceil(rect.y + rect.height)), r.y0, textureHeight);
    return r;
}

namespace
{
unsigned ClampExtrude(unsigned extrude) { return std::clamp(extrude, 1u, 32u); }

// Detail 0.25 becomes tolerance 0.75 and anything above 1 becomes 0; a negative detail is passed
// on unchanged.
float ToleranceFromDetail(float detail) { return detail >= 0 ? 1.0f - std::min(detail, 1.0f) : detail; }
} // namespace

void GenerateSpriteOutline(PPtr<Texture2D> texturePtr, float pixelsToUnits, const Rectf& rect, Vector2f offset,
                           float detail, unsigned alphaTolerance, bool holeDetection, unsigned extrude,
                           int builderFlag, const SpriteOutlineOutputs& outputs)
{
    const Texture2D* texture = texturePtr;
    if (texture == nullptr)
        return;
    const int tw = texture->GetDataWidth(), th = texture->GetDataHeight();
    const SpritePixelRect pixelRect = GetSpritePixelRect(rect, tw, th);
    const int W = pixelRect.Width(), H = pixelRect.Height();

    std::vector<uint8_t> work(size_t(W) * size_t(H) * 4);
    {
        // The buffer holds the full texture, from which only the rectangle's rows are kept; the
        // scope frees it before the outline is built.
        std::vector<ColorRGBA32> copy(size_t(tw) * size_t(th));
        if (copy.empty() || !texture->GetPixels32(0, copy.data()))
        {
            ErrorString(kSpriteOutlineReadError, texture->GetInstanceID());
            return;
        }
        for (int r = 0; r < H; ++r)
            std::memcpy(&work[size_t(r) * size_t(W) * 4], &copy[size_t(pixelRect.y0 + r) * size_t(tw) + size_t(pixelRect.x0)],
                        size_t(W) * 4);
    }

    SpriteOutlineGenerator builder;
    builder.Generate(work.data(), W, H, ToleranceFromDetail(detail), alphaTolerance, holeDetection,
                     ClampExtrude(extrude), 1.0f, builderFlag);

    // The pivot in work-image pixels: the rectangle's centre plus the
    // offset, measured from the first copied column and row.
    const float E = rect.width * 0.5f + offset.x + (rect.x - float(pixelRect.x0));
    // With rect.y -4, height 20 and no offset, the first row is 0 and F is 10 - 4 = 6, the centre
    // of the unclipped rectangle.
    const float F = rect.height * 0.5f + offset.y + (rect.y - float(pixelRect.y0));
    const float p = pixelsToUnits;
    // Adding the first copied column and row moves the pivot from work-image to whole-texture
    // pixels.
    if (outputs.uvTransform != nullptr)
        *outputs.uvTransform = Vector4f{p, float(pixelRect.x0) + E, p, float(pixelRect.y0) + F};

    if (outputs.outlines != nullptr)
    {
        outputs.outlines->resize(size_t(builder.GetPathCount()));
        for (int i = 0; i < builder.GetPathCount(); ++i)
        {
            OutlineContour path;
            builder.GetPath(i, path);
            std::vector<Vector2f>& points = (*outputs.outlines)[size_t(i)];
            points.clear();
            for (const OutlineVertex& v : path.vertices)
                points.push_back(Vector2f{(v.x - E) / p, (v.y - F) / p});
        }
    }

    if (outputs.vertices != nullptr && outputs.indices != nullptr)
    {
        std::vector<Vector2f> points;
        std::vector<int32_t> triangles;
        builder.Triangulate(points, triangles);
        // Exactly 65536 vertices still fit, as the highest index is then 65535. Beyond that only
        // the mesh is dropped; outlines and bounds are still delivered.
        if (points.size() > kMaxSpriteVertices)
        {
            ErrorString("Sprite outline mesh needs more vertices than 16-bit indices reach; the mesh is not made.",
                        texture->GetInstanceID());
            triangles.clear();
        }
        // With no triangles the caller's vertices and indices keep their old contents.
        if (!triangles.empty())
        {
            outputs.vertices->clear();
            outputs.indices->clear();
            // Reversing the whole list flips every triangle's winding: 0 1 2, 3 4 5 becomes 5 4 3,
            // 2 1 0.
            std::reverse(triangles.begin(), triangles.end());
            for (int32_t index : triangles)
                outputs.indices->push_back(uint16_t(index));
            for (const Vector2f& point : points)
            {
                SpriteVertex vertex;
                vertex.pos = Vector3f((point.x - E) / p, (point.y - F) / p, 0);
                outputs.vertices->push_back(vertex);
            }
        }
    }

    if (outputs.rect != nullptr)
    {
        // When the generator reports no bounds, the whole work image stands in for them.
        Rectf bounds;
        *outputs.rect = builder.GetBoundingRect(bounds) ? bounds : Rectf{0, 0, float(W), float(H)};
    }
}
