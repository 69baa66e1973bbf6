/*
 * Checks how blend shapes and bones deform mesh vertices, and how blend shape channels are found
 * and cleared. Channel weights are turned into weights of single frames, shapes add their weighted
 * offsets to a vertex buffer, and skinning then transforms the result by the bone poses. Small
 * hand-made meshes have their results written out, while a larger generated mesh is used to
 * compare the vectorized kernel with the portable one. Output buffers are mostly filled with a
 * marker byte first, so that skipped or missing writes show up.
 */
#include "Runtime/GfxDevice/BlendShapeData.h"
#include "Runtime/GfxDevice/Kernels/SkinningKernels.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Reads three floats at a byte offset. The copy avoids casting the byte pointer, so the offset
// needs no particular alignment, but twelve bytes must be available from there on.
Vector3f DeformFloat3(const std::vector<uint8_t>& bytes, size_t at)
{
    Vector3f v;
    std::memcpy(&v, bytes.data() + at, 12);
    return v;
}

// One vertex at the origin and one channel whose frame k moves it along
// axis k (frame 0 by x, 1 by y, 2 by z), with the given full weights.
struct FrameFixture
{
    BlendShapeData data;
    std::vector<uint8_t> vertex = std::vector<uint8_t>(12, 0);
    float weight = 0;

    explicit FrameFixture(std::vector<float> fullWeights)
    {
        for (size_t k = 0; k < fullWeights.size(); ++k)
        {
            BlendShapeVertex offset;
            offset.vertex = Vector3f(k == 0 ? 1.0f : 0.0f, k == 1 ? 1.0f : 0.0f, k == 2 ? 1.0f : 0.0f);
            data.vertices.push_back(offset);
            MeshBlendShape shape;
            // All shapes share one list of offsets and each owns a slice of it. Here slice k is
            // the single entry k, so the axis along which the vertex ends up moving tells which
            // frame was applied.
            shape.firstVertex = uint32_t(k);
            shape.vertexCount = 1;
            data.shapes.push_back(shape);
            data.fullWeights.push_back(fullWeights[k]);
        }
        MeshBlendShapeChannel channel;
        channel.name.Assign("Frames", kMemGeometry);
        // One channel spans all the frames, and their full weights are expected in rising order,
        // as in 10, 20, 40.
        channel.frameCount = int(fullWeights.size());
        data.channels.push_back(channel);
    }

    // Runs the whole channel evaluation for one weight and returns the moved vertex. As the vertex
    // starts at the origin, the result is directly the weight given to each frame.
    Vector3f Apply(float channelWeight)
    {
        weight = channelWeight;
        SkinMeshInfo info;
        info.inVertices = vertex.data();
        info.inStride = 12;
        info.vertexCount = 1;
        info.blendshapeCount = 1;
        info.blendshapeWeights = &weight;
        info.blendshapes = &data;
        // The marker bytes make sure that the source is copied to the output even when no frame
        // has any weight; the cases that expect (0, 0, 0) would fail otherwise.
        std::vector<uint8_t> out(12, 0xCD);
        ApplyBlendShapes(info, out.data());
        return DeformFloat3(out, 0);
    }
};

