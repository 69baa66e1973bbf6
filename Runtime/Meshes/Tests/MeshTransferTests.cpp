/*
 * These tests fix the stored byte layout of a mesh and what reading it back must yield.
 * TriangleFixture spells out the bytes by hand and FillTriangle builds the same mesh through the
 * API, so the two must change together, field for field. Most tests take a mesh from one of these,
 * pass it through WriteObject or ReadObject, and compare bytes, arrays or logged errors. The
 * remaining tests cover the type tree, instance copies and arrays that point into a resource
 * image.
 */
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Meshes/Tests/MeshTestSupport.h"

namespace
{
// Compares two nodes and then their subtrees recursively, in order, so the same children in a
// different sequence count as different.
bool SameTypeTree(const TypeTree& a, const TypeTree& b)
{
    if (a.m_Type != b.m_Type || a.m_Name != b.m_Name || a.m_MetaFlag != b.m_MetaFlag || a.m_IsArray != b.m_IsArray ||
        a.m_Version != b.m_Version || a.m_ByteSize != b.m_ByteSize || a.m_Children.size() != b.m_Children.size())
        return false;
    // Only i is tested against an end; the child counts compared above keep j in range.
    for (auto i = a.m_Children.begin(), j = b.m_Children.begin(); i != a.m_Children.end(); ++i, ++j)
        if (!SameTypeTree(*i, *j))
            return false;
    return true;
}

// Writes six floats, centre before extent. The extent is half the size: a box from 0 to 2 is
// stored as centre 1, extent 1.
void StoredAABB(Bytes& b, const AABB& box)
{
    for (float v : {box.m_Center.x, box.m_Center.y, box.m_Center.z, box.m_Extent.x, box.m_Extent.y, box.m_Extent.z})
        MeshFloat(b, v);
}

// The stored form of an empty compressed block: five float and six integer bit vectors.
void EmptyCompressedMesh(Bytes& b)
{
    // Each float vector takes five words, the last one shared by the bit size and its padding. The
    // integer vectors below have no range or start, which leaves three words each.
    for (int i = 0; i < 5; ++i)
    {
        Le32(b, 0);       // m_NumItems
        MeshFloat(b, 0);  // m_Range
        MeshFloat(b, 0);  // m_Start
        Le32(b, 0);       // m_Data
        Le32(b, 0);       // m_BitSize and padding
    }
    for (int i = 0; i < 6; ++i)
    {
        Le32(b, 0);
        Le32(b, 0);
        Le32(b, 0);
    }
}

// A triangle mesh "Tri" of 3 positions, skinned to one bone whose bind pose
// translates by (1, 2, 3), with one blend-shape channel.
struct TriangleFixture
{
    Bytes bytes;

