#include "Runtime/GfxDevice/BlendShapeData.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr int kVertices = 37;

// Which vertices a shape's offsets name, in the order stored.
enum class Indices
{
    Every,
    EveryThird,
    FirstOnly,
    LastOnly,
    Falling,
    Repeated,
    None,
};

std::vector<uint32_t> IndicesOf(Indices kind)
{
    std::vector<uint32_t> out;
    switch (kind)
    {
    case Indices::Every:
        for (uint32_t v = 0; v < kVertices; ++v)
            out.push_back(v);
        break;
    case Indices::EveryThird:
        for (uint32_t v = 1; v < kVertices; v += 3)
            out.push_back(v);
        break;
    case Indices::FirstOnly: out = {0}; break;
    case Indices::LastOnly: out = {kVertices - 1}; break;
    case Indices::Falling:
        for (int v = kVertices - 1; v >= 0; v -= 5)
            out.push_back(uint32_t(v));
        break;
    case Indices::Repeated: out = {2, 5, 5, 9}; break;
    case Indices::None: break;
    }
    return out;
}

struct Layout
{
    const char* name;
    int stride, normalOffset, tangentOffset;
    bool normals, tangents;
};

// One channel of one frame (full weight 100) a shape, offsets and source
// floats from a fixed sequence, every seventh source float -0.
struct ShapesFixture
{
    BlendShapeData data;
    std::vector<float> weights;
    std::vector<uint8_t> source;
    uint32_t seed = 777;

    float Next()
    {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24) * 4.0f - 2.0f;
    }

    ShapesFixture(const Layout& layout, const std::vector<Indices>& shapes, bool mixedParts)
    {
        source.resize(size_t(layout.stride) * kVertices);
        for (size_t f = 0; f < source.size() / 4; ++f)
        {
            const float x = f % 7 == 3 ? -0.0f : Next();
            std::memcpy(source.data() + f * 4, &x, 4);
        }
        for (size_t s = 0; s < shapes.size(); ++s)
        {
            MeshBlendShape shape;
            shape.firstVertex = uint32_t(data.vertices.size());
            for (uint32_t index : IndicesOf(shapes[s]))
            {
                BlendShapeVertex offset;
                offset.vertex = Vector3f(Next(), Next(), Next());
                offset.normal = Vector3f(Next(), Next(), Next());
                offset.tangent = Vector3f(Next(), Next(), Next());
                offset.index = index;
                data.vertices.push_back(offset);
            }
            shape.vertexCount = uint32_t(data.vertices.size()) - shape.firstVertex;
            // Mixed: position only, with normals, with all three, in turn.
            shape.hasNormals = !mixedParts || s % 3 != 0;
            shape.hasTangents = !mixedParts || s % 3 == 2;
            data.shapes.push_back(shape);
            data.fullWeights.push_back(100);
            MeshBlendShapeChannel channel;
            channel.frameIndex = int(s);
            channel.frameCount = 1;
            data.channels.push_back(channel);
            // Mostly inside the frame, one past it (limited to 1), one too small to count.
            weights.push_back(s % 5 == 4 ? 0.005f : s % 4 == 1 ? 130.0f : 10.0f + 17.0f * float(s));
        }
    }

    SkinMeshInfo Info(const Layout& layout)
    {
        SkinMeshInfo info;
        info.inVertices = source.data();
        info.inStride = layout.stride;
        info.normalOffset = layout.normalOffset;
        info.tangentOffset = layout.tangentOffset;
        info.skinNormals = layout.normals;
        info.skinTangents = layout.tangents;
        info.vertexCount = kVertices;
        info.blendshapeCount = int(weights.size());
        info.blendshapeWeights = weights.data();
        info.blendshapes = &data;
        return info;
    }
};

// Adding every channel's shapes in one pass over the vertices must give
// the bytes of copying the source and adding one whole shape after another
// in channel order: the same roundings per vertex, untouched lanes and the
// bytes between parts kept (-0 stays -0), and shapes whose offsets repeat
// or fall added all the same.
TEST(BlendShapeApplyTest, AllChannelsAtOnceEqualOneShapeAfterAnother)
{
    const Layout layouts[] = {
        {"packed position, normal, tangent", 40, 12, 24, true, true},
        {"spread position, normal, tangent", 48, 16, 32, true, true},
        {"packed position, normal", 24, 12, 0, true, false},
        {"position only", 12, 0, 0, false, false},
    };
    using I = Indices;
    const std::vector<std::vector<Indices>> shapeSets = {
        {I::Every},
        {I::Every, I::Every, I::Every},
        {I::EveryThird, I::LastOnly, I::FirstOnly},
        {I::FirstOnly, I::Every, I::EveryThird, I::Every},
        {I::Every, I::EveryThird, I::Every, I::EveryThird, I::Every, I::FirstOnly, I::LastOnly},
        {I::None, I::EveryThird, I::None},
        {I::Falling, I::Every},
        {I::Every, I::Repeated},
        {I::Repeated},
        {I::EveryThird, I::Falling},
        {I::Every, I::Every, I::Every, I::Every, I::Falling},
        {},
    };
    for (const Layout& layout : layouts)
        for (size_t set = 0; set < shapeSets.size(); ++set)
            for (bool mixedParts : {false, true})
            {
                ShapesFixture fixture(layout, shapeSets[set], mixedParts);
                const SkinMeshInfo info = fixture.Info(layout);
                std::vector<uint8_t> expected = fixture.source;
                for (size_t s = 0; s < fixture.weights.size(); ++s)
                    ApplyBlendShape(fixture.data.shapes[s], fixture.data, fixture.weights[s] / 100.0f, info,
                                    expected.data());
                std::vector<uint8_t> out(fixture.source.size(), 0xCD);
                ApplyBlendShapes(info, out.data());
                EXPECT_TRUE(std::memcmp(out.data(), expected.data(), out.size()) == 0)
                    << layout.name << ", shape set " << set << (mixedParts ? ", mixed parts" : "");
            }
}
} // namespace