TEST(SkinDeformationTest, ChannelWeightsPickAndWeighTheirFrames)
{
    // Below the first full weight a frame fades in from nothing: 25 of 50 gives 0.5. Between two
    // frames the weights cross over: 30 lies halfway from 20 to 40, so both get 0.5. Past the last
    // frame it stays at 1, and negative weights give 0. Tiny weights are dropped by their share of
    // the full weight, not by their own size: 0.005 of 100 is 0.00005 and vanishes, while 0.0002
    // of 1 is kept.
    struct Case
    {
        std::vector<float> fullWeights;
        float weight;
        Vector3f expected; // frame k's weight on axis k
    };
    const Case cases[] = {
        {{100}, 50, {0.5f, 0, 0}},
        {{100}, 200, {1, 0, 0}},
        {{50, 100}, 25, {0.5f, 0, 0}},
        {{50, 100}, 50, {1, 0, 0}},
        {{50, 100}, 75, {0.5f, 0.5f, 0}},
        {{50, 100}, 100, {0, 1, 0}},
        {{50, 100}, 150, {0, 1, 0}},
        {{10, 20, 40}, 30, {0, 0.5f, 0.5f}},
        {{10, 20, 40}, 15, {0.5f, 0.5f, 0}},
        {{100}, 0.0001f, {0, 0, 0}},
        {{100}, -30, {0, 0, 0}},
        {{1}, 0.0002f, {0.0002f, 0, 0}},
        {{100}, 0.005f, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        FrameFixture fixture(c.fullWeights);
        EXPECT_EQ(fixture.Apply(c.weight), c.expected) << c.fullWeights.size() << " frames, weight " << c.weight;
    }
}

TEST(SkinDeformationTest, AShapeChangesOnlyTheChannelsBothItAndTheMeshHave)
{
    // Position, normal, tangent packed; every offset is (1, 2, 3).
    struct Case
    {
        bool meshNormals, meshTangents, shapeNormals, shapeTangents;
        // Normals move when both the mesh and the shape have them. Tangents move only if both
        // sides have normals and tangents, so in the third and fourth rows the tangents stay put
        // although mesh and shape both have them.
        bool normalMoves, tangentMoves;
    };
    const Case cases[] = {
        {true, true, true, true, true, true},
        {true, true, true, false, true, false},
        {true, true, false, true, false, false},
        {false, true, true, true, false, false},
        {true, false, true, true, true, false},
    };
    for (const Case& c : cases)
    {
        BlendShapeData data;
        BlendShapeVertex offset;
        offset.vertex = offset.normal = offset.tangent = Vector3f(1, 2, 3);
        data.vertices.push_back(offset);
        MeshBlendShape shape;
        shape.vertexCount = 1;
        shape.hasNormals = c.shapeNormals;
        shape.hasTangents = c.shapeTangents;
        data.shapes.push_back(shape);

        // Position at the origin, normal (0, 0, 1), tangent (1, 0, 0) and tangent w of -1: ten
        // floats, 40 bytes.
        const float source[10] = {0, 0, 0, 0, 0, 1, 1, 0, 0, -1};
        std::vector<uint8_t> out(40);
        std::memcpy(out.data(), source, 40);
        SkinMeshInfo info;
        info.inStride = 40;
        info.normalOffset = 12;
        info.tangentOffset = 24;
        info.skinNormals = c.meshNormals;
        info.skinTangents = c.meshTangents;
        // This call changes the buffer in place, so the source was copied into it beforehand. The
        // weight of 2 counts as 1: the normal becomes (0, 0, 1) + (1, 2, 3) = (1, 2, 4), where an
        // unlimited weight would give (2, 4, 7).
        ApplyBlendShape(data.shapes[0], data, 2.0f, info, out.data());

        EXPECT_EQ(DeformFloat3(out, 0), Vector3f(1, 2, 3)) << "weight limited to 1";
        EXPECT_EQ(DeformFloat3(out, 12), c.normalMoves ? Vector3f(1, 2, 4) : Vector3f(0, 0, 1));
        EXPECT_EQ(DeformFloat3(out, 24), c.tangentMoves ? Vector3f(2, 2, 3) : Vector3f(1, 0, 0));
        float w;
        std::memcpy(&w, out.data() + 36, 4);
        EXPECT_EQ(w, -1.0f) << "tangent w is never changed";
    }
}

// Vertices of position, normal, tangent with 1, 2 or 4 bones each, built
// from a fixed sequence so that every run sees the same numbers.
struct SkinFixture
{
    int bones;
    bool normals, tangents;
    int stride;
    std::vector<uint8_t> vertices;
    std::vector<int32_t> skin1;
    std::vector<BoneInfluence2> skin2;
    std::vector<BoneInfluence4> skin4;
    std::vector<Matrix4x4f> poses;
    uint32_t seed = 12345;

    // Steps a linear congruential generator, whose unsigned overflow wraps by definition. The
    // upper 24 bits fit a float exactly and are scaled to the range from -2 up to but not
    // including 2.
    float Next()
    {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24) * 4.0f - 2.0f;
    }
    // The top four bits give 0 to 15, and the remainder by 6 keeps the index within the six poses
    // built below. The number of poses and this divisor have to change together.
    int NextBone() { return int((seed = seed * 1664525u + 1013904223u) >> 28) % 6; }

    SkinFixture(int bonesPerVertex, bool withNormals, bool withTangents, int count)
        : bones(bonesPerVertex), normals(withNormals), tangents(withTangents),
          stride(12 + (withNormals ? 12 : 0) + (withTangents ? 16 : 0))
    {
        for (int b = 0; b < 6; ++b)
        {
            Matrix4x4f m;
            for (float& e : m.m_Data)
                e = Next();
            // Matrices are stored by columns, so elements 3, 7, 11 and 15 form the bottom row.
            // Setting it to 0, 0, 0, 1 keeps the random matrix affine, with the translation in
            // elements 12 to 14.
            m.m_Data[3] = m.m_Data[7] = m.m_Data[11] = 0;
            m.m_Data[15] = 1;
            poses.push_back(m);
        }
        vertices.resize(size_t(count) * size_t(stride));
        for (int v = 0; v < count; ++v)
        {
            for (int f = 0; f < stride / 4; ++f)
            {
                const float x = Next();
                std::memcpy(&vertices[size_t(v) * size_t(stride) + size_t(f) * 4], &x, 4);
            }
            // All three skin arrays are filled whatever the bone count is. The generator therefore
            // advances equally for each count, and Info can take the number of vertices from skin1
            // in every case.
            skin1.push_back(NextBone());
            const float a = (Next() + 2) / 4;
            // Next() + 2 lies in 0 to 4, so a lies in 0 to 1 and the two weights add up to 1.
            // Braced initialisers are evaluated from left to right, so the bone indices come out
            // in the same order everywhere.
            skin2.push_back({{a, 1 - a}, {NextBone(), NextBone()}});
            const float b = (Next() + 2) / 8, c = (Next() + 2) / 8;
            // The first three weights are each below 0.5 and the last one takes whatever is left
            // of 1. It can be negative: 0.4, 0.4 and 0.4 leave -0.2.
            skin4.push_back({{a / 2, b, c, 1 - a / 2 - b - c}, {NextBone(), NextBone(), NextBone(), NextBone()}});
        }
    }

    // Describes the fixture's arrays without copying them, so the fixture and the output buffer
    // must outlive the returned object, and the buffer must be as large as the vertices.
    SkinMeshInfo Info(uint8_t* out)
    {
        SkinMeshInfo info;
        info.bonesPerVertex = bones;
        info.compactSkin = bones == 1 ? static_cast<const void*>(skin1.data())
                           : bones == 2 ? static_cast<const void*>(skin2.data())
                                        : static_cast<const void*>(skin4.data());
        info.boneCount = int(poses.size());
        info.cachedPose = poses.data();
        info.inVertices = vertices.data();
        info.outVertices = out;
        info.inStride = info.outStride = stride;
        info.normalOffset = 12;
        // Without normals the tangent follows the position directly and starts at byte 12.
        info.tangentOffset = normals ? 24 : 12;
        info.skinNormals = normals;
        info.skinTangents = tangents;
        info.vertexCount = int(skin1.size());
        return info;
    }
};

