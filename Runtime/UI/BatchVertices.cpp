#include "Runtime/UI/BatchVertices.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Math/ColorPacking.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/UI/SameBits.h"

namespace UI
{
namespace
{

// The element's upper-left 3x3 divided by the length of its first column
// (a column too short to divide by is taken as it is: scaled by one).
// Both are forced inline: called apart, they cost more than the vertex.
[[gnu::always_inline]] inline void NormalizedRotation(const Matrix4x4f& m, float n[9])
{
    const float length = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    const float scale = length > 1e-6f ? 1.0f / length : 1.0f;
    const int source[9] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
    for (int i = 0; i < 9; ++i)
        n[i] = m[source[i]] * scale;
}

[[gnu::always_inline]] inline Vector3f Rotate(const float n[9], float x, float y, float z)
{
    return {n[0] * x + n[3] * y + n[6] * z, n[1] * x + n[4] * y + n[7] * z, n[2] * x + n[5] * y + n[8] * z};
}

// Each byte value as a 0..1 float, in gamma and in linear space, worked out
// once: per vertex channel it was a division, and in linear space a power.
struct ChannelTables
{
    float gamma[256];
    float linear[256];
};

const ChannelTables& GetChannelTables()
{
    static const ChannelTables tables = [] {
        ChannelTables made;
        for (int c = 0; c < 256; ++c)
        {
            made.gamma[c] = float(c) / 255.0f;
            made.linear[c] = GammaToLinearSpace(made.gamma[c]);
        }
        return made;
    }();
    return tables;
}

// What consecutive elements and vertices mostly share, worked out once per
// run of equal inputs: an element's rotation and colour factors, a vertex's
// colour, normal and tangent. Inputs are compared bit for bit, so every
// answer is the one working it out again would give.
struct SharedWork
{
    bool hasElement = false;
    float rotationIn[9];
    ColorRGBAf tint;
    float groupAlpha = 0;
    float n[9];
    ColorRGBAf mul;

    bool hasColor = false, hasNormal = false, hasTangent = false;
    ColorRGBA32 colorIn, colorOut;
    Vector3f normalIn, normalOut;
    Vector3f tangentIn, tangentOut;

