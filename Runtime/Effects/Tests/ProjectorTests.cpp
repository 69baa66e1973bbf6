// Projectors: repairs of their planes and sizes, the queue they register
// at, and the matrices that map receivers into projector space.
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Effects/Projector.h"
#include "Runtime/Materials/Material.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Applies a column-major matrix to (p, 1) and divides by w, so perspective results can be compared
// as final coordinates. The caller must pick a point whose w is not zero. The division also hides
// the sign of w, so the perspective test works out w by hand for its point behind the projector.
Vector3f ProjectPoint(const Matrix4x4f& m, const Vector3f& p)
{
    const float* e = m.m_Data;
    const float w = e[3] * p.x + e[7] * p.y + e[11] * p.z + e[15];
    return {(e[0] * p.x + e[4] * p.y + e[8] * p.z + e[12]) / w, (e[1] * p.x + e[5] * p.y + e[9] * p.z + e[13]) / w,
            (e[2] * p.x + e[6] * p.y + e[10] * p.z + e[14]) / w};
}

class ProjectorTest : public ::testing::Test
{
protected:
    // Objects go first, so no projector is left holding a material when the materials are
    // destroyed.
    void TearDown() override
    {
        for (Ruvov::GameObject* object : m_Objects)
            DestroyObjectHighLevel(object);
        for (Ruvov::Material* material : m_Materials)
            DestroySingleObject(material);
    }
    // The projector is enabled and already registered with the render manager when this returns;
    // the queue test relies on that. The fixture destroys the game object, so the reference is
    // good only until then.
    Projector& Make()
    {
        Ruvov::GameObject* object = CreateGameObject("projector", {"Transform", "Projector"});
        m_Objects.push_back(object);
        return *object->QueryComponent<Projector>();
    }
    Ruvov::Material* MaterialWithQueue(int queue)
    {
        Ruvov::Material* material = Ruvov::Material::CreateWithShader(nullptr, 0);
        material->SetCustomRenderQueue(queue);
        m_Materials.push_back(material);
        return material;
    }
    // Finds the projector by address among the registered renderables and returns the queue it was
    // filed under. -1 means not registered, which no queue used here can be mistaken for.
    int RegisteredQueue(const Projector& projector)
    {
        for (const auto& [queue, object] : GetRenderManager().GetCustomRenderables())
            if (object == &projector)
                return queue;
        return -1;
    }
    std::vector<Ruvov::GameObject*> m_Objects;
    std::vector<Ruvov::Material*> m_Materials;
};
} // namespace