// Packed vertices (normal at 12, tangent at 24) take the nine-float path;
// spread ones (16, 32) the per-channel one. Both must round alike, touch
// neither the tangent's w nor the bytes between, and follow each index.
TEST(SkinDeformationTest, PackedAndSpreadVerticesBlendBitForBit)
{
    constexpr int kVertices = 7;
    BlendShapeData data;
    for (int i = 0; i < kVertices; ++i)
    {
        BlendShapeVertex offset;
        // The added 0.37 keeps f away from zero for the first vertex, as the normal and the
        // tangent divide by it.
        const float f = float(i) + 0.37f;
        offset.vertex = Vector3f(f * 0.1f, -f * 1.7f, f * 3.3f);
        offset.normal = Vector3f(1.0f / f, f * f, -0.013f * f);
        offset.tangent = Vector3f(-f, 0.71f / f, f * 0.29f);
        // 3 and 7 have no common factor, so the products run through 0, 3, 6, 2, 5, 1, 4. A blend
        // that used the position in the list instead of the stored index would move the wrong
        // vertices.
        offset.index = uint32_t((i * 3) % kVertices); // every vertex once, out of order
        data.vertices.push_back(offset);
    }
    MeshBlendShape shape;
    shape.vertexCount = kVertices;
    shape.hasNormals = shape.hasTangents = true;
    data.shapes.push_back(shape);

    // Blends the shape into a generated buffer of the given layout and returns ten floats per
    // vertex in a fixed order, so that results from different strides can be compared by index.
    auto blend = [&](int stride, int normalOffset, int tangentOffset, float weight) {
        std::vector<uint8_t> out(size_t(stride) * kVertices);
        for (size_t b = 0; b < out.size(); b += 4)
        {
            // The start value depends on the byte position, so every field differs from its
            // neighbours and a write to the wrong place changes the outcome.
            const float value = float(b) * 0.173f - 5.0f;
            std::memcpy(out.data() + b, &value, 4);
        }
        SkinMeshInfo info;
        info.inStride = stride;
        info.normalOffset = normalOffset;
        info.tangentOffset = tangentOffset;
        info.skinNormals = info.skinTangents = true;
        ApplyBlendShape(data.shapes[0], data, weight, info, out.data());
        std::vector<float> floats; // position, normal, tangent xyzw of each vertex
        for (int v = 0; v < kVertices; ++v)
            for (int at : {0, 4, 8, normalOffset, normalOffset + 4, normalOffset + 8, tangentOffset, tangentOffset + 4,
                           tangentOffset + 8, tangentOffset + 12})
            {
                float value;
                std::memcpy(&value, out.data() + size_t(v * stride + at), 4);
                floats.push_back(value);
            }
        return floats;
    };
    for (float weight : {0.3f, 0.77f, 1.0f})
    {
        const std::vector<float> packed = blend(40, 12, 24, weight), spread = blend(48, 16, 32, weight);
        // A weight of 0 adds nothing, so this run returns the start values from which the expected
        // results are computed.
        std::vector<float> untouched = blend(40, 12, 24, 0.0f);
        ASSERT_EQ(packed.size(), spread.size());
        for (size_t k = 0; k < packed.size(); ++k)
        {
            // Every tenth float is a tangent w and must be unchanged. All the others must differ
            // from the start, which rules out a blend that does nothing.
            if (k % 10 == 9)
                EXPECT_EQ(packed[k], untouched[k]) << "tangent w of vertex " << k / 10;
            else
                EXPECT_NE(packed[k], untouched[k]) << k;
        }
        // The spread layout starts from other bytes: compare what the shape added.
        const std::vector<float> spreadStart = blend(48, 16, 32, 0.0f);
        for (size_t k = 0; k < packed.size(); ++k)
        {
            // k = 23 is component 3 of vertex 2, the x of its normal.
            const int v = int(k / 10), c = int(k % 10);
            if (c == 9)
                continue;
            // The offsets are stored out of order, so the entry for this vertex has to be searched
            // for: vertex 1, for example, belongs to entry 5, as 5 * 3 % 7 = 1.
            uint32_t slot = 0;
            for (int i = 0; i < kVertices; ++i)
                if (data.vertices[size_t(i)].index == uint32_t(v))
                    slot = uint32_t(i);
            const BlendShapeVertex& o = data.vertices[slot];
            const float d[9] = {o.vertex.x, o.vertex.y, o.vertex.z, o.normal.x, o.normal.y, o.normal.z,
                                o.tangent.x, o.tangent.y, o.tangent.z};
            // Exact equality is intended. The expectation does one multiplication and one addition
            // in single precision, and both layouts have to round in the same way.
            EXPECT_EQ(packed[k], untouched[k] + weight * d[c]) << "packed " << k;
            EXPECT_EQ(spread[k], spreadStart[k] + weight * d[c]) << "spread " << k;
        }
    }
}