    explicit TriangleFixture(uint32_t compressionAndFlags = 0)
    {
        StoredText(bytes, "Tri");
        // m_SubMeshes
        Le32(bytes, 1);
        // The run starts at byte 0 and has 3 indices over 3 vertices. Its box is flat: corners
        // (0,0,0), (2,0,0) and (0,2,0) give centre (1,1,0) and extent (1,1,0).
        Le32(bytes, 0);
        Le32(bytes, 3);
        Le32(bytes, 0);
        Le32(bytes, 0);
        Le32(bytes, 3);
        StoredAABB(bytes, {Vector3f(1, 1, 0), Vector3f(1, 1, 0)});
        // m_Shapes: one vertex, one shape, one channel "Smile", one weight
        Le32(bytes, 1);
        // Only the first three floats, the shape vertex's position, are set by FillTriangle; the
        // other six keep their zeros.
        for (float v : {0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f})
            MeshFloat(bytes, v);
        Le32(bytes, 2); // index
        // One shape, whose vertices start at 0 and number 1, followed by its two flag bytes.
        Le32(bytes, 1);
        Le32(bytes, 0);
        Le32(bytes, 1);
        bytes.insert(bytes.end(), {1, 0, 0, 0}); // hasNormals, hasTangents, padding
        Le32(bytes, 1);
        StoredText(bytes, "Smile");
        // The name's hash, then the first frame 0 and the frame count 1, which together select the
        // single shape above.
        Le32(bytes, 0xABCD);
        Le32(bytes, 0);
        Le32(bytes, 1);
        Le32(bytes, 1);
        MeshFloat(bytes, 100);
        // m_BindPose, row by row: the translation is e03 e13 e23
        Le32(bytes, 1);
        for (float v : {1.f, 0.f, 0.f, 1.f, 0.f, 1.f, 0.f, 2.f, 0.f, 0.f, 1.f, 3.f, 0.f, 0.f, 0.f, 1.f})
            MeshFloat(bytes, v);
        Le32(bytes, 1); // m_BoneNameHashes
        Le32(bytes, 0x1234);
        Le32(bytes, 0x5678); // m_RootBoneNameHash
        // Compression is the first byte of this run. The cast keeps the low eight bits of the
        // argument, and the tests here leave it at 0.
        bytes.insert(bytes.end(), {uint8_t(compressionAndFlags), 0, 1, 0, 0, 0, 0, 0});
        // m_IndexBuffer
        Le32(bytes, 6);
        // The count above is in bytes, not indices: three little-endian 16-bit indices 0, 1, 2
        // make 6 bytes, and two more bytes pad to a multiple of four.
        bytes.insert(bytes.end(), {0, 0, 1, 0, 2, 0, 0, 0});
        // m_Skin
        Le32(bytes, 3);
        for (int v = 0; v < 3; ++v)
        {
            // An influence is four weights and then four bone indices, 32 bytes per vertex.
            for (float w : {1.f, 0.f, 0.f, 0.f})
                MeshFloat(bytes, w);
            for (int i = 0; i < 4; ++i)
                Le32(bytes, 0);
        }
        // m_VertexData: positions only, in stream 0
        Le32(bytes, 1);
        Le32(bytes, 3);
        Le32(bytes, 6);
        // One channel record in use, stream 0, offset 0, format 0, dimension 3; the 20 zero bytes
        // after it are the other five records.
        bytes.insert(bytes.end(), {0, 0, 0, 3});
        bytes.resize(bytes.size() + 20, 0);
        Le32(bytes, 4);
        Le32(bytes, 1);
        Le32(bytes, 0);
        // Stride 12, then the divider and frequency bytes. The 36 zeros are three unused stream
        // records of 12 bytes each.
        bytes.insert(bytes.end(), {12, 0, 0, 0});
        bytes.resize(bytes.size() + 36, 0);
        Le32(bytes, 36);
        for (float v : {0.f, 0.f, 0.f, 2.f, 0.f, 0.f, 0.f, 2.f, 0.f})
            MeshFloat(bytes, v);
        EmptyCompressedMesh(bytes);
        // The mesh box is deeper than the submesh box: the blend shape reaches z 1, so z runs from
        // 0 to 1 and gives centre 0.5, extent 0.5.
        StoredAABB(bytes, {Vector3f(1, 1, 0.5f), Vector3f(1, 1, 0.5f)});
        Le32(bytes, 4); // m_MeshUsageFlags
    }
};

// Builds through the API the mesh that TriangleFixture stores. Members not set here must keep
// defaults that match the fixture's bytes.
void FillTriangle(Mesh& mesh)
{
    mesh.SetName("Tri");
    const Vector3f positions[] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
    mesh.SetVertices(positions, 3);
    const uint32_t triangles[] = {0, 1, 2};
    mesh.SetTriangles(triangles, 3, 0, kPrimitiveTriangles);
    BlendShapeVertex shapeVertex;
    shapeVertex.vertex = Vector3f(0, 0, 1);
    shapeVertex.index = 2;
    mesh.m_Shapes.vertices.push_back(shapeVertex);
    MeshBlendShape shape;
    shape.vertexCount = 1;
    shape.hasNormals = true;
    mesh.m_Shapes.shapes.push_back(shape);
    MeshBlendShapeChannel channel;
    channel.name.Assign("Smile", kMemGeometry);
    channel.nameHash = 0xABCD;
    channel.frameCount = 1;
    mesh.m_Shapes.channels.push_back(channel);
    mesh.m_Shapes.fullWeights.push_back(100);
    Matrix4x4f pose;
    pose.SetTranslate(Vector3f(1, 2, 3));
    mesh.m_BindPose.push_back(pose);
    mesh.m_BoneNameHashes.push_back(0x1234);
    mesh.m_RootBoneNameHash = 0x5678;
    mesh.m_Skin.resize(3);
    for (BoneInfluence& influence : mesh.m_Skin)
        influence.weight[0] = 1;
    // Comes after the shapes are filled, because the expected box includes their reach along z.
    mesh.RecalculateBounds();
    mesh.m_MeshUsageFlags = 4;
}
} // namespace