TEST_F(ProjectorTest, ResetDefaults)
{
    Projector& projector = Make();
    projector.Reset();
    EXPECT_FLOAT_EQ(projector.m_NearClipPlane, 0.1f);
    EXPECT_FLOAT_EQ(projector.m_FarClipPlane, 100.0f);
    EXPECT_FLOAT_EQ(projector.m_FieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(projector.m_AspectRatio, 1.0f);
    EXPECT_FALSE(projector.m_Orthographic);
    EXPECT_FLOAT_EQ(projector.m_OrthographicSize, 10.0f);
    EXPECT_EQ(projector.m_IgnoreLayers.m_Bits, 0u);
    EXPECT_TRUE(projector.m_Material.IsNull());
    EXPECT_TRUE(projector.GetEnabled());
}

TEST_F(ProjectorTest, CheckConsistencyRepairsPlanesAndSizes)
{
    struct Case
    {
        const char* name;
        bool orthographic;
        float nearIn, farIn, fovIn;
        float nearOut, farOut, fovOut;
    };
    // A perspective near plane is raised to 0.01, and far must then lie 0.01 beyond it: 0 and 0
    // become 0.01 and 0.02. Orthographic planes only need a gap of 0.01, on whichever side far
    // already is: 4.995 against 5 is a gap of -0.005, widened to -0.01, which gives 4.99. The
    // field of view is likewise pushed away from zero without changing sign.
    const Case cases[] = {
        {"perspective planes at zero", false, 0, 0, 60, 0.01f, 0.02f, 60},
        {"perspective far before near", false, 2, 1, 60, 2, 2.01f, 60},
        {"orthographic planes equal", true, 5, 5, 60, 5, 5.01f, 60},
        {"orthographic far just before near", true, 5, 4.995f, 60, 5, 4.99f, 60},
        {"orthographic keeps a negative near", true, -3, 4, 60, -3, 4, 60},
        {"field of view zero", false, 1, 10, 0, 1, 10, 1e-8f},
        {"tiny negative field of view keeps its sign", false, 1, 10, -1e-9f, 1, 10, -1e-8f},
    };
    for (const Case& c : cases)
    {
        Projector& projector = Make();
        projector.m_Orthographic = c.orthographic;
        projector.m_NearClipPlane = c.nearIn;
        projector.m_FarClipPlane = c.farIn;
        projector.m_FieldOfView = c.fovIn;
        // Zero in every case, so the repair to 1e-8 is checked along with each of the others.
        projector.m_AspectRatio = 0;
        projector.CheckConsistency();
        EXPECT_FLOAT_EQ(projector.m_NearClipPlane, c.nearOut) << c.name;
        EXPECT_FLOAT_EQ(projector.m_FarClipPlane, c.farOut) << c.name;
        EXPECT_FLOAT_EQ(projector.m_FieldOfView, c.fovOut) << c.name;
        EXPECT_FLOAT_EQ(projector.m_AspectRatio, 1e-8f) << c.name;
    }
}

TEST_F(ProjectorTest, RegistersAtItsMaterialsQueue)
{
    // No material and queue 2000 both give 2501, while 1999 and 3000 are taken as they are, so the
    // rule is not a plain minimum.
    EXPECT_EQ(ProjectorRenderQueue(nullptr), 2501);
    EXPECT_EQ(ProjectorRenderQueue(MaterialWithQueue(2000)), 2501);
    EXPECT_EQ(ProjectorRenderQueue(MaterialWithQueue(3000)), 3000);
    EXPECT_EQ(ProjectorRenderQueue(MaterialWithQueue(1999)), 1999);

    Projector& projector = Make();
    EXPECT_EQ(RegisteredQueue(projector), 2501);
    // The queue is taken when added: a material change waits for re-enabling.
    projector.m_Material = MaterialWithQueue(3000);
    EXPECT_EQ(RegisteredQueue(projector), 2501);
    projector.SetEnabled(false);
    EXPECT_EQ(RegisteredQueue(projector), -1);
    projector.SetEnabled(true);
    EXPECT_EQ(RegisteredQueue(projector), 3000);
    // Destroying the object must also take the projector out of the queue. The list is cleared
    // because TearDown would otherwise destroy the same object again.
    DestroyObjectHighLevel(projector.GetGameObjectPtr());
    m_Objects.clear();
    EXPECT_EQ(GetRenderManager().GetCustomRenderables().size(), 0u);
}

TEST_F(ProjectorTest, OldOrthographicFieldNamesAreRegistered)
{
    const FieldRenameSet* ortho = FindOldFieldNames("Projector", "m_Orthographic");
    ASSERT_NE(ortho, nullptr);
    EXPECT_EQ(ortho->count("m_IsOrthoGraphic"), 1u);
    const FieldRenameSet* size = FindOldFieldNames("Projector", "m_OrthographicSize");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->count("m_OrthoGraphicSize"), 1u);
}

