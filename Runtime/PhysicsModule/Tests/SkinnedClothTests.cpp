// Skinned cloth on a two-bone skinned mesh renderer: the cloth pass hands the
// skinned vertices over and gets the simulated ones back, the blend-in of the
// max distances, the root bone's motion as acceleration, rebuilding for a
// new mesh and letting the renderer go when disabled.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Filters/SkinnedMeshRenderer.h"
#include "Runtime/Physics/ClothStep.h"
#include "Runtime/PhysicsModule/SkinnedCloth.h"
#include "Runtime/PhysicsModule/Tests/ClothTestFixture.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"

namespace
{
class SkinnedClothTest : public ClothTest
{
protected:
    void SetUp() override
    {
        ClothTest::SetUp();
        GetTimeManager().SetCaptureFramerate(30);
        GetTimeManager().Update();
    }

    // An n x n sheet hanging in the xy plane below the root: its top row
    // follows bone 0 (the root), the rest bone 1, a child of the root.
    Mesh* SkinnedSheet(int n)
    {
        std::vector<Vector3f> positions, normals;
        for (int row = 0; row < n; ++row)
            for (int column = 0; column < n; ++column)
            {
                positions.emplace_back(0.25f * column, -0.25f * row, 0.0f);
                normals.emplace_back(0.0f, 0.0f, 1.0f);
            }
        std::vector<uint32_t> triangles;
        for (int row = 0; row + 1 < n; ++row)
            for (int column = 0; column + 1 < n; ++column)
            {
                const uint32_t a = uint32_t(row * n + column), b = a + 1, c = a + uint32_t(n), d = c + 1;
                triangles.insert(triangles.end(), {a, c, b, b, c, d});
            }
        Mesh* mesh = NewMesh();
        mesh->SetVertices(positions.data(), uint32_t(positions.size()));
        mesh->SetNormals(normals.data(), uint32_t(normals.size()));
        mesh->SetTriangles(triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles);
        mesh->m_BindPose.resize(2, Matrix4x4f());
        mesh->m_Skin.resize(positions.size());
        for (size_t i = 0; i < positions.size(); ++i)
        {
            mesh->m_Skin[i].weight[0] = 1.0f;
            mesh->m_Skin[i].boneIndex[0] = i < size_t(n) ? 0 : 1;
        }
        return mesh;
    }

    void MakeCharacter(Mesh* mesh)
    {
        character = CreateGameObject("Character", {"Transform"});
        objects.push_back(character);
        Ruvov::GameObject* rootObject = CreateGameObject("Root", {"Transform"});
        Ruvov::GameObject* lowerObject = CreateGameObject("Lower", {"Transform"});
        root = rootObject->GetTransform();
        lower = lowerObject->GetTransform();
        root->SetParent(character->GetTransform());
        lower->SetParent(root);
        std::string error;
        renderer = static_cast<SkinnedMeshRenderer*>(
            AddComponent(*character, SkinnedMeshRenderer::kClassID, nullptr, &error));
        ASSERT_NE(nullptr, renderer) << error;
        renderer->SetMesh(mesh);
        renderer->SetBones({root, lower});
        renderer->SetRootBone(root);
        cloth = static_cast<SkinnedCloth*>(AddComponent(*character, SkinnedCloth::kClassID, nullptr, &error));
        ASSERT_NE(nullptr, cloth) << error;
        cloth->Create();
    }

    // One frame of the cloth's own work: late update, then the cloth step.
    void Frame()
    {
        GetTimeManager().Update();
        cloth->LateUpdate();
        manager->BeginClothUpdate();
        manager->EndClothUpdate();
    }

    Vector3f SkinnedPosition(size_t index) const
    {
        Vector3f p;
        std::memcpy(&p, renderer->GetSkinnedVertices().data() + index * renderer->GetSkinnedStride(), sizeof(p));
        return p;
    }

