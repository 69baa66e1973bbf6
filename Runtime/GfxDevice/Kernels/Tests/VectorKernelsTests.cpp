/*
 * Checks the matrix, vertex transform and skinning kernels against hand-worked results and against
 * slow references summed in double. The helpers build column-major matrices, with the translation
 * in elements 12 to 14, and the tests pass them on as plain float pointers. Results are compared
 * exactly where the arithmetic is exact or bytes are copied, and within a tolerance where rounding
 * may differ. Random inputs come from generators seeded with a constant inside each test, so no
 * test depends on another having run. Several output buffers carry sentinel values after the last
 * vertex to catch writes that run over.
 */
#include "Runtime/GfxDevice/Kernels/MatrixKernels.h"
#include "Runtime/GfxDevice/Kernels/SkinningKernels.h"
#include "Runtime/GfxDevice/Kernels/VertexTransformKernels.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

namespace
{
using Mat = std::array<float, 16>;

Mat Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }
Mat Translation(float x, float y, float z)
{
    Mat m = Identity();
    m[12] = x, m[13] = y, m[14] = z;
    return m;
}
Mat Scale(float s)
{
    Mat m = Identity();
    m[0] = m[5] = m[10] = s;
    return m;
}
// Fills all sixteen elements, the last row included, so the product tests also cover matrices
// whose last row isn't 0, 0, 0, 1.
Mat RandomMatrix(std::mt19937& random)
{
    std::uniform_real_distribution<float> value(-2, 2);
    Mat m;
    for (float& f : m)
        f = value(random);
    return m;
}

// Reference product in double: column c of out = a applied to column c of b.
Mat Reference(const Mat& a, const Mat& b)
{
    Mat out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
        {
            double sum = 0;
            // a[r + 4 * k] is row r of a's column k. For out[12] the sum is a[0] b[12] + a[4]
            // b[13] + a[8] b[14] + a[12] b[15].
            for (int k = 0; k < 4; ++k)
                sum += double(a[r + 4 * k]) * b[k + 4 * c];
            out[r + 4 * c] = float(sum);
        }
    return out;
}