TEST(ProjectorMatrices, PerspectiveMapsTheFrustumIntoTextureSpace)
{
    // A projector at (0, 0, -6) looking along +z: 90 degrees, near 1, far 11.
    Matrix4x4f worldToLocal;
    // The inverse of the projector's placement: adding 6 to z puts the world origin at depth 6 in
    // front of it.
    worldToLocal.SetTranslate({0, 0, 6});
    ProjectorShape shape{1, 11, 90, 1, false, 10};
    ProjectorMatrices m;
    ASSERT_TRUE(ComputeProjectorMatrices(shape, worldToLocal, m));
    const Vector3f centre = ProjectPoint(m.projector, {0, 0, 0});
    EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
    // At distance 6 the 90-degree frustum is 6 wide each way: its edge is texture u = 1.
    EXPECT_NEAR(ProjectPoint(m.projector, {6, 0, 0}).x, 1.0f, 1e-5f);
    EXPECT_NEAR(ProjectPoint(m.projector, {0, -6, 0}).y, 0.0f, 1e-5f);
    // Distance is depth over the far plane, 6 / 11. Clip runs from 0 at near to 1 at far: (6 - 1)
    // / (11 - 1) = 0.5, and world z -5 is depth 1, the near plane, so 0.
    EXPECT_NEAR(m.distance.MultiplyPoint3({0, 0, 0}).x, 6.0f / 11.0f, 1e-6f);
    EXPECT_NEAR(m.clip.MultiplyPoint3({0, 0, 0}).x, 0.5f, 1e-6f);
    EXPECT_NEAR(m.clip.MultiplyPoint3({0, 0, -5}).x, 0.0f, 1e-6f);
    // Culling: in front inside the frustum, behind the projector outside.
    const Vector3f inside = ProjectPoint(m.worldToClip, {1, 1, 0});
    EXPECT_LT(std::abs(inside.x), 1.0f);
    EXPECT_LT(std::abs(inside.z), 1.0f);
    const float* e = m.worldToClip.m_Data;
    // World z -10 is depth -4. With x and y zero only these two elements of the bottom row
    // contribute to w.
    EXPECT_LT(e[11] * -10.0f + e[15], 0.0f) << "a point behind the projector must have negative w";
}

TEST(ProjectorMatrices, OrthographicSpansTheSizeAndAspect)
{
    // Left as constructed; the expected values need it to be the identity, so world and projector
    // space coincide.
    Matrix4x4f worldToLocal;
    const ProjectorShape shape{0.5f, 10.5f, 60, 2, true, 2};
    ProjectorMatrices m;
    ASSERT_TRUE(ComputeProjectorMatrices(shape, worldToLocal, m));
    // Half height 2, half width 4.
    EXPECT_NEAR(ProjectPoint(m.projector, {4, 0, 5}).x, 1.0f, 1e-5f);
    EXPECT_NEAR(ProjectPoint(m.projector, {0, 2, 5}).y, 1.0f, 1e-5f);
    // Depth 3 instead of 5 still lands on the edge: without perspective, depth does not move the
    // texture coordinate.
    EXPECT_NEAR(ProjectPoint(m.projector, {-4, -2, 3}).x, 0.0f, 1e-5f);
    EXPECT_NEAR(ProjectPoint(m.worldToClip, {0, 0, 0.5f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(ProjectPoint(m.worldToClip, {0, 0, 10.5f}).z, 1.0f, 1e-5f);
}

TEST(ProjectorMatrices, DegenerateShapesGiveNoMatrices)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row spoils one thing: zero aspect, zero field of view, NaN near, NaN far, zero
    // orthographic size, equal planes. NaN compares false with everything, so a range check must
    // be phrased to reject it.
    const ProjectorShape shapes[] = {
        {0.1f, 100, 60, 0, false, 10},   {0.1f, 100, 0, 1, false, 10},  {nan, 100, 60, 1, false, 10},
        {0.1f, nan, 60, 1, true, 10},    {0.1f, 100, 60, 1, true, 0},   {5, 5, 60, 1, true, 10},
    };
    for (const ProjectorShape& shape : shapes)
    {
        ProjectorMatrices m;
        EXPECT_FALSE(ComputeProjectorMatrices(shape, Matrix4x4f(), m))
            << shape.nearClip << " " << shape.farClip << " " << shape.fieldOfView << " " << shape.aspect;
    }
}
