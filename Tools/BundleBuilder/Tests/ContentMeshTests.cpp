/*
 * Feeds small JSON mesh entries to ImportMesh and checks either the finished mesh or the error
 * text. The fixture gives each test a fresh mesh and a context naming the asset, and turns a
 * thrown ContentError into a string. One test follows a good entry through to triangles, channels
 * and bounds; the other runs faulty entries and looks for the field and the asset's id in the
 * message.
 */
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Meshes/Mesh.h"
#include "Tools/BundleBuilder/ContentError.h"
#include "Tools/BundleBuilder/MeshImport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class MeshImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The id "pine" must turn up in each error, which the fault test checks.
        context.where = {"Assets/Trees.json", "pine", ""};
        mesh = CreateMeshFromCode();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    }
    void TearDown() override { DestroySingleObject(mesh); }
    // Returns the text of the ContentError, or "no error" after a successful import. Malformed
    // JSON would throw a different type and escape.
    std::string ImportError(const char* entry)
    {
        try
        {
            ImportMesh(*mesh, nlohmann::json::parse(entry), context);
        }
        catch (const ContentError& error)
        {
            return error.what();
        }
        return "no error";
    }

    FieldContext context;
    Mesh* mesh = nullptr;
};
} // namespace

TEST_F(MeshImportTest, PointsAndTrianglesBecomeOneSubMeshWithNormalsAndBounds)
{
    ASSERT_EQ(ImportError(R"({"vertices": [[-1, 0, 0], [1, 0, 0], [0, 4, 0], [0, 0, 1]],
                              "triangles": [0, 1, 2, 1, 0, 3], "uv": [[0, 0], [1, 0], [0.5, 1], [0.5, 0]]})"),
              "no error");
    EXPECT_EQ(mesh->GetVertexCount(), 4u);
    EXPECT_EQ(mesh->GetSubMeshCount(), 1u);
    std::vector<uint32_t> triangles;
    mesh->GetTriangles(triangles);
    EXPECT_EQ(triangles, (std::vector<uint32_t>{0, 1, 2, 1, 0, 3}));
    const uint32_t channels = mesh->GetAvailableChannels();
    // Bit 1 is tested for normals, which the entry does not give, and bit 3 for the uv it does
    // give.
    EXPECT_NE(channels & (1u << 1), 0u) << "normals computed";
    EXPECT_NE(channels & (1u << 3), 0u) << "uv given";
    // The points span x -1 to 1, y 0 to 4 and z 0 to 1. Half the sum of each pair is the center
    // and half the difference the extent, so y gives 2 and 2.
    EXPECT_EQ(mesh->GetBounds().m_Center, Vector3f(0.0f, 2.0f, 0.5f));
    EXPECT_EQ(mesh->GetBounds().m_Extent, Vector3f(1.0f, 2.0f, 0.5f));
}

// With three vertices the valid indices are 0 to 2, so both 3 and -1 fail at triangles[2]. The uv
// and normals lists fail as a whole when their length differs from the vertex count.
TEST_F(MeshImportTest, FaultsNameTheField)
{
    const struct
    {
        const char* entry;
        const char* field;
    } cases[] = {
        {R"([1, 2])", "mesh"},
        {R"({"triangles": [0, 0, 0]})", "mesh.vertices"},
        {R"({"vertices": [[0, 0]], "triangles": [0, 0, 0]})", "mesh.vertices[0]"},
        {R"({"vertices": [[0, 0, "a"]], "triangles": [0, 0, 0]})", "mesh.vertices[0]"},
        {R"({"vertices": [[0, 0, 0]], "triangles": [0, 0]})", "mesh.triangles"},
        {R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 3]})", "mesh.triangles[2]"},
        {R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, -1]})", "mesh.triangles[2]"},
        {R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2], "uv": [[0, 0]]})", "mesh.uv"},
        {R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2], "normals": [[0, 0, 1]]})",
         "mesh.normals"},
    };
    // The cases run on the same mesh, one after the other, so each must fail whatever the earlier
    // ones left in it.
    for (const auto& c : cases)
    {
        const std::string error = ImportError(c.entry);
        EXPECT_NE(error.find(c.field), std::string::npos) << c.entry << ": " << error;
        EXPECT_NE(error.find("pine"), std::string::npos) << error;
    }
}