TEST(SkinDeformationTest, VectorKernelsEqualThePortableOnesBitForBit)
{
    struct Case
    {
        bool normals, tangents;
    };
    // Tangents without normals are left out here because the vectorized kernel declines that
    // combination; it has its own test below.
    const Case channelSets[] = {{false, false}, {true, false}, {true, true}};
    for (int bones : {1, 2, 4})
        for (const Case& c : channelSets)
        {
            // 37 is odd, so a kernel that takes vertices in groups of 2, 4 or 8 also has to deal
            // with a remainder.
            SkinFixture fixture(bones, c.normals, c.tangents, 37);
            // The two buffers start with different bytes. Any byte that neither kernel writes
            // would stay unequal, so the comparison also shows that the vertices are filled
            // completely.
            std::vector<uint8_t> vector(fixture.vertices.size(), 0xAA), portable(fixture.vertices.size(), 0x55);
            EXPECT_TRUE(SkinMeshVectorized(fixture.Info(vector.data())));
            SkinMeshGeneric(fixture.Info(portable.data()));
            EXPECT_EQ(vector, portable) << bones << " bones, normals " << c.normals << ", tangents " << c.tangents;

            // The portable result itself, recomputed for the last vertex in
            // double precision from the blended matrix.
            const size_t last = size_t(36) * size_t(fixture.stride);
            // Blends the bone matrices first and transforms once. Doubles keep the reference's own
            // rounding far below the tolerance of 1e-4, which leaves room for the single-precision
            // kernel.
            double m[16] = {};
            for (int k = 0; k < bones; ++k)
            {
                const int bone = bones == 1 ? fixture.skin1[36]
                                 : bones == 2 ? fixture.skin2[36].index[k]
                                              : fixture.skin4[36].index[k];
                const float w = bones == 1 ? 1.0f : bones == 2 ? fixture.skin2[36].weight[k] : fixture.skin4[36].weight[k];
                for (int e = 0; e < 16; ++e)
                    m[e] += double(w) * fixture.poses[size_t(bone)].m_Data[e];
            }
            const Vector3f p = DeformFloat3(fixture.vertices, last);
            const Vector3f skinned = DeformFloat3(portable, last);
            for (int r = 0; r < 3; ++r)
                EXPECT_NEAR(skinned[r], m[r] * p.x + m[4 + r] * p.y + m[8 + r] * p.z + m[12 + r], 1e-4) << bones;
        }
}