    Ruvov::GameObject* character = nullptr;
    Transform* root = nullptr;
    Transform* lower = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
    SkinnedCloth* cloth = nullptr;
};

float SkinnedDistance(const Vector3f& a, const Vector3f& b)
{
    const Vector3f d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
} // namespace

TEST_F(SkinnedClothTest, ClothPassSkinsStepsAndWritesBackInTheRootBonesFrame)
{
    MakeCharacter(SkinnedSheet(3));
    ASSERT_NE(nullptr, cloth->GetKitCloth());
    EXPECT_EQ(cloth, renderer->GetSkinnedCloth());
    EXPECT_EQ(GetClothSceneSlots()[0], cloth->GetClothScene());
    EXPECT_NE(0u, cloth->GetKitCloth()->GetFlags() & PhysicsKit::kClothDisableCollision);
    ASSERT_EQ(9u, cloth->m_Coefficients.size());
    EXPECT_EQ(0.05f, cloth->m_Coefficients[8].maxDistance);
    EXPECT_EQ(0.5f, cloth->m_Coefficients[8].collisionSphereRadius);

    // A turned and moved character: at the first hand-over the cloth is
    // placed on the skinned shape and, with no max distance yet, stays on it.
    root->SetPosition({5, 1, 0});
    root->SetRotation(AxisAngleToQuaternion({0, 1, 0}, 1.5707964f));
    manager->BeginClothUpdate();
    manager->EndClothUpdate();
    ASSERT_EQ(9u * 24u, renderer->GetSkinnedVertices().size());
    Vector3f meshPositions[9];
    renderer->GetMesh()->GetVertices(meshPositions);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_LT(SkinnedDistance(meshPositions[i], SkinnedPosition(i)), 1e-4f) << i;
    EXPECT_EQ(1, device.created); // the prepared buffer went to the renderer's own

    // The lower bone swings out; once blended in, the cloth trails it within
    // the max distance of the skinned shape.
    lower->SetLocalPosition({0, 0, 0.5f});
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_EQ(1.0f, cloth->GetBlendWeight());
    for (size_t i = 3; i < 9; ++i)
    {
        // Skinned positions in the root's frame: the lower bone's offset
        // is along the root's z before it turns.
        const Vector3f target = meshPositions[i] + Vector3f(0, 0, 0.5f);
        EXPECT_LT(SkinnedDistance(target, SkinnedPosition(i)), 0.05f + 1e-3f) << i;
    }
}

TEST_F(SkinnedClothTest, MaxDistancesBlendInOverATenthOfASecond)
{
    MakeCharacter(SkinnedSheet(3));
    cloth->m_Coefficients[4].maxDistance = 0.3f;
    const float expected[] = {1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    for (float weight : expected)
    {
        GetTimeManager().Update();
        cloth->LateUpdate();
        EXPECT_NEAR(weight, cloth->GetBlendWeight(), 1e-6f);
        const auto& sent = cloth->GetKitCloth()->GetConstrainCoefficients();
        ASSERT_EQ(9u, sent.size());
        EXPECT_NEAR(0.3f * weight, sent[4].maxDistance, 1e-6f);
        EXPECT_NEAR(0.05f * weight, sent[0].maxDistance, 1e-6f);
    }
    // Disabled and enabled again: the blend starts over, the renderer
    // goes back to plain skinning meanwhile.
    cloth->SetEnabled(false);
    EXPECT_EQ(nullptr, renderer->GetSkinnedCloth());
    cloth->SetEnabled(true);
    EXPECT_EQ(cloth, renderer->GetSkinnedCloth());
    EXPECT_EQ(0.0f, cloth->GetBlendWeight());
}

TEST_F(SkinnedClothTest, RootMotionPushesTheClothBack)
{
    MakeCharacter(SkinnedSheet(3));
    const float dt = 1.0f / 30.0f;
    const Vector3f velocity(3, 0, 0);
    // Standing still: only the constant acceleration.
    cloth->SetExternalAcceleration({0, 0, 2});
    GetTimeManager().Update();
    cloth->LateUpdate();
    PhysicsKit::Vec3 sent = cloth->GetKitCloth()->GetExternalAcceleration();
    EXPECT_EQ(0.0f, sent.x);
    EXPECT_EQ(2.0f, sent.z);
    // Two frames at constant velocity: the second has no acceleration term.
    for (int frame = 0; frame < 2; ++frame)
    {
        root->SetPosition(root->GetPosition() + velocity * dt);
        GetTimeManager().Update();
        cloth->LateUpdate();
    }
    sent = cloth->GetKitCloth()->GetExternalAcceleration();
    EXPECT_NEAR(-0.5f * 3.0f * 3.0f, sent.x, 1e-3f);
    EXPECT_NEAR(2.0f, sent.z, 1e-5f);

    // A frame time of 1e-5 or less counts as 1 s: no division by it.
    GetTimeManager().SetTimeScale(0.0001f);
    root->SetPosition(root->GetPosition() + Vector3f(1, 0, 0));
    GetTimeManager().Update();
    ASSERT_LE(GetTimeManager().GetDeltaTime(), 1e-5f);
    cloth->LateUpdate();
    EXPECT_FLOAT_EQ(-1.0f, cloth->GetLastRootVelocity().x);
}

TEST_F(SkinnedClothTest, ANewMeshRebuildsAndGrowsTheCoefficients)
{
    MakeCharacter(SkinnedSheet(3));
    cloth->m_Coefficients[0].maxDistance = 0.3f;
    Frame();
    renderer->SetMesh(SkinnedSheet(4));
    Frame();
    ASSERT_NE(nullptr, cloth->GetKitCloth());
    EXPECT_EQ(16u, cloth->GetKitCloth()->GetNumberOfParticles());
    ASSERT_EQ(16u, cloth->m_Coefficients.size());
    EXPECT_EQ(0.3f, cloth->m_Coefficients[0].maxDistance);
    EXPECT_EQ(0.05f, cloth->m_Coefficients[15].maxDistance);
    EXPECT_EQ(0.0f, cloth->m_Coefficients[15].maxDistanceBias);
    EXPECT_EQ(0.5f, cloth->m_Coefficients[15].collisionSphereRadius);
    EXPECT_EQ(0.0f, cloth->m_Coefficients[15].collisionSphereDistance);
    EXPECT_EQ(1, cloth->GetClothScene()->GetClothCount());
}

TEST_F(SkinnedClothTest, WithoutARendererMeshThereIsNoCloth)
{
    MakeCharacter(nullptr);
    EXPECT_EQ(nullptr, cloth->GetKitCloth());
    Frame(); // nothing to hand over, nothing stepped
    EXPECT_EQ(nullptr, cloth->GetKitCloth());
    // The character going leaves its cloth scene empty: released at the
    // next cloth step.
    renderer->SetMesh(SkinnedSheet(3));
    cloth->Create();
    Frame();
    PhysicsKit::Scene* scene = cloth->GetClothScene();
    ASSERT_NE(nullptr, scene);
    EXPECT_EQ(1, scene->GetClothCount());
    DestroyObjectHighLevel(character);
    EXPECT_EQ(0, scene->GetClothCount());
    manager->BeginClothUpdate();
    manager->EndClothUpdate();
    EXPECT_EQ(nullptr, GetClothSceneSlots()[0]);
}

TEST_F(SkinnedClothTest, SkinNamingAMissingBoneIsNotSkinned)
{
    Mesh* mesh = SkinnedSheet(3);
    mesh->m_Skin[4].boneIndex[0] = 7; // two bind poses only
    MakeCharacter(mesh);
    std::vector<SkinnedMeshRenderer*> prepared;
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshRenderer::kClothSkinningPass, prepared);
    EXPECT_TRUE(prepared.empty());
    mesh->m_Skin[4].boneIndex[0] = 1;
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshRenderer::kClothSkinningPass, prepared);
    EXPECT_EQ(1u, prepared.size());
}

