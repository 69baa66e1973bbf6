// A skinned mesh under an animator whose hierarchy is optimized away: the
// puppet's clip bends its tip, the animator keeps the pose to itself, and
// the mesh's vertices follow its bones through the animation module; before
// the first evaluation they stand in the avatar's default pose at the
// puppet's place.
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Base/CRC32.h"
#include "Runtime/Core/Lifecycle/CloneObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Filters/SkinnedMeshRenderer.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/SerializedFile/SerializedFile.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/BundleDataReader.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

namespace
{
// The tip rises from (0, 1, 0) to (1, 1, 0) above the root over a second.
const char* const kPuppetObjects = R"([
  {"class": "GameObject", "name": "Puppet", "id": "puppet", "components": [
     {"class": "Transform", "fields": {"m_LocalPosition": {"x": 2, "y": 0, "z": 0}}},
     {"class": "Animator", "fields": {"m_Avatar": {"ref": "puppetAvatar"}, "m_Controller": {"ref": "bender"},
                                      "m_HasTransformHierarchy": false}}],
   "children": [
     {"class": "GameObject", "name": "Root", "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 1, "z": 0}}}],
      "children": [{"class": "GameObject", "name": "Tip", "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 1, "z": 0}}}]}]},
     {"class": "GameObject", "name": "Body", "components": [{"class": "SkinnedMeshRenderer"}]}]},
  {"class": "Avatar", "id": "puppetAvatar", "fields": {"m_Name": "Puppet"}, "avatar": {"root": "puppet"}},
  {"class": "AnimationClip", "id": "bend", "fields": {"m_Name": "bend"},
   "clip": {"kind": "generic", "curves": [
     {"path": "Root/Tip", "component": "Transform", "property": "m_LocalPosition", "keys": [[0, [0, 1, 0]], [1, [1, 1, 0]]]}]}},
  {"class": "AnimatorController", "id": "bender", "fields": {"m_Name": "bender"},
   "controller": {"layers": [{"name": "Base Layer", "defaultState": "Bend", "states": [{"name": "Bend", "clip": "bend"}]}]}}
])";

// Each test gets the objects above built into a bundle, loaded back and cloned, with a two-vertex
// mesh made in code hung on the Body renderer. A test then only has to move the puppet or evaluate
// its animator and read SkinnedVertices.
class SkinnedPuppet : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string content = m_Folder / "Content";
        WriteTestContent(content, kPuppetObjects);
        BuildBundle(content, m_Folder / "Bundle");
        // The reader sits in an optional because it can only open the data folder after
        // BuildBundle has written it.
        m_Reader.emplace(m_Folder / "Bundle/Data");
        Ruvov::GameObject* stored = nullptr;
        for (Object* object : BundleDataReader::LoadFile("mainData"))
        {
            // The name alone would not do, since the avatar is called "Puppet" too. The type check
            // also has to come before the static_cast, and empty entries in the list are passed
            // over.
            if (object != nullptr && object->Is<Ruvov::GameObject>() && std::string(object->GetName()) == "Puppet")
                stored = static_cast<Ruvov::GameObject*>(object);
        }
        // A failed assertion leaves SetUp at once and skips the test body, but TearDown still
        // runs; the members not yet reached stay null, which is why TearDown tests them.
        ASSERT_NE(stored, nullptr);
        // The tests pose and destroy a clone, so the object loaded from the bundle keeps its
        // stored state.
        m_Puppet = static_cast<Ruvov::GameObject*>(CloneObject(*stored));
        m_Animator = m_Puppet->QueryComponent<Animator>();
        ASSERT_NE(m_Animator, nullptr);
        // Only direct children are searched: Body hangs beside Root, not below it.
        for (int i = 0; i < m_Puppet->GetTransform()->GetChildCount(); ++i)
            if (Ruvov::GameObject* child = m_Puppet->GetTransform()->GetChild(i)->GetGameObjectPtr();
                std::string(child->GetName()) == "Body")
                m_Renderer = child->QueryComponent<SkinnedMeshRenderer>();
        ASSERT_NE(m_Renderer, nullptr);

        // One vertex on each bone; the tip's bind pose takes it back to the
        // tip's rest place, two above the puppet.
        m_Mesh = CreateMeshFromCode();
        m_Mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // The vertices are given where the bones rest with the puppet at (2, 0, 0): the root one
        // higher at (2, 1, 0), the tip one above that at (2, 2, 0).
        const Vector3f vertices[] = {Vector3f(2, 1, 0), Vector3f(2, 2, 0)};
        m_Mesh->SetVertices(vertices, 2);
        m_Mesh->m_BindPose.resize(2);
        // Each bind pose carries its own vertex to the origin of its bone, (2, 1, 0) + (-2, -1, 0)
        // = (0, 0, 0). A skinned vertex therefore lands exactly on its bone, and the tests can
        // compare it with the bone's position.
        m_Mesh->m_BindPose[0].SetTranslate(Vector3f(-2, -1, 0));
        m_Mesh->m_BindPose[1].SetTranslate(Vector3f(-2, -2, 0));
        // Bones are known by the hash of their path below the puppet, the same form as the clip's
        // "Root/Tip". The order must match m_BindPose: entry 0 is the root, entry 1 the tip.
        const std::uint32_t bones[] = {ComputeCRC32("Root"), ComputeCRC32("Root/Tip")};
        m_Mesh->m_BoneNameHashes.assign(bones, bones + 2);
        m_Renderer->SetMesh(m_Mesh);
    }
    void TearDown() override
    {
        // The clone goes first, because its renderer still refers to the mesh; the mesh was made
        // by the fixture and is not part of the clone's hierarchy, so it needs its own call.
        if (m_Puppet != nullptr)
            DestroyObjectHighLevel(m_Puppet);
        if (m_Mesh != nullptr)
            DestroySingleObject(m_Mesh);
        m_Reader.reset();
    }