TEST(SkinDeformationTest, AScalingBoneScalesNormalsAndTangentsAndKeepsTangentW)
{
    // The position becomes (2, 4, 6), the normal (0, 2, 0) and the tangent (2, 0, 0): directions
    // take on the bone's scale and are not brought back to unit length. The w of -1 is passed
    // through.
    const float source[10] = {1, 2, 3, 0, 1, 0, 1, 0, 0, -1};
    const int32_t skin[1] = {0};
    Matrix4x4f scale;
    scale.SetScale(Vector3f(2, 2, 2));
    for (bool vectorized : {true, false})
    {
        std::vector<uint8_t> out(40, 0);
        SkinMeshInfo info;
        info.bonesPerVertex = 1;
        info.compactSkin = skin;
        info.boneCount = 1;
        info.cachedPose = &scale;
        info.inVertices = reinterpret_cast<const uint8_t*>(source);
        info.outVertices = out.data();
        info.inStride = info.outStride = 40;
        info.normalOffset = 12;
        info.tangentOffset = 24;
        info.skinNormals = info.skinTangents = true;
        info.vertexCount = 1;
        if (vectorized)
            EXPECT_TRUE(SkinMeshVectorized(info));
        else
            SkinMeshGeneric(info);
        EXPECT_EQ(DeformFloat3(out, 0), Vector3f(2, 4, 6));
        EXPECT_EQ(DeformFloat3(out, 12), Vector3f(0, 2, 0));
        EXPECT_EQ(DeformFloat3(out, 24), Vector3f(2, 0, 0));
        float w;
        std::memcpy(&w, out.data() + 36, 4);
        EXPECT_EQ(w, -1.0f);
    }
}

