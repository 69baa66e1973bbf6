// Packed bit vectors and compressed meshes: the bit stream, bit sizes by
// level with the texture-coordinate adjustment, quaternions, skin weights on
// the 31 scale, normals rebuilt from their sign, round trips at every level,
// and packed data from files that does not hold together.
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Meshes/CompressedMesh.h"
#include "Runtime/Meshes/Tests/MeshTestSupport.h"

#include <cmath>

namespace
{
// A triangle on the unit square's corners, with normals, uv0 and colours.
Mesh* FillCompressible(Mesh& mesh)
{
    // Positions span 0 to 10 over all axes, so packing them in n bits gives a step of 10 / (2^n -
    // 1).
    const Vector3f positions[] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
    mesh.SetVertices(positions, 3);
    // The z values are zero, negative and positive, one for each case of the sign that is stored
    // beside the packed normals.
    const Vector3f normals[] = {{1, 0, 0}, {0.6f, 0, -0.8f}, {0, 0.6f, 0.8f}};
    mesh.SetNormals(normals, 3);
    const Vector2f uv[] = {{0, 0}, {4, 0}, {0, 1}};
    mesh.SetUv(0, uv, 3);
    const ColorRGBA32 colors[] = {{1, 2, 3, 4}, {250, 0, 9, 255}, {0, 0, 0, 0}};
    mesh.SetColors32(colors, 3);
    const uint32_t triangles[] = {0, 1, 2};
    mesh.SetTriangles(triangles, 3, 0, kPrimitiveTriangles);
    return &mesh;
}

std::vector<Vector3f> PositionsOf(const Mesh& mesh)
{
    // GetVertices writes through a bare pointer, so the vector must have its full size before the
    // call.
    std::vector<Vector3f> out(mesh.GetVertexCount());
    mesh.GetVertices(out.data());
    return out;
}
} // namespace

TEST(PackedBitVector, ValuesFollowEachOtherLeastSignificantBitFirst)
{
    const uint32_t values[] = {5, 3, 7};
    PackedIntVector packed;
    packed.PackInts(values, 3);
    EXPECT_EQ(packed.m_BitSize, 3);
    // In three bits each, 5 fills bits 0 to 2, 3 fills bits 3 to 5 and 7 fills bits 6 to 8. That
    // is 5 + 24 + 448 = 477 = 0x1DD, with the low byte first; the 7 straddles the two bytes.
    EXPECT_EQ(packed.m_Data, (std::vector<uint8_t>{0xDD, 0x01}));
    uint32_t back[3] = {};
    packed.UnpackInts(back);
    EXPECT_EQ(std::vector<uint32_t>(back, back + 3), std::vector<uint32_t>(values, values + 3));

    // A largest value of 0 needs no bits, so the count alone describes the data. Packing into the
    // same vector again must also replace the bytes of the first run.
    const uint16_t zeros[] = {0, 0};
    packed.PackInts(zeros, 2);
    EXPECT_EQ(packed.m_BitSize, 0);
    EXPECT_TRUE(packed.m_Data.empty());
}

TEST(PackedBitVector, FloatsTakeTheirBitsAndTexCoordsAdjustByTheirRange)
{
    struct Case
    {
        std::vector<float> values;
        int base;
        bool adjust;
        int bits;
    };
    // With adjust set, the base moves by the base-2 logarithm of the range: a range of 4 gives 10
    // + 2 = 12, 0.25 gives 8 - 2 = 6, and 1e-9 would give about 8 - 30, which is held at 0.
    // Without adjust, a range of 10 leaves the base as it is.
    const Case cases[] = {
        {{0, 10, 3.3f}, 10, false, 10},    // level 3 positions
        {{0, 4, 1}, 10, true, 12},         // a span of 4 at level 2
        {{0, 0.25f}, 8, true, 6},          // a quarter takes two bits fewer
        {{0.5f, 0.5f}, 8, true, 0},        // no range: no bits
        {{0, 1e-9f}, 8, true, 0},          // an adjustment below 0 stores no bits
    };
    for (const Case& c : cases)
    {
        PackedFloatVector packed;
        packed.PackFloats(c.values.data(), 1, 4, int(c.values.size()), c.base, c.adjust);
        EXPECT_EQ(packed.m_BitSize, c.bits) << c.values[1];
        EXPECT_EQ(packed.m_Data.size(), PackedByteCount(uint32_t(c.bits), c.values.size()));
        std::vector<float> back(c.values.size());
        packed.UnpackFloats(back.data(), 1, 4, 0, -1);
        // With 0 bits the divisor (1 << 0) - 1 would be 0, so the range itself is the bound: all
        // values then come back as one number and are off by no more than the range.
        const float step = c.bits > 0 ? packed.m_Range / float((1u << c.bits) - 1) : packed.m_Range;
        for (std::size_t i = 0; i < back.size(); ++i)
            EXPECT_NEAR(back[i], c.values[i], step + 1e-6f) << i;
    }
}