TEST_F(SkinnedClothTest, StoredFormOfTheSkinnedMeshRenderer)
{
    auto* renderer = static_cast<SkinnedMeshRenderer*>(
        Object::Produce(SkinnedMeshRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    renderer->Reset();
    renderer->m_Quality = 2;
    renderer->m_UpdateWhenOffscreen = true;
    renderer->m_Bones.resize(1);
    renderer->m_BlendShapeWeights = {0.25f};
    renderer->m_AABB.m_Center = Vector3f(1, 2, 3);
    std::vector<uint8_t> expected;
    auto put = [&](auto value) {
        const auto* p = reinterpret_cast<const uint8_t*>(&value);
        expected.insert(expected.end(), p, p + sizeof(value));
    };
    put(int32_t(2));
    put(uint8_t(1)), put(uint8_t(0)), put(uint16_t(0));   // m_UpdateWhenOffscreen, aligned
    put(int32_t(0)), put(int32_t(0));                     // m_Mesh
    put(uint32_t(1)), put(int32_t(0)), put(int32_t(0));   // m_Bones
    put(uint32_t(1)), put(0.25f);                         // m_BlendShapeWeights
    put(int32_t(0)), put(int32_t(0));                     // m_RootBone
    for (float value : {1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f})
        put(value);                                       // m_AABB
    put(uint8_t(1)), put(uint8_t(0)), put(uint16_t(0));   // m_DirtyAABB, aligned
    const Bytes written = WriteObject(*renderer);
    ASSERT_GT(written.size(), expected.size());
    EXPECT_EQ(expected, std::vector<uint8_t>(written.end() - std::ptrdiff_t(expected.size()), written.end()));
    DestroySingleObject(renderer);
}