TEST(SkinDeformationTest, TangentsWithoutNormalsFallBackToPositionsOnly)
{
    SkinFixture fixture(2, false, true, 5);
    std::vector<uint8_t> out(fixture.vertices.size(), 0x77);
    const SkinMeshInfo info = fixture.Info(out.data());
    // False means that the vectorized kernel did not take the job, and the caller has to use the
    // portable one.
    EXPECT_FALSE(SkinMeshVectorized(info));
    SkinMeshGeneric(info);
    for (int v = 0; v < 5; ++v)
    {
        EXPECT_NE(out[size_t(v) * 28], 0x77) << "position written";
        // The stride is 28, so bytes 12 to 27 hold the tangent. The marker has to survive there:
        // without normals the tangent is neither skinned nor copied from the source.
        for (int b = 12; b < 28; ++b)
            EXPECT_EQ(out[size_t(v) * 28 + size_t(b)], 0x77) << "tangent left alone";
    }
}

TEST(SkinDeformationTest, AnUnknownBoneCountOrNoVerticesWriteNothing)
{
    struct Case
    {
        int bonesPerVertex;
        int vertexCount;
    };
    // Three and zero bones per vertex are not supported counts; the last case has a valid count
    // but no vertices.
    for (const Case c : {Case{3, 4}, Case{0, 4}, Case{2, 0}})
    {
        SkinFixture fixture(2, true, false, 4);
        std::vector<uint8_t> out(fixture.vertices.size(), 0x11);
        SkinMeshInfo info = fixture.Info(out.data());
        info.bonesPerVertex = c.bonesPerVertex;
        info.vertexCount = c.vertexCount;
        // True although nothing was written: there is no work left for the portable kernel. This
        // differs from the tangent case above, where false asks for the fallback.
        EXPECT_TRUE(SkinMeshVectorized(info));
        SkinMeshGeneric(info);
        // The full deformation must leave the output alone too, so not even the source vertices
        // are copied.
        DeformSkinnedMesh(info);
        EXPECT_EQ(out, std::vector<uint8_t>(out.size(), 0x11)) << c.bonesPerVertex << " " << c.vertexCount;
    }
}

TEST(SkinDeformationTest, DeformingCopiesAppliesShapesThenSkins)
{
    // Three position-only vertices; one shape lifts vertex 1 by (0, 0, 4);
    // the bone moves everything by (10, 0, 0).
    const float source[9] = {0, 0, 0, 1, 0, 0, 2, 0, 0};
    const int32_t skin[3] = {0, 0, 0};
    BlendShapeData data;
    BlendShapeVertex offset;
    offset.vertex = Vector3f(0, 0, 4);
    offset.index = 1;
    data.vertices.push_back(offset);
    data.shapes.push_back(MeshBlendShape{0, 1, false, false});
    data.fullWeights.push_back(100);
    MeshBlendShapeChannel channel;
    channel.frameCount = 1;
    data.channels.push_back(channel);
    Matrix4x4f move;
    move.SetTranslate(Vector3f(10, 0, 0));
    // Half of the full weight of 100, so the lift of 4 becomes 2. With shapes and bones vertex 1
    // goes from (1, 0, 0) to (1, 0, 2) and then to (11, 0, 2).
    float weight = 50;

    struct Case
    {
        const char* name;
        bool bones, shapes;
        Vector3f vertex1;
    };
    const Case cases[] = {
        {"neither: a byte copy", false, false, {1, 0, 0}},
        {"shapes only", false, true, {1, 0, 2}},
        {"bones only", true, false, {11, 0, 0}},
        {"shapes, then bones", true, true, {11, 0, 2}},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> out(36, 0);
        SkinMeshInfo info;
        info.bonesPerVertex = 1;
        info.compactSkin = skin;
        // A bone count of 0 turns skinning off, even though the skin data and the one bone per
        // vertex stay set; the blend shape count works the same way for the shapes.
        info.boneCount = c.bones ? 1 : 0;
        info.cachedPose = c.bones ? &move : nullptr;
        info.blendshapeCount = c.shapes ? 1 : 0;
        info.blendshapeWeights = &weight;
        info.blendshapes = &data;
        info.inVertices = reinterpret_cast<const uint8_t*>(source);
        info.outVertices = out.data();
        info.inStride = info.outStride = 12;
        info.vertexCount = 3;
        DeformSkinnedMeshJob(&info);
        EXPECT_EQ(DeformFloat3(out, 12), c.vertex1) << c.name;
        // The shape has no entry for vertex 2, so only the bone may move it.
        EXPECT_EQ(DeformFloat3(out, 24), c.bones ? Vector3f(12, 0, 0) : Vector3f(2, 0, 0)) << c.name;
        // This is the z of vertex 1, the float that the shape would have raised if it were applied
        // to the source instead of a copy.
        EXPECT_EQ(source[5], 0.0f) << "the source is never written";
    }
}