TEST_F(MeshTest, StoredFormIsByteExact)
{
    Mesh* mesh = NewMesh();
    FillTriangle(*mesh);
    const TriangleFixture fixture;
    EXPECT_EQ(WriteObject(*mesh), fixture.bytes);

    Mesh* read = NewEmptyMesh();
    const ReadResult result = ReadObject(*read, fixture.bytes);
    EXPECT_FALSE(result.outOfBounds);
    // Ending exactly at the last byte shows that the reader neither skipped a field nor left one
    // unread.
    EXPECT_EQ(result.end, fixture.bytes.size());
    EXPECT_STREQ(read->GetName(), "Tri");
    EXPECT_EQ(read->GetVertexCount(), 3u);
    EXPECT_EQ(read->m_BindPose[0].GetPosition(), Vector3f(1, 2, 3));
    EXPECT_STREQ(read->m_Shapes.channels[0].name.c_str(), "Smile");
    EXPECT_EQ(read->GetBounds(), mesh->GetBounds());
    // Writing the mesh that was read catches fields lost on reading that the checks above don't
    // look at.
    EXPECT_EQ(WriteObject(*read), fixture.bytes);
}

TEST_F(MeshTest, ReadingWakesWithTheSkinningLayoutAndAnId)
{
    Mesh* read = NewEmptyMesh();
    ReadObject(*read, TriangleFixture().bytes);
    read->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_TRUE(read->GetVertexData().ConformsToStreamsLayout(kStreamsLayoutSkinning));
    EXPECT_NE(read->m_InternalMeshID, 0u);
    // Waking may rearrange the vertex data, so a position is checked as well as the layout.
    EXPECT_EQ(read->GetVertexData().MakeStrideIterator<Vector3f>(kChannelVertex)[1], Vector3f(2, 0, 0));
}

TEST_F(MeshTest, CompressedAndUncompressedMeshesShareOneTypeTree)
{
    // Describes a fresh mesh at the given compression. A transfer that left out fields depending
    // on compression would give two different trees, although both kinds of mesh must be readable
    // with one.
    auto tree = [&](uint8_t compression) {
        Mesh* mesh = NewMesh();
        mesh->m_MeshCompression = compression;
        TypeTree typeTree;
        TypeTreeTransfer transfer(typeTree, kNoTransferInstructionFlags);
        mesh->VirtualTransfer(transfer);
        return typeTree;
    };
    const TypeTree plain = tree(0);
    const TypeTree compressed = tree(2);
    EXPECT_TRUE(SameTypeTree(plain, compressed));
    // Top-level fields carry meta flag 1; the mesh node is version 8.
    ASSERT_FALSE(plain.m_Children.empty());
    EXPECT_EQ(plain.m_Version, 8);
    EXPECT_EQ(plain.m_Children.back().m_Name, "m_MeshUsageFlags");
    EXPECT_EQ(plain.m_Children.back().m_MetaFlag & 1u, 1u);
}

