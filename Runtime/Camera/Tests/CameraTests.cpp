/*
 * Checks a camera's stored form by comparing real serialized bytes and a generated type tree with
 * hand-written expectations. One byte fixture describes a newly made camera; the write, reset and
 * read tests share it, so a change to the camera's fields, their order or their defaults shows up
 * in several tests at once. The type tree test checks the same layout from the other side, as
 * names, types, sizes and alignment flags. The last test relies on class registration having run
 * before the tests start.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Produces a real Camera through the object system. The caller owns it, and each test hands it to
// DestroySingleObject at the end.
Camera* MakeCamera()
{
    return static_cast<Camera*>(Object::Produce(Camera::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// A camera as constructed, written outside a file (references as {instance ID, 0}).
const Bytes kDefaultCameraBytes = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // m_GameObject
    0x01, 0x00, 0x00, 0x00,                         // m_Enabled, padding
    0x01, 0x00, 0x00, 0x00,                         // m_ClearFlags
    0xc5, 0xc4, 0x44, 0x3e, 0x9b, 0x9a, 0x9a, 0x3e, // m_BackGroundColor r, g
    0xf3, 0xf2, 0xf2, 0x3e, 0xa1, 0xa0, 0xa0, 0x3c, //                   b, a
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // m_NormalizedViewPortRect x, y
    0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x80, 0x3f, //                          width, height
    0x9a, 0x99, 0x99, 0x3e,                         // near clip plane 0.3
    0x00, 0x00, 0x7a, 0x44,                         // far clip plane 1000
    0x00, 0x00, 0x70, 0x42,                         // field of view 60
    0x00, 0x00, 0x00, 0x00,                         // orthographic, padding
    0x00, 0x00, 0xa0, 0x40,                         // orthographic size 5
    0x00, 0x00, 0x00, 0x00,                         // m_Depth
    0xff, 0xff, 0xff, 0xff,                         // m_CullingMask
    0xff, 0xff, 0xff, 0xff,                         // m_RenderingPath -1
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // m_TargetTexture
    0x00, 0x00, 0x00, 0x00,                         // m_TargetDisplay
    0x00, 0x01, 0x00, 0x00,                         // m_HDR, m_OcclusionCulling, padding
    0x00, 0x00, 0x20, 0x41,                         // m_StereoConvergence 10
    0x58, 0x39, 0xb4, 0x3c,                         // m_StereoSeparation 0.022
};

// One serialized field, flattened out of the type tree so that it can be listed in a table and
// compared member by member.
struct CameraNode
{
    std::string name;
    std::string type;
    int byteSize;
    // Either 0 or kAlignAfterMetaFlag; the other meta flags are masked out before the comparison.
    TransferMetaFlags alignAfter;
};

// Copies only the direct children of the root, in tree order. A compound field such as a rect or
// colour therefore gives one node with its total size, and its inner floats are not listed.
std::vector<CameraNode> CameraFieldNodes(const TypeTree& root)
{
    std::vector<CameraNode> nodes;
    for (const TypeTree& child : root.m_Children)
        nodes.push_back({std::string(child.m_Name.c_str()), std::string(child.m_Type.c_str()), child.m_ByteSize,
                         child.m_MetaFlag & kAlignAfterMetaFlag});
    return nodes;
}
} // namespace

TEST(Camera, DefaultStoredFormMatchesTheFixture)
{
    Camera* camera = MakeCamera();
    EXPECT_EQ(kDefaultCameraBytes, WriteObject(*camera));
    DestroySingleObject(camera);
}

// The fields are changed directly, so only Reset can bring the output back to the fixture.
// Comparing the whole stored form also shows that Reset leaves no other stored field off its
// default.
TEST(Camera, ResetRestoresTheUserDefaults)
{
    Camera* camera = MakeCamera();
    camera->m_FieldOfView = 30.0f;
    camera->m_NearClip = 2.0f;
    camera->m_Orthographic = true;
    camera->m_ClearFlags = 3;
    camera->m_RenderingPath = 2;
    camera->Reset();
    EXPECT_EQ(kDefaultCameraBytes, WriteObject(*camera));
    DestroySingleObject(camera);
}

// Patches the fixture at fixed offsets, so the numbers must follow the field order: 8 bytes of
// m_GameObject and 4 of m_Enabled put m_ClearFlags at 12. Inserting a field moves each offset
// behind it.
TEST(Camera, ReadsEveryStoredFieldBack)
{
    Bytes bytes = kDefaultCameraBytes;
    bytes[12] = 0x02;                                          // solid colour
    // Floats are stored little-endian: 0.5 is 0x3f000000, written as 00 00 00 3f.
    bytes[48] = 0x00, bytes[49] = 0x00, bytes[50] = 0x00, bytes[51] = 0x3f; // near 0.5
    bytes[60] = 0x01;                                          // orthographic
    bytes[64] = 0x00, bytes[65] = 0x00, bytes[66] = 0x20, bytes[67] = 0x40; // size 2.5
    bytes[76] = 0x01, bytes[77] = 0x00, bytes[78] = 0x00, bytes[79] = 0x00; // forward
    bytes[92] = 0x01, bytes[93] = 0x00;                        // HDR on, occlusion off
    Camera* camera = MakeCamera();
    const ReadResult result = ReadObject(*camera, bytes);
    // The read must end exactly at the last byte; stopping earlier would mean a field or its
    // padding was not consumed.
    EXPECT_EQ(bytes.size(), result.end);
    EXPECT_FALSE(result.outOfBounds);
    EXPECT_EQ(2u, camera->m_ClearFlags);
    EXPECT_FLOAT_EQ(0.5f, camera->m_NearClip);
    EXPECT_TRUE(camera->m_Orthographic);
    EXPECT_FLOAT_EQ(2.5f, camera->m_OrthographicSize);
    EXPECT_EQ(1, camera->m_RenderingPath);
    EXPECT_TRUE(camera->m_HDR);
    EXPECT_FALSE(camera->m_OcclusionCulling);
    // Writing the camera out again covers the fields without an expectation of their own, and
    // shows the padding comes back as zeros.
    EXPECT_EQ(bytes, WriteObject(*camera));
    DestroySingleObject(camera);
}

TEST(Camera, TypeTreeNamesTypesAndAlignments)
{
    Camera* camera = MakeCamera();
    TypeTree tree;
    GenerateTypeTree(*camera, tree);
    EXPECT_EQ("Base", std::string(tree.m_Name.c_str()));
    EXPECT_EQ("Camera", std::string(tree.m_Type.c_str()));
    EXPECT_EQ(2, tree.m_Version);
    // Sizes exclude padding. They add up to 96 bytes, and the three aligned fields add 3, 3 and 2
    // bytes, which gives the 104 bytes of the fixture. m_HDR has no flag because
    // m_OcclusionCulling follows it directly and the pair is padded together.
    const std::vector<CameraNode> expected = {
        {"m_GameObject", "PPtr<GameObject>", 8, 0},
        {"m_Enabled", "UInt8", 1, kAlignAfterMetaFlag},
        {"m_ClearFlags", "unsigned int", 4, 0},
        {"m_BackGroundColor", "ColorRGBA", 16, 0},
        {"m_NormalizedViewPortRect", "Rectf", 16, 0},
        {"near clip plane", "float", 4, 0},
        {"far clip plane", "float", 4, 0},
        {"field of view", "float", 4, 0},
        {"orthographic", "bool", 1, kAlignAfterMetaFlag},
        {"orthographic size", "float", 4, 0},
        {"m_Depth", "float", 4, 0},
        {"m_CullingMask", "BitField", 4, 0},
        {"m_RenderingPath", "int", 4, 0},
        {"m_TargetTexture", "PPtr<RenderTexture>", 8, 0},
        {"m_TargetDisplay", "unsigned int", 4, 0},
        {"m_HDR", "bool", 1, 0},
        {"m_OcclusionCulling", "bool", 1, kAlignAfterMetaFlag},
        {"m_StereoConvergence", "float", 4, 0},
        {"m_StereoSeparation", "float", 4, 0},
    };
    const std::vector<CameraNode> actual = CameraFieldNodes(tree);
    // Stops the test on a different count, since the loop indexes both vectors with the same i.
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(expected[i].name, actual[i].name) << i;
        EXPECT_EQ(expected[i].type, actual[i].type) << i;
        EXPECT_EQ(expected[i].byteSize, actual[i].byteSize) << expected[i].name;
        EXPECT_EQ(expected[i].alignAfter, actual[i].alignAfter) << expected[i].name;
    }
    const TypeTree* rect = FindTypeTreeByPath(tree, "m_NormalizedViewPortRect");
    ASSERT_NE(nullptr, rect);
    EXPECT_EQ(2, rect->m_Version);
    DestroySingleObject(camera);
}

// Looks up the current field name and expects the older spelling among its renames, which is how
// data stored under that spelling can still be matched to the field.
TEST(Camera, RegistrationKnowsTheOldOrthographicName)
{
    // The class callbacks ran at start-up.
    const FieldRenameSet* old = FindOldFieldNames("Camera", "orthographic");
    ASSERT_NE(nullptr, old);
    EXPECT_EQ(1u, old->count("is ortho graphic"));
    EXPECT_EQ(Camera::kClassID, Object::StringToClassID("Camera"));
    EXPECT_TRUE(IsDerivedFromClassID(Camera::kClassID, Behaviour::kClassID));
}