TEST(BlendShapeDataTest, ChannelsAreFoundByIndexNameAndHash)
{
    BlendShapeData data;
    const char* names[] = {"Smile", "Blink", "Smile", "smile"};
    for (uint32_t c = 0; c < 4; ++c)
    {
        MeshBlendShapeChannel channel;
        channel.name.Assign(names[c], kMemGeometry);
        // The hashes are set by hand and have nothing to do with the names. The first two channels
        // share 7 and the others get 102 and 103, so the hash search is tested on duplicates
        // without needing a real collision.
        channel.nameHash = c < 2 ? 7u : 100u + c;
        data.channels.push_back(channel);
    }
    struct NameCase
    {
        int index;
        const char* name;
    };
    // An index below or past the list gives an empty string, never null, so callers can use the
    // result directly.
    for (const NameCase c : {NameCase{-1, ""}, NameCase{0, "Smile"}, NameCase{3, "smile"}, NameCase{4, ""}})
        EXPECT_STREQ(data.GetChannelName(c.index), c.name) << c.index;
    struct FindCase
    {
        const char* name;
        int index;
    };
    // Names must match in full and in case. "Smile" occurs at 0 and 2 and the first one wins,
    // "Blin" does not match as a prefix, and an empty name finds nothing.
    for (const FindCase c : {FindCase{"Smile", 0}, FindCase{"smile", 3}, FindCase{"Blink", 1}, FindCase{"Blin", -1},
                             FindCase{"", -1}})
        EXPECT_EQ(data.GetChannelIndexByName(c.name), c.index) << c.name;
    EXPECT_EQ(data.GetChannelIndexByNameHash(7), 0);
    EXPECT_EQ(data.GetChannelIndexByNameHash(103), 3);
    EXPECT_EQ(data.GetChannelIndexByNameHash(8), -1);
}

TEST(BlendShapeDataTest, ClearFreesTheArraysAndKeepsTheChannelListsCapacity)
{
    FrameFixture fixture({10, 20});
    BlendShapeData& data = fixture.data;
    // Gives the list more room than its single channel needs, so that the check below can tell
    // kept capacity from a new allocation.
    data.channels.reserve(8);
    // A capacity of 0 afterwards means that the memory of vertices, shapes and full weights was
    // given back, not just that their size was reset. The channel list is emptied but keeps its
    // storage.
    data.Clear();
    EXPECT_TRUE(data.vertices.empty());
    EXPECT_EQ(data.vertices.capacity(), 0u);
    EXPECT_EQ(data.shapes.capacity(), 0u);
    EXPECT_EQ(data.fullWeights.capacity(), 0u);
    EXPECT_TRUE(data.channels.empty());
    EXPECT_GE(data.channels.capacity(), 8u);
    EXPECT_STREQ(data.GetChannelName(0), "");
}
} // namespace