TEST_F(MeshTest, DamagedMeshesAreRefusedByNameAndLeftEmpty)
{
    // The damage is applied to a filled mesh before it is written, so the writer has to store
    // inconsistent meshes as they are.
    struct Case
    {
        const char* name;
        std::function<void(Mesh&)> damage;
        const char* reason;
    };
    // Each case breaks one rule by the smallest step where it can. Byte 4 of the index buffer is
    // the low byte of the third index, so 3 names a vertex past 0 to 2; four 16-bit indices need 8
    // bytes of a 6-byte buffer; a run starting at byte 8 leaves a gap after byte 6. The bad bone
    // index sits in a slot of weight 0 and is still refused.
    const Case cases[] = {
        {"index past the vertices", [](Mesh& m) { m.m_IndexBuffer[4] = 3; }, "an index is at or above the vertex count"},
        {"run past the buffer", [](Mesh& m) { m.m_SubMeshes[0].indexCount = 4; }, "reaches past the index buffer"},
        {"gap between runs", [](Mesh& m) { m.m_SubMeshes.push_back(SubMesh{8, 0, 0, 0, 0, {}}); },
         "overlap or leave gaps"},
        {"bone past the bind poses", [](Mesh& m) { m.m_Skin[1].boneIndex[2] = 1; }, "at or above the bind-pose count"},
        {"missing shape vertex", [](Mesh& m) { m.m_Shapes.vertices[0].index = 3; }, "names a missing vertex"},
        {"unknown topology", [](Mesh& m) { m.m_SubMeshes[0].topology = 40; }, "unknown topology"},
        {"shape past its vertices", [](Mesh& m) { m.m_Shapes.shapes[0].vertexCount = 2; }, "reaches past its vertices"},
        {"channel without frames", [](Mesh& m) { m.m_Shapes.channels[0].frameCount = 0; }, "has no frames"},
        {"frames past the shapes", [](Mesh& m) { m.m_Shapes.channels[0].frameIndex = 1; }, "reach past its shapes"},
        {"negative first frame", [](Mesh& m) { m.m_Shapes.channels[0].frameIndex = -1; }, "reach past its shapes"},
        {"missing full weight", [](Mesh& m) { m.m_Shapes.fullWeights.clear(); }, "one full weight per shape"},
        {"deformed without positions", [](Mesh& m) { m.m_VertexData.m_Channels[kChannelVertex].dimension = 0; },
         "no vertex positions"},
    };
    for (const Case& c : cases)
    {
        Mesh* source = NewMesh();
        FillTriangle(*source);
        c.damage(*source);
        const Bytes bytes = WriteObject(*source);
        Mesh* read = NewEmptyMesh();
        // Created after the write, so the texts it collects come from the read alone.
        LogCapture capture;
        ReadObject(*read, bytes);
        EXPECT_TRUE(Mentions(ErrorTexts(capture), "Mesh 'Tri' cannot be read")) << c.name;
        EXPECT_TRUE(Mentions(ErrorTexts(capture), c.reason)) << c.name;
        EXPECT_EQ(read->GetVertexCount(), 0u) << c.name;
        EXPECT_TRUE(read->m_IndexBuffer.empty()) << c.name;
        EXPECT_TRUE(read->m_Skin.empty()) << c.name;
        EXPECT_TRUE(read->m_Shapes.channels.empty()) << c.name;
    }
}

TEST_F(MeshTest, ACompressedMeshIsStoredWithoutItsArraysAndReadBack)
{
    Mesh* mesh = NewMesh();
    FillTriangle(*mesh);
    mesh->m_MeshCompression = 2;
    const Bytes bytes = WriteObject(*mesh);
    EXPECT_LT(bytes.size(), TriangleFixture().bytes.size());
    Mesh* read = NewEmptyMesh();
    LogCapture capture;
    EXPECT_FALSE(ReadObject(*read, bytes).outOfBounds);
    EXPECT_TRUE(ErrorTexts(capture).empty());
    // Indices must come back exactly, while positions are quantised. They are therefore checked by
    // count here and by the second write below.
    EXPECT_EQ(read->m_IndexBuffer, mesh->m_IndexBuffer);
    EXPECT_EQ(read->GetVertexCount(), 3u);
    EXPECT_EQ(read->m_Skin.size(), 3u);
    EXPECT_EQ(WriteObject(*read), bytes) << "a second write stores the same quantised values";
}