TEST(PackedBitVector, AQuaternionIsTaggedByItsLargestComponent)
{
    const Quaternionf q(0, 0, 0, -1);
    PackedQuatVector packed;
    packed.PackQuats(&q, 1);
    // The fields are 3, 9, 10 and 10 bits wide and fill one 32-bit word. The tag is lowest; the
    // three small components follow, each 0 and so at the middle of its scale, rounded down: 255
    // of 511 and 511 of 1023. The middle is not hit exactly, hence the tolerance of 0.002 on x and
    // y below.
    const uint32_t word = 7u | (255u << 3) | (511u << 12) | (511u << 22);
    EXPECT_EQ(packed.m_Data, (std::vector<uint8_t>{uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16),
                                                   uint8_t(word >> 24)}));
    Quaternionf back;
    packed.UnpackQuats(&back);
    EXPECT_NEAR(back.w, -1.0f, 1e-5f);
    EXPECT_NEAR(back.x, 0.0f, 0.002f);
    EXPECT_NEAR(back.y, 0.0f, 0.002f);

    // All four components have the same size here, so whichever is picked as the largest, the
    // order and signs of the others must survive.
    const Quaternionf turn(0.5f, -0.5f, 0.5f, 0.5f);
    packed.PackQuats(&turn, 1);
    packed.UnpackQuats(&back);
    for (float d : {back.x - turn.x, back.y - turn.y, back.z - turn.z, back.w - turn.w})
        EXPECT_NEAR(d, 0.0f, 0.005f);
}

TEST_F(MeshTest, SmallCompressedMeshFixture)
{
    Mesh* mesh = NewMesh();
    const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->SetVertices(positions, 3);
    const uint32_t triangles[] = {0, 1, 2};
    mesh->SetTriangles(triangles, 3, 0, kPrimitiveTriangles);
    CompressedMesh compressed;
    compressed.Compress(*mesh, 3);
    EXPECT_EQ(compressed.m_Vertices.m_NumItems, 9u);
    // Level 3 takes 10 bits for a position component. Nine of them make 90 bits, which round up to
    // the 12 bytes compared below.
    EXPECT_EQ(compressed.m_Vertices.m_BitSize, 10);
    EXPECT_EQ(compressed.m_Vertices.m_Range, 1.0f);
    EXPECT_EQ(compressed.m_Vertices.m_Start, 0.0f);
    // 1023 at items 3 and 7: bits 30 to 39 and 70 to 79.
    EXPECT_EQ(compressed.m_Vertices.m_Data,
              (std::vector<uint8_t>{0, 0, 0, 0xC0, 0xFF, 0, 0, 0, 0xC0, 0xFF, 0, 0}));
    // The largest index is 2, so two bits are enough: 0 + (1 << 2) + (2 << 4) = 0x24.
    EXPECT_EQ(compressed.m_Triangles.m_BitSize, 2);
    EXPECT_EQ(compressed.m_Triangles.m_Data, (std::vector<uint8_t>{0x24}));
    EXPECT_TRUE(compressed.m_UV.IsEmpty());
    EXPECT_TRUE(compressed.m_Normals.IsEmpty());
}