    // Where each vertex goes under the renderer's skinning matrices.
    std::vector<Vector3f> SkinnedVertices()
    {
        // An empty list means that the renderer gave no matrices or not exactly one for each of
        // the two bones.
        std::vector<Matrix4x4f> matrices;
        if (!m_Renderer->CalculateSkinningMatrices(Matrix4x4f(), matrices) || matrices.size() != 2)
            return {};
        // The inputs repeat the mesh's vertices, each taken through one bone alone. With the tip
        // at (2.5, 2, 0), its bind pose turns (2, 2, 0) into the origin and the bone moves that to
        // (2.5, 2, 0).
        return {matrices[0].MultiplyPoint3(Vector3f(2, 1, 0)), matrices[1].MultiplyPoint3(Vector3f(2, 2, 0))};
    }

    TempFolder m_Folder;
    std::optional<BundleDataReader> m_Reader;
    Ruvov::GameObject* m_Puppet = nullptr;
    Animator* m_Animator = nullptr;
    SkinnedMeshRenderer* m_Renderer = nullptr;
    Mesh* m_Mesh = nullptr;
};

::testing::AssertionResult PuppetNear(const Vector3f& a, const Vector3f& b)
{
    // The axes are compared one by one, as the matrix products and the sampled curve are
    // floating-point results.
    if (std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}
} // namespace

TEST_F(SkinnedPuppet, BeforeAnyEvaluationTheMeshStandsInTheDefaultPoseAtThePuppet)
{
    // No pose has been written yet, so what the renderer returns below cannot come from an
    // evaluation.
    EXPECT_EQ(m_Animator->GetSkeletonPoseOutput(), nullptr);
    const std::vector<Vector3f> vertices = SkinnedVertices();
    ASSERT_EQ(vertices.size(), 2u);
    EXPECT_TRUE(PuppetNear(vertices[0], Vector3f(2, 1, 0)));
    EXPECT_TRUE(PuppetNear(vertices[1], Vector3f(2, 2, 0)));
    // Moving the puppet moves the default pose with it.
    m_Puppet->GetTransform()->SetPosition(Vector3f(5, 0, 0));
    // From the puppet at (5, 0, 0), the root adds one in height and the tip another: (5, 2, 0).
    EXPECT_TRUE(PuppetNear(SkinnedVertices()[1], Vector3f(5, 2, 0)));
}

TEST_F(SkinnedPuppet, TheVerticesFollowTheAnimatedPose)
{
    AnimatorManager& manager = *GetAnimatorManager();
    // A quarter of the way through the one-second curve the tip's local x is 0.25; the puppet's
    // own 2 makes it 2.25.
    manager.EvaluateAnimators(&m_Animator, 1, 0.25f, true, true, 0.25f);
    ASSERT_NE(m_Animator->GetSkeletonPoseOutput(), nullptr) << "the write step made the pose ready";
    EXPECT_TRUE(PuppetNear(SkinnedVertices()[1], Vector3f(2.25f, 2, 0)));
    // The second step adds to the first, so the clip now stands at 0.5 seconds and the tip at x =
    // 2.5.
    manager.EvaluateAnimators(&m_Animator, 1, 0.25f, true, true, 0.25f);
    const std::vector<Vector3f> vertices = SkinnedVertices();
    ASSERT_EQ(vertices.size(), 2u);
    EXPECT_TRUE(PuppetNear(vertices[0], Vector3f(2, 1, 0))) << "the root is not animated";
    EXPECT_TRUE(PuppetNear(vertices[1], Vector3f(2.5f, 2, 0)));
    // The hierarchy is the animator's own: its transforms are not written.
    Transform* tip = m_Puppet->GetTransform()->GetChild(0)->GetChild(0);
    // The pose holds 0.5 for the tip's x by now, so a transform still at its stored (0, 1, 0)
    // shows that the two are kept apart.
    EXPECT_TRUE(PuppetNear(tip->GetLocalPosition(), Vector3f(0, 1, 0)));
}