    template <bool kLinear>
    void StartElement(const BatchElement& e, const ColorRGBAf& canvasColor)
    {
        const float* m = e.matrix.GetPtr();
        const float rotation[9] = {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
        if (hasElement && SameBits(rotation, rotationIn) && SameBits(e.color, tint) && SameBits(e.groupAlpha, groupAlpha))
            return;
        std::memcpy(rotationIn, rotation, sizeof rotation);
        tint = e.color;
        groupAlpha = e.groupAlpha;
        ColorRGBAf t = e.color;
        if constexpr (kLinear)
            t = GammaToLinearSpace(t);
        mul = {canvasColor.r * t.r, canvasColor.g * t.g, canvasColor.b * t.b, canvasColor.a * t.a * e.groupAlpha};
        NormalizedRotation(e.matrix, n);
        hasElement = true;
        hasColor = hasNormal = hasTangent = false;
    }

    ColorRGBA32 Color(ColorRGBA32 in, const float* channel, const float* alpha)
    {
        if (!hasColor || !SameBits(in, colorIn))
        {
            colorIn = in;
            colorOut = {PackColorChannel(channel[in.r] * mul.r), PackColorChannel(channel[in.g] * mul.g),
                        PackColorChannel(channel[in.b] * mul.b), PackColorChannel(alpha[in.a] * mul.a)};
            hasColor = true;
        }
        return colorOut;
    }

    static const Vector3f& Rotated(const float n[9], const Vector3f& in, bool& has, Vector3f& lastIn, Vector3f& lastOut)
    {
        if (!has || !SameBits(in, lastIn))
        {
            lastIn = in;
            lastOut = Rotate(n, in.x, in.y, in.z);
            has = true;
        }
        return lastOut;
    }
    const Vector3f& Normal(const Vector3f& in) { return Rotated(n, in, hasNormal, normalIn, normalOut); }
    const Vector3f& Tangent(const Vector3f& in) { return Rotated(n, in, hasTangent, tangentIn, tangentOut); }
};

template <bool kLinear>
UIVertex* WriteElement(const BatchElement& e, const ColorRGBAf& canvasColor, UIVertex* out, MinMaxAABB& runBox,
                       SharedWork& shared)
{
    shared.StartElement<kLinear>(e, canvasColor);
    const ChannelTables& tables = GetChannelTables();
    const float* const channel = kLinear ? tables.linear : tables.gamma;
    const Matrix4x4f& m = e.matrix;
    // The box grows in a local, from the position in registers: grown in
    // place, each vertex would read back what the one before just stored.
    MinMaxAABB box = runBox;
    for (int v = 0; v < e.vertexCount; ++v, ++out)
    {
        const UIVertex& in = e.vertices[v];
        const Vector3f position = m.MultiplyPoint3(in.position);
        out->position = position;
        out->normal = shared.Normal(in.normal);
        const Vector3f& t = shared.Tangent(Vector3f(in.tangent.x, in.tangent.y, in.tangent.z));
        out->tangent = {t.x, t.y, t.z, in.tangent.w};
        out->uv0 = in.uv0;
        out->uv1 = in.uv1;
        out->color = shared.Color(in.color, channel, tables.gamma);
        box.Encapsulate(position);
    }
    runBox = box;
    return out;
}

template <bool kLinear>
int WriteRuns(const DrawRun* runs, int runCount, const ColorRGBAf& canvasColor, UIVertex* out, MinMaxAABB& bounds,
              MinMaxAABB* runBounds)
{
    UIVertex* const start = out;
    SharedWork shared;
    for (int r = 0; r < runCount; ++r)
    {
        MinMaxAABB box;
        const DrawRun& run = runs[r];
        if (run.batchable)
            for (int i = 0; i < run.elementCount; ++i)
            {
                const BatchElement& e = run.first[i];
                if (e.vertexCount <= 0)
                    continue;
                // A count without vertices still holds its place, so that
                // the indices of what follows stay right.
                out = e.vertices != nullptr ? WriteElement<kLinear>(e, canvasColor, out, box, shared)
                                            : std::fill_n(out, e.vertexCount, UIVertex());
            }
        if (box.m_Min.x <= box.m_Max.x)
        {
            bounds.Encapsulate(box.m_Min);
            bounds.Encapsulate(box.m_Max);
        }
        runBounds[r] = box;
    }
    return int(out - start);
}

void WriteQuad(uint16_t* out, int first)
{
    const int pattern[6] = {0, 1, 2, 2, 3, 0};
    for (int i = 0; i < 6; ++i)
        out[i] = uint16_t(first + pattern[i]);
}
} // namespace

std::vector<MeshRunRange> PackRunsIntoMeshes(const DrawRun* runs, int runCount)
{
    std::vector<MeshRunRange> meshes;
    int first = 0, sum = 0;
    for (int w = 0; w < runCount; ++w)
    {
        sum += runs[w].vertexCount;
        if (sum >= kBatchVertexLimit)
        {
            meshes.push_back({first, w - first});
            first = w;
            sum = runs[w].vertexCount;
        }
    }
    if (runCount > 0)
        meshes.push_back({first, runCount - first});
    return meshes;
}

ColorRGBAf CanvasColorForAlpha(float canvasAlpha)
{
    const uint8_t a8 = uint8_t(std::floor(canvasAlpha * 255.0f + 0.5f));
    return {1, 1, 1, float(a8) / 255.0f};
}

int WriteBatchVertices(const DrawRun* runs, int runCount, const ColorRGBAf& canvasColor, bool linear, UIVertex* out,
                       MinMaxAABB& bounds, MinMaxAABB* runBounds)
{
    return linear ? WriteRuns<true>(runs, runCount, canvasColor, out, bounds, runBounds)
                  : WriteRuns<false>(runs, runCount, canvasColor, out, bounds, runBounds);
}

int CountBatchIndices(const DrawRun* runs, int runCount)
{
    int count = 0;
    for (int r = 0; r < runCount; ++r)
        if (runs[r].batchable)
            count += 6 * (runs[r].vertexCount / 4);
    return count;
}

int WriteBatchIndices(const DrawRun* runs, int runCount, uint16_t* out, int* indexCounts)
{
    int written = 0, vertexOffset = 0;
    for (int r = 0; r < runCount; ++r)
    {
        const int quads = runs[r].batchable ? runs[r].vertexCount / 4 : 0;
        for (int q = 0; q < quads; ++q)
            WriteQuad(out + written + 6 * q, vertexOffset + 4 * q);
        indexCounts[r] = 6 * quads;
        written += 6 * quads;
        if (runs[r].batchable)
            vertexOffset += runs[r].vertexCount;
    }
    return written;
}
} // namespace UI
