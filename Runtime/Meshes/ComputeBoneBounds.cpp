/*
 * Grows one box per bone around the vertices that bone weighs. ComputeBoneBounds first finds the
 * lowest and highest position of each vertex over its blend-shape records, and GrowBones then
 * carries those points into bone space through the bind poses. Boxes are only enlarged, never
 * reset, so the caller passes in boneCount boxes already in their starting state.
 */
#include "Runtime/Meshes/ComputeBoneBounds.h"

#include <vector>

namespace
{
void GrowBones(const Matrix4x4f* bindPoses, uint32_t boneCount, const BoneInfluence& influence, const Vector3f& a,
               const Vector3f& b, bool two, MinMaxAABB* out)
{
    for (int k = 0; k < 4; ++k)
    {
        const int bone = influence.boneIndex[k];
        // An index outside the bind poses must be skipped, because it would reach past the end of
        // both bindPoses and out.
        if (influence.weight[k] <= 0 || bone < 0 || uint32_t(bone) >= boneCount)
            continue;
        out[bone].Encapsulate(bindPoses[bone].MultiplyPoint3(a));
        if (two)
            out[bone].Encapsulate(bindPoses[bone].MultiplyPoint3(b));
    }
}
} // namespace

void ComputeBoneBounds(const Matrix4x4f* bindPoses, uint32_t boneCount, StrideIterator<Vector3f> positions,
                       const BoneInfluence* skin, uint32_t vertexCount, const BlendShapeData& shapes,
                       MinMaxAABB* outBounds)
{
    if (shapes.vertices.empty())
    {
        for (uint32_t v = 0; v < vertexCount; ++v)
            GrowBones(bindPoses, boneCount, skin[v], positions[v], positions[v], false, outBounds);
        return;
    }
    std::vector<Vector3f> minimum(vertexCount), maximum(vertexCount);
    // Both extremes start at the undeformed position, so it always stays in the range: z 0 with a
    // shape offset of 1 gives 0 to 1.
    for (uint32_t v = 0; v < vertexCount; ++v)
        minimum[v] = maximum[v] = positions[v];
    for (const BlendShapeVertex& shapeVertex : shapes.vertices)
    {
        if (shapeVertex.index >= vertexCount)
            continue;
        const Vector3f p = positions[shapeVertex.index] + shapeVertex.vertex;
        Vector3f& lo = minimum[shapeVertex.index];
        Vector3f& hi = maximum[shapeVertex.index];
        lo = Vector3f(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Vector3f(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    for (uint32_t v = 0; v < vertexCount; ++v)
        GrowBones(bindPoses, boneCount, skin[v], minimum[v], maximum[v], true, outBounds);
}