TEST_F(MeshTest, InstanceCopyIsNamedAndReusedForItsOwner)
{
    Mesh* mesh = NewQuad();
    mesh->SetName("Rock");
    Mesh* owner = NewMesh();
    owner->SetName("Filter");
    LogCapture capture; // the player is always playing: no edit-mode error
    Mesh* copy = InstantiateMesh(mesh, *owner);
    ASSERT_NE(copy, nullptr);
    meshes.push_back(copy);
    EXPECT_STREQ(copy->GetName(), "Rock Instance");
    EXPECT_EQ(copy->m_Owner, owner->GetInstanceID());
    EXPECT_EQ(copy->m_IndexBuffer, mesh->m_IndexBuffer);
    EXPECT_EQ(copy->GetVertexCount(), 4u);
    // A mesh that already belongs to this owner is returned itself, so repeated calls don't pile
    // up copies.
    EXPECT_EQ(InstantiateMesh(copy, *owner), copy);
    EXPECT_TRUE(capture.Prints().empty());

    // With no source mesh the result is a new one that takes the owner's name, without the "
    // Instance" suffix.
    Mesh* fresh = InstantiateMesh(nullptr, *owner);
    meshes.push_back(fresh);
    EXPECT_STREQ(fresh->GetName(), "Filter");
}

TEST_F(MeshTest, ArraysReadThroughAResourceImageReferToItAndAreNotFreed)
{
    ResourceImage image;
    image.size = 64;
    image.data = AllocateResourceImageData(64);
    // The integers 0 to 15 fill 64 bytes, two influences of 32. The last index of the second
    // influence is integer 8 + 4 + 3 = 15, as checked below.
    for (int i = 0; i < 16; ++i)
        std::memcpy(image.data.get() + 4 * i, &i, 4);
    image.path = "mesh.res";
    Bytes bytes;
    Le32(bytes, 2);  // two bone influences (32 bytes each)
    Le32(bytes, 0);  // at offset 0
    ByteSource cacher(bytes, 256);
    BinaryReadTransfer transfer;
    ResourceImageGroup group;
    group.images[kResourceImageRes] = &image;
    transfer.GetCachedReader().SetResourceImageGroup(group);
    transfer.GetCachedReader().InitRead(cacher, 0, bytes.size());
    transfer.GetCachedReader().SetActiveResourceImage(kResourceImageRes);

    Mesh* mesh = NewEmptyMesh();
    mesh->m_Skin.resize(5); // owned storage, freed before pointing at the image
    transfer.Transfer(mesh->m_Skin, "m_Skin");
    // The active image serves one array and is then cleared, so a following field reads from the
    // ordinary stream again.
    EXPECT_FALSE(transfer.GetCachedReader().HasActiveResourceImage());
    ASSERT_EQ(mesh->m_Skin.size(), 2u);
    EXPECT_FALSE(mesh->m_Skin.owns_data());
    // Equal addresses prove that the array points into the image and was not copied.
    EXPECT_EQ(static_cast<const void*>(mesh->m_Skin.data()), static_cast<const void*>(image.data.get()));
    EXPECT_EQ(mesh->m_Skin[1].boneIndex[3], 15);
    // Destroying the mesh leaves the image's memory to the image.
    meshes.pop_back();
    mesh->MainThreadCleanup();
    DestroySingleObject(mesh);
    EXPECT_EQ(std::memcmp(image.data.get() + 60, "\x0f\0\0\0", 4), 0);
}