TEST_F(MeshTest, CompressedMeshesRoundTripAtEveryLevelWithinTheirSteps)
{
    for (int level = 1; level <= 3; ++level)
    {
        Mesh* mesh = FillCompressible(*NewMesh());
        CompressedMesh compressed;
        compressed.Compress(*mesh, level);
        Mesh* back = NewMesh();
        ASSERT_EQ(compressed.Decompress(*back), nullptr) << level;
        // Indexed by level; entry 0 only fills the place of the unused level 0. The allowed error
        // grows from about 0.00001 at level 1 to 10 / 1023, about 0.01, at level 3.
        const int positionBits[] = {0, 20, 16, 10};
        const float step = 10.0f / float((1u << positionBits[level]) - 1);
        const std::vector<Vector3f> from = PositionsOf(*mesh), to = PositionsOf(*back);
        ASSERT_EQ(to.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(to[i][axis], from[i][axis], step) << level;
        // Indices and colours are packed as whole numbers, so they must come back exactly, unlike
        // the floats around them.
        EXPECT_EQ(back->m_IndexBuffer, mesh->m_IndexBuffer);
        ColorRGBA32 colors[3];
        back->GetColors32(colors);
        EXPECT_EQ(colors[1], (ColorRGBA32{250, 0, 9, 255}));
        Vector2f uv[3];
        back->GetUv(0, uv);
        EXPECT_NEAR(uv[1].x, 4.0f, 0.01f);

        // The z of a normal is rebuilt from x, y and a stored sign. It inherits the rounding of
        // both, so its tolerance below is wider than that of x.
        const StrideIterator<Vector3f> normals = back->m_VertexData.MakeStrideIterator<Vector3f>(kChannelNormal);
        EXPECT_NEAR(normals[0].x, 1.0f, 0.01f);
        EXPECT_TRUE(std::signbit(normals[0].z)) << "z of (1, 0, 0) comes back as -0";
        EXPECT_NEAR(normals[1].z, -0.8f, 0.05f);
        EXPECT_NEAR(normals[2].z, 0.8f, 0.05f);
    }
}

TEST_F(MeshTest, SkinWeightsAreStoredOnThe31Scale)
{
    Mesh* mesh = FillCompressible(*NewMesh());
    mesh->m_Skin.resize(3);
    mesh->m_Skin[0] = BoneInfluence{{0.5f, 0.3f, 0.19f, 0.01f}, {4, 3, 2, 1}};
    // A vertex whose weights are all 0 is stored as 31 and comes back bound fully to its first
    // bone, here bone 6.
    mesh->m_Skin[1] = BoneInfluence{{0, 0, 0, 0}, {6, 0, 0, 0}};
    mesh->m_Skin[2] = BoneInfluence{{0.75f, 0.25f, 0, 0}, {1, 2, 0, 0}};
    CompressedMesh compressed;
    compressed.Compress(*mesh, 1);
    std::vector<uint32_t> weights(compressed.m_Weights.m_NumItems);
    compressed.m_Weights.UnpackInts(weights.data());
    // Vertex 0 stores 0.5, 0.3 and 0.19 of 31 cut down to 15, 9 and 5; its fourth weight is not
    // stored, since it is what is left: 31 - 29 = 2. A vertex ends early once its sum reaches 31,
    // as 31 alone does for vertex 1 and 23 + 8 for vertex 2, so six numbers serve three vertices.
    EXPECT_EQ(weights, (std::vector<uint32_t>{15, 9, 5, 31, 23, 8}));

    Mesh* back = NewMesh();
    ASSERT_EQ(compressed.Decompress(*back), nullptr);
    const BoneInfluence& first = back->m_Skin[0];
    const float expected[] = {15.0f / 31, 9.0f / 31, 5.0f / 31, 2.0f / 31};
    for (int k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(first.weight[k], expected[k]) << k;
    EXPECT_EQ(first.boneIndex[3], 1);
    EXPECT_EQ(back->m_Skin[1].weight[0], 1.0f);
    EXPECT_EQ(back->m_Skin[1].boneIndex[0], 6);
    EXPECT_EQ(back->m_Skin[2].weight[2], 0.0f);
}

TEST_F(MeshTest, Uv1WithoutUv0IsDroppedWithTheError)
{
    Mesh* mesh = NewQuad();
    const Vector2f uv[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->SetUv(1, uv, 4);
    // The test only means something if the mesh really holds uv1 without uv0, so it is skipped
    // when SetUv leaves any other layout.
    if (!mesh->m_VertexData.HasChannel(kChannelTexCoord1) || mesh->m_VertexData.HasChannel(kChannelTexCoord0))
        GTEST_SKIP() << "the mesh cannot hold uv1 alone";
    LogCapture capture;
    CompressedMesh compressed;
    compressed.Compress(*mesh, 2);
    EXPECT_TRUE(Mentions(ErrorTexts(capture), "Meshes wich only have a UV1 channel"));
    EXPECT_TRUE(compressed.m_UV.IsEmpty());
}

TEST_F(MeshTest, PackedDataThatDoesNotHoldTogetherIsRefused)
{
    struct Case
    {
        const char* name;
        std::function<void(CompressedMesh&)> damage;
        const char* reason;
    };
    // Each damage breaks one rule and leaves the earlier checks satisfied. Lowering a count, for
    // instance, never makes the bytes too few, so the count itself has to be checked. Items of 0
    // bits need no bytes at all, so a huge count passes the byte check and needs a limit of its
    // own.
    const Case cases[] = {
        {"short bytes", [](CompressedMesh& c) { c.m_Vertices.m_Data.pop_back(); }, "bytes are too few"},
        {"bit size 33", [](CompressedMesh& c) { c.m_Triangles.m_BitSize = 33; }, "bit size is above 32"},
        {"partial vertex", [](CompressedMesh& c) { c.m_Vertices.m_NumItems = 8; }, "not whole vertices"},
        {"missing vertex", [](CompressedMesh& c) { c.m_Triangles.m_NumItems = 1; c.m_Triangles.m_Data = {9}; c.m_Triangles.m_BitSize = 4; },
         "name vertices it does not have"},
        {"weights run out", [](CompressedMesh& c) { c.m_Weights.m_NumItems = 1; }, "run out"},
        {"uv count", [](CompressedMesh& c) { c.m_UV.m_NumItems = 4; }, "disagree on the vertex count"},
        {"huge count of 0 bits", [](CompressedMesh& c) { c.m_NormalSigns.m_NumItems = 0xFFFFFFF0u; c.m_NormalSigns.m_BitSize = 0; },
         "more items than a mesh can"},
    };
    for (const Case& c : cases)
    {
        Mesh* mesh = FillCompressible(*NewMesh());
        mesh->m_Skin.resize(3);
        // A single full weight per vertex packs to one item of 31, three in all. The case that
        // cuts the count to 1 therefore leaves vertices 1 and 2 without weights.
        mesh->m_Skin[0].weight[0] = mesh->m_Skin[1].weight[0] = mesh->m_Skin[2].weight[0] = 1.0f;
        CompressedMesh compressed;
        compressed.Compress(*mesh, 2);
        c.damage(compressed);
        Mesh* back = NewMesh();
        const char* reason = compressed.Decompress(*back);
        // This must be an ASSERT: building a std::string from a null reason on the next line would
        // be undefined.
        ASSERT_NE(reason, nullptr) << c.name;
        EXPECT_NE(std::string(reason).find(c.reason), std::string::npos) << c.name << ": " << reason;
    }
}

TEST_F(MeshTest, AStoredCompressedMeshNamingMissingVerticesIsRefusedByName)
{
    Mesh* mesh = FillCompressible(*NewMesh());
    mesh->SetName("Broken");
    mesh->m_IndexBuffer[2] = 7; // past the three vertices, set behind the checks
    // With compression set, the mesh is written in packed form, so the bad index travels through
    // the file and has to be caught when it is unpacked on reading.
    mesh->m_MeshCompression = 1;
    const Bytes bytes = WriteObject(*mesh);
    Mesh* read = NewEmptyMesh();
    LogCapture capture;
    ReadObject(*read, bytes);
    EXPECT_TRUE(Mentions(ErrorTexts(capture), "Mesh 'Broken' cannot be read"));
    EXPECT_EQ(read->GetVertexCount(), 0u);
    EXPECT_TRUE(read->m_IndexBuffer.empty());
}
