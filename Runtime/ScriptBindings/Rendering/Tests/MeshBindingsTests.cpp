// Meshes through their script face: channel copies, readability, bad
// content reported by the engine, and the converters.
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ScriptBindings/Rendering/RenderingBindings.h"
#include "Runtime/ScriptBindings/Rendering/RenderingObjectConversion.h"
#include "Runtime/ScriptBindings/Rendering/Tests/RenderingTestSupport.h"

namespace RenderingTests
{
namespace
{
namespace S = DivivUvozev;
using MeshBindings = RenderingTest;

template <class E>
System::ArrayOf<E> MeshArray(std::initializer_list<E> values)
{
    auto array = System::ArrayOf<E>::New(values.size());
    size_t i = 0;
    for (const E& value : values)
        array[i++] = value;
    return array;
}
} // namespace

TEST_F(MeshBindings, ScriptMeshKeepsItsChannels)
{
    Ref<S::Mesh> mesh = S::Mesh::New();
    Mesh& engine = ScriptingObjectToMeshChecked(mesh.Get());
    EXPECT_TRUE(engine.GetIsReadable());
    EXPECT_EQ(mesh->vertices().Length(), 0u);  // no positions: empty, not null
    EXPECT_FALSE(mesh->vertices().IsNull());

    mesh->set_vertices(MeshArray<S::Vector3>({{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {3, 3, 3}}));
    mesh->set_colors32(MeshArray<S::Color32>({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}));
    mesh->set_triangles(MeshArray<int32_t>({0, 1, 2, 2, 1, 3}));
    const System::ArrayOf<S::Vector3> vertices = mesh->vertices();
    ASSERT_EQ(vertices.Length(), 4u);
    EXPECT_EQ(vertices[2].y, 2.0f);
    EXPECT_EQ(vertices[3].z, 3.0f);
    ASSERT_EQ(mesh->colors32().Length(), 4u);
    EXPECT_EQ(mesh->colors32()[3].a, 16);
    const System::ArrayOf<int32_t> triangles = mesh->triangles();
    ASSERT_EQ(triangles.Length(), 6u);
    EXPECT_EQ(triangles[5], 3);

    // A null array is an empty one: the colours go.
    mesh->set_colors32(nullptr);
    EXPECT_EQ(mesh->colors32().Length(), 0u);
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    EXPECT_EQ(console->CountOccurrences("rror"), 0u) << console->Text();
}

TEST_F(MeshBindings, BadContentIsLoggedAndTheMeshKeepsItsData)
{
    Ref<S::Mesh> mesh = S::Mesh::New();
    mesh->set_vertices(MeshArray<S::Vector3>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    mesh->set_triangles(MeshArray<int32_t>({0, 1, 2}));

    mesh->set_vertices(System::ArrayOf<S::Vector3>::New(65536));
    EXPECT_EQ(ConsoleCount("Mesh.vertices is too large. A mesh may not have more than 65000 vertices."), 1u);
    mesh->set_triangles(MeshArray<int32_t>({0, 1, 7}));
    mesh->set_triangles(MeshArray<int32_t>({0, 1}));
    EXPECT_EQ(ConsoleCount("Failed setting triangles."), 2u) << console->Text();
    mesh->set_normals(MeshArray<S::Vector3>({{0, 0, 1}}));
    EXPECT_EQ(ConsoleCount("Mesh.normals is out of bounds."), 1u);
    EXPECT_EQ(mesh->vertices().Length(), 3u);
    EXPECT_EQ(mesh->triangles().Length(), 3u);
}

TEST_F(MeshBindings, UnreadableMeshLogsAndGivesEmptyResults)
{
    Ref<S::Mesh> mesh = S::Mesh::New();
    mesh->set_vertices(MeshArray<S::Vector3>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    Mesh& engine = ScriptingObjectToMeshChecked(mesh.Get());
    engine.SetName("Rock");
    engine.m_IsReadable = false;

    EXPECT_EQ(mesh->vertices().Length(), 0u);
    mesh->set_vertices(System::ArrayOf<S::Vector3>::New(1));
    EXPECT_EQ(mesh->triangles().Length(), 0u);
    EXPECT_EQ(mesh->colors32().Length(), 0u);
    mesh->set_uv(System::ArrayOf<S::Vector2>::New(3));
    mesh->RecalculateNormals();
    EXPECT_EQ(ConsoleCount("Not allowed to access vertices on mesh 'Rock'"), 2u);
    EXPECT_EQ(ConsoleCount("Not allowed to access triangles on mesh 'Rock'"), 1u);
    EXPECT_EQ(ConsoleCount("Not allowed to access colors on mesh 'Rock'"), 1u);
    EXPECT_EQ(ConsoleCount("Not allowed to access uv on mesh 'Rock'"), 1u);
    EXPECT_EQ(ConsoleCount("Not allowed to call RecalculateNormals() on mesh 'Rock'"), 1u);
    EXPECT_EQ(engine.GetVertexCount(), 3u);
}

TEST_F(MeshBindings, DestroyedMeshRaisesAndConvertsToNone)
{
    Ref<S::Mesh> mesh = S::Mesh::New();
    DestroySingleObject(ScriptingObjectToMesh(mesh.Get()));
    EXPECT_EQ(ScriptingObjectToMesh(mesh.Get()), nullptr);
    EXPECT_EQ(Raised([&] { mesh->vertices(); }), "System.NullReferenceException: ");
    EXPECT_EQ(Raised([&] { ScriptingObjectToMeshChecked(nullptr); }), "System.NullReferenceException: ");
}

TEST_F(MeshBindings, CreateObjectFromCodeMakesAWokenMesh)
{
    Mesh* mesh = CreateObjectFromCode<Mesh>(kInstantiateOrCreateFromCodeAwakeFromLoad);
    ASSERT_NE(mesh, nullptr);
    EXPECT_NE(mesh->GetInstanceID(), 0);
    EXPECT_TRUE(mesh->GetIsReadable());
    EXPECT_EQ(static_cast<Mesh*>(PPtr<Mesh>(mesh->GetInstanceID())), mesh);
    DestroySingleObject(mesh);
}

TEST(ColorToColor32Rounded, RoundsAndClampsEachChannel)
{
    struct Case
    {
        float in;
        uint8_t out;
    };
    for (const Case c : {Case{0.5f, 128}, Case{-0.2f, 0}, Case{1.7f, 255}, Case{1.0f, 255}, Case{0.0f, 0},
                         Case{0.998f, 254}, Case{0.999f, 255}})
    {
        const ColorRGBA32 rounded = ColorToColor32Rounded(DivivUvozev::Color(c.in, 0, 0, c.in));
        EXPECT_EQ(rounded.r, c.out) << c.in;
        EXPECT_EQ(rounded.a, c.out) << c.in;
    }
}
} // namespace RenderingTests