// The tolerance is absolute, so it has to widen as the compared values grow. EXPECT lets the loop
// go on and report each element that is off.
void ExpectNear(const float* actual, const float* expected, int count, float tolerance = 1e-5f)
{
    for (int i = 0; i < count; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

TEST(MatrixKernelsTest, ProductOrderAndIdentity)
{
    std::mt19937 random(1);
    const Mat b = RandomMatrix(random);
    Mat out;
    // The temporary matrix lives until the end of this statement, so its data pointer is valid for
    // the whole call.
    MultiplyMatrices4x4_NEON(Identity().data(), b.data(), out.data());
    EXPECT_EQ(out, b);

    // Translate x Scale scales first, then translates.
    MultiplyMatrices4x4_NEON(Translation(1, 2, 3).data(), Scale(2).data(), out.data());
    const Mat expected = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
    EXPECT_EQ(out, expected);
    MultiplyMatrices4x4_NEON(Scale(2).data(), Translation(1, 2, 3).data(), out.data());
    // In this order the translation is scaled too: 2 x 1 = 2, where the product above has 1.
    EXPECT_EQ(out[12], 2.0f);

    for (int i = 0; i < 20; ++i)
    {
        const Mat x = RandomMatrix(random), y = RandomMatrix(random);
        MultiplyMatrices4x4_NEON(x.data(), y.data(), out.data());
        const Mat reference = Reference(x, y);
        ExpectNear(out.data(), reference.data(), 16);
    }
}

TEST(MatrixKernelsTest, CopyAndTranspose)
{
    std::mt19937 random(2);
    const Mat m = RandomMatrix(random);
    Mat copy{}, transposed, twice;
    CopyMatrix4x4_NEON(m.data(), copy.data());
    EXPECT_EQ(copy, m);
    TransposeMatrix4x4_NEON(m.data(), transposed.data());
    // Element r + 4c must come from c + 4r: row 1 of column 0 from element 4, row 0 of column 3
    // from element 3.
    EXPECT_EQ(transposed[1], m[4]);
    EXPECT_EQ(transposed[12], m[3]);
    TransposeMatrix4x4_NEON(transposed.data(), twice.data());
    EXPECT_EQ(twice, m);
    // copy still equals m here. With source and destination the same, the kernel has to read
    // elements before it overwrites them.
    TransposeMatrix4x4_NEON(copy.data(), copy.data());
    EXPECT_EQ(copy, transposed) << "in place";
}

TEST(MatrixKernelsTest, ArraysWithAndWithoutBase)
{
    std::mt19937 random(3);
    constexpr int kCount = 5;
    std::vector<Mat> a(kCount), b(kCount), out(kCount);
    for (int i = 0; i < kCount; ++i)
        a[i] = RandomMatrix(random), b[i] = RandomMatrix(random);
    const Mat base = RandomMatrix(random);

    MultiplyMatrixArray4x4_NEON(a[0].data(), b[0].data(), out[0].data(), kCount);
    for (int i = 0; i < kCount; ++i)
        ExpectNear(out[i].data(), Reference(a[i], b[i]).data(), 16);

    // Worked out before the call below, which overwrites a. The order is base x (a x b).
    std::vector<Mat> expected(kCount);
    for (int i = 0; i < kCount; ++i)
        expected[i] = Reference(base, Reference(a[i], b[i]));
    // The result may replace a.
    MultiplyMatrixArrayWithBase4x4_NEON(base.data(), a[0].data(), b[0].data(), a[0].data(), kCount);
    // Elements of a x b stay within 4 x 2 x 2 = 16, those of the full product within 4 x 2 x 16 =
    // 128. Rounding errors grow with them, hence the wider tolerance.
    for (int i = 0; i < kCount; ++i)
        ExpectNear(a[i].data(), expected[i].data(), 16, 1e-4f);
}

// One source vertex of position, normal, a 12-byte block and a tangent.
struct StreamVertex
{
    float position[3];
    // Has to follow the position directly: the kernels read it 12 bytes past the position and take
    // no pointer for it.
    float normal[3];
    uint8_t extra[12];
    float tangent[4];
};

TEST(VertexTransformKernelsTest, OutputSizesPerMember)
{
    Mat m = Translation(1, 2, 3);
    constexpr int kVertices = 3;
    StreamVertex source[kVertices] = {};
    // Vertex v gets the bytes 16v to 16v + 11, so no two vertices share a value and a block taken
    // from the wrong vertex shows.
    for (int v = 0; v < kVertices; ++v)
        for (int i = 0; i < 12; ++i)
            source[v].extra[i] = static_cast<uint8_t>(v * 16 + i);
    struct Case
    {
        bool normals, tangents;
        int member, bytesPerVertex;
    };
    // The members are 12 / 4 = 3, 6 + 3 = 9 and 12 + 3 = 15. The sizes are 12 + 12 = 24, then 12
    // more for the normal and 16 more for the tangent.
    for (const Case& c : {Case{false, false, 3, 24}, Case{true, false, 9, 36}, Case{true, true, 15, 52}})
    {
        // ASSERT, because a wrong member, such as -1, must not go on to index the table.
        ASSERT_EQ(GetTransformVertexStreamMember(c.normals, c.tangents, 12), c.member);
        std::vector<uint8_t> out(kVertices * c.bytesPerVertex + 8, 0xEE);
        TransformVertexStream_NEON[c.member](&source[0], &source[kVertices], source[0].extra, m.data(), out.data(),
                                             sizeof(StreamVertex), source[0].tangent);
        for (size_t i = kVertices * c.bytesPerVertex; i < out.size(); ++i)
            EXPECT_EQ(out[i], 0xEE) << "written past the last vertex";
        // The copied block follows the normal but precedes the tangent, so only the normal moves
        // it.
        const int extraOffset = c.normals ? 24 : 12;
        for (int v = 0; v < kVertices; ++v)
            EXPECT_EQ(std::memcmp(out.data() + v * c.bytesPerVertex + extraOffset, source[v].extra, 12), 0);
    }
    // Refused in turn for a tangent without a normal, a count that isn't a multiple of 4 and a
    // count above 20.
    EXPECT_EQ(GetTransformVertexStreamMember(false, true, 0), -1);
    EXPECT_EQ(GetTransformVertexStreamMember(true, false, 6), -1);
    EXPECT_EQ(GetTransformVertexStreamMember(true, true, 24), -1);
}

TEST(VertexTransformKernelsTest, TransformsPositionNormalAndTangent)
{
    // Rotation 90 degrees about z, then translation.
    Mat m = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    // The position becomes x = 5 - 2 = 3, y = 6 + 1 = 7, z = 7 + 3 = 10. The normal turns from x
    // to y and the tangent from y to -x, both without the translation.
    StreamVertex vertex = {{1, 2, 3}, {1, 0, 0}, {}, {0, 1, 0, -1}};
    float out[3 + 3 + 4];
    // Member 12 copies no bytes, so it doesn't read the extra source, which may then be null.
    TransformVertexStream_NEON[12](&vertex, &vertex + 1, nullptr, m.data(), out, sizeof(StreamVertex), vertex.tangent);
    const float expected[] = {3, 7, 10, 0, 1, 0, -1, 0, 0, -1};
    EXPECT_EQ(std::memcmp(out, expected, sizeof(out)), 0);
}

TEST(VertexTransformKernelsTest, EveryMemberMatchesAReference)
{
    std::mt19937 random(4);
    const Mat m = RandomMatrix(random);
    constexpr int kVertices = 7;
    std::uniform_real_distribution<float> value(-10, 10);
    std::vector<StreamVertex> source(kVertices);
    for (StreamVertex& v : source)
    {
        for (float& f : v.position)
            f = value(random);
        for (float& f : v.normal)
            f = value(random);
        for (float& f : v.tangent)
            f = value(random);
        for (uint8_t& b : v.extra)
            b = static_cast<uint8_t>(random());
    }
    for (int member = 0; member < kTransformVertexStreamMembers; ++member)
    {
        // Undoes the member numbering: 17 has normals and tangents and copies (17 % 6) x 4 = 20
        // bytes, so a vertex takes 12 + 12 + 20 + 16 = 60.
        const bool normals = member >= 6, tangents = member >= 12;
        const int copied = (member % 6) * 4;
        const int size = 12 + (normals ? 12 : 0) + copied + (tangents ? 16 : 0);
        // The copied block comes from the extra source at the stride; 12 bytes
        // of extra room sit behind a vertex, so take the block from the normal on.
        std::vector<uint8_t> out(kVertices * size);
        TransformVertexStream_NEON[member](source.data(), source.data() + kVertices, source[0].normal, m.data(),
                                           out.data(), sizeof(StreamVertex), source[0].tangent);
        for (int v = 0; v < kVertices; ++v)
        {
            const uint8_t* o = out.data() + v * size;
            const float* p = source[v].position;
            for (int r = 0; r < 3; ++r)
            {
                float got;
                std::memcpy(&got, o + r * 4, 4);
                // Elements 3, 7, 11 and 15 are random too but take no part: the position isn't
                // divided by w.
                const double want = double(m[12 + r]) + double(m[r]) * p[0] + double(m[4 + r]) * p[1] + double(m[8 + r]) * p[2];
                EXPECT_NEAR(got, want, 1e-4) << member;
            }
            int offset = 12;
            if (normals)
            {
                for (int r = 0; r < 3; ++r)
                {
                    float got;
                    std::memcpy(&got, o + offset + r * 4, 4);
                    const float* n = source[v].normal;
                    const double want = double(m[r]) * n[0] + double(m[4 + r]) * n[1] + double(m[8 + r]) * n[2];
                    EXPECT_NEAR(got, want, 1e-4) << member;
                }
                offset += 12;
            }
            // When nothing is copied the length is 0 and memcmp answers 0, so members 0, 6 and 12
            // need no case of their own.
            EXPECT_EQ(std::memcmp(o + offset, source[v].normal, copied), 0) << member;
            offset += copied;
            if (tangents)
            {
                float got[4];
                std::memcpy(got, o + offset, 16);
                // Exact, because w is copied from the source and not computed.
                EXPECT_EQ(got[3], source[v].tangent[3]);
            }
        }
    }
}

struct SpriteVertex
{
    float position[3];
    float uv[2];
};

TEST(VertexTransformKernelsTest, SpriteMembers)
{
    // 90 degrees about y: column 0 = (0, 0, -1), column 2 = (1, 0, 0).
    Mat m = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    SpriteVertex source[2] = {{{1, 0, 0}, {0.25f, 0.5f}}, {{0, 0, 1}, {1, 0}}};
    const uint32_t color = 0x11223344;

    // 13 floats are 52 bytes: position 0-2, normal 3-5, colour 6, uv 7-8, tangent 9-12.
    float out[2 * 13];
    ASSERT_EQ(GetTransformSpriteVerticesMember(true, true), kSpriteTransformNormalTangent);
    TransformSpriteVertices_NEON[kSpriteTransformNormalTangent](&source[0], &source[2], m.data(), out, color);
    for (int v = 0; v < 2; ++v)
    {
        const float* o = out + v * 13;
        // Minus column 2 is (-1, -0, -0). As floats -0 and 0 compare equal, so either sign of zero
        // passes.
        EXPECT_EQ(o[3], -1.0f);
        EXPECT_EQ(o[4], -0.0f);
        EXPECT_EQ(o[5], -0.0f);
        uint32_t c;
        // This slot holds the colour's bits, not a float value, so they are copied out and
        // compared as an integer.
        std::memcpy(&c, o + 6, 4);
        EXPECT_EQ(c, color);
        EXPECT_EQ(o[7], source[v].uv[0]);
        EXPECT_EQ(o[9], 0.0f);
        EXPECT_EQ(o[10], 0.0f);
        EXPECT_EQ(o[11], -1.0f);
        EXPECT_EQ(o[12], -1.0f) << "tangent w";
    }
    // With no translation, vertex 0 at (1, 0, 0) lands on column 0 and vertex 1 at (0, 0, 1) on
    // column 2.
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[2], -1.0f);
    EXPECT_EQ(out[13 + 0], 1.0f);

    ASSERT_EQ(GetTransformSpriteVerticesMember(true, false), kSpriteTransformNormal);
    // Tangents without normals fall back to the position member here, where the mesh lookup
    // answers -1.
    ASSERT_EQ(GetTransformSpriteVerticesMember(false, true), kSpriteTransformPosition);
    std::vector<uint8_t> plain(2 * 24 + 4, 0xEE), withNormal(2 * 36 + 4, 0xEE);
    TransformSpriteVertices_NEON[kSpriteTransformPosition](&source[0], &source[2], m.data(), plain.data(), color);
    TransformSpriteVertices_NEON[kSpriteTransformNormal](&source[0], &source[2], m.data(), withNormal.data(), color);
    EXPECT_EQ(plain[48], 0xEE);
    EXPECT_EQ(withNormal[72], 0xEE);
    EXPECT_EQ(std::memcmp(plain.data() + 24 + 12, &color, 4), 0);
    EXPECT_EQ(std::memcmp(withNormal.data() + 36 + 24, &color, 4), 0);
}

// The PNT layout of 40 bytes; its first 12 and 24 bytes also serve as a P and a PN vertex.
struct PNTVertex
{
    float position[3], normal[3], tangent[4];
};

TEST(SkinningKernelsTest, OneBoneTranslationMovesPositionsOnly)
{
    // Bone 0 is the identity, so a kernel that ignored the index would leave the position at (1,
    // 1, 1) instead of (2, 3, 4).
    Mat bones[2] = {Identity(), Translation(1, 2, 3)};
    PNTVertex vertex = {{1, 1, 1}, {0, 1, 0}, {1, 0, 0, -1}}, out;
    const int32_t influence = 1;
    SkinVertices_NEON[0][kSkinPositionNormalTangent](bones[0].data(), &vertex, &vertex + 1, &influence, &out);
    const PNTVertex expected = {{2, 3, 4}, {0, 1, 0}, {1, 0, 0, -1}};
    EXPECT_EQ(std::memcmp(&out, &expected, sizeof(out)), 0);
}

TEST(SkinningKernelsTest, EqualWeightsOfOneBoneMatchOneBone)
{
    std::mt19937 random(5);
    Mat bones[3] = {RandomMatrix(random), RandomMatrix(random), RandomMatrix(random)};
    PNTVertex vertex = {{1, -2, 3}, {0.5f, 0.5f, 0}, {0, 0, 1, -1}};
    const int32_t one = 2;
    // The weights sum to 1 and all name bone 2, so the blend is that bone's matrix again and the
    // three kernels must agree within rounding.
    const BoneInfluence2 two = {{0.5f, 0.5f}, {2, 2}};
    const BoneInfluence4 four = {{0.25f, 0.25f, 0.25f, 0.25f}, {2, 2, 2, 2}};
    for (int channels : {kSkinPosition, kSkinPositionNormal, kSkinPositionNormalTangent})
    {
        PNTVertex a{}, b{}, c{};
        const int floats = channels == kSkinPosition ? 3 : channels == kSkinPositionNormal ? 6 : 10;
        // The end depends on the layout: one vertex is 3, 6 or 10 floats, and &vertex + 1 would
        // hand the P and PN kernels more than one.
        const auto* end = reinterpret_cast<const float*>(&vertex) + floats;
        SkinVertices_NEON[0][channels](bones[0].data(), &vertex, end, &one, &a);
        SkinVertices_NEON[1][channels](bones[0].data(), &vertex, end, &two, &b);
        SkinVertices_NEON[2][channels](bones[0].data(), &vertex, end, &four, &c);
        ExpectNear(&b.position[0], &a.position[0], floats, 1e-5f);
        ExpectNear(&c.position[0], &a.position[0], floats, 1e-5f);
        // The results start zeroed, so w reads 0 unless the PNT member wrote it.
        EXPECT_EQ(a.tangent[3], channels == kSkinPositionNormalTangent ? -1.0f : 0.0f);
    }
}

TEST(SkinningKernelsTest, FourBonesMatchAReferenceAndKeepTheLayout)
{
    std::mt19937 random(6);
    std::vector<Mat> bones(6);
    for (Mat& bone : bones)
        bone = RandomMatrix(random);
    constexpr int kVertices = 9;
    std::uniform_real_distribution<float> value(-3, 3), weight(0, 1);
    std::vector<float> source(kVertices * 6);
    for (float& f : source)
        f = value(random);
    std::vector<BoneInfluence4> influences(kVertices);
    // These weights don't sum to 1 in general. The kernel takes them as given, so the reference
    // below doesn't normalise them either.
    for (BoneInfluence4& influence : influences)
        for (int k = 0; k < 4; ++k)
            influence.weight[k] = weight(random), influence.index[k] = static_cast<int32_t>(random() % bones.size());
    std::vector<float> out(kVertices * 6 + 1, 123.0f);
    SelectSkinVertices_NEON(4, true, false)(bones[0].data(), source.data(), source.data() + source.size(),
                                            influences.data(), out.data());
    EXPECT_EQ(out.back(), 123.0f);
    for (int v = 0; v < kVertices; ++v)
    {
        double blended[16] = {};
        for (int k = 0; k < 4; ++k)
            for (int e = 0; e < 16; ++e)
                blended[e] += double(influences[v].weight[k]) * bones[influences[v].index[k]][e];
        const float* p = &source[v * 6];
        for (int r = 0; r < 3; ++r)
        {
            // Blended elements can reach 4 x 2 = 8 and a coordinate 8 + 3 x 8 x 3 = 80, hence the
            // wide tolerance.
            EXPECT_NEAR(out[v * 6 + r], blended[12 + r] + blended[r] * p[0] + blended[4 + r] * p[1] + blended[8 + r] * p[2], 1e-3);
            EXPECT_NEAR(out[v * 6 + 3 + r], blended[r] * p[3] + blended[4 + r] * p[4] + blended[8 + r] * p[5], 1e-3);
        }
    }
}

TEST(SkinningKernelsTest, Dispatcher)
{
    // Bone counts 1, 2 and 4 select rows 0, 1 and 2 of the table.
    EXPECT_EQ(SelectSkinVertices_NEON(1, false, false), SkinVertices_NEON[0][kSkinPosition]);
    EXPECT_EQ(SelectSkinVertices_NEON(2, true, false), SkinVertices_NEON[1][kSkinPositionNormal]);
    EXPECT_EQ(SelectSkinVertices_NEON(4, true, true), SkinVertices_NEON[2][kSkinPositionNormalTangent]);
    EXPECT_EQ(SelectSkinVertices_NEON(4, false, true), nullptr);
    EXPECT_EQ(SelectSkinVertices_NEON(3, true, false), nullptr);
    EXPECT_EQ(SelectSkinVertices_NEON(0, true, false), nullptr);
}
} // namespace
