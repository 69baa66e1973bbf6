// A skinned mesh without bone transforms under an animator: its bones come
// from the animation module by the mesh's bone hashes, the matrices it hands
// back are put behind the bind poses, and a failed look-up is kept.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Filters/SkinnedMeshRenderer.h"
#include "Runtime/Filters/Tests/AnimatorStandIn.h"
#include "Runtime/Filters/Tests/FilterTestSupport.h"
#include "Runtime/Interfaces/IAnimation.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Answers node i of the hashes with the position of `nodes`; records what it
// was asked.
class RecordingAnimation : public IAnimation
{
public:
    // With neither a pose nor a job function on offer, the matrices in these tests come from
    // CalculateSkinMatrices.
    const dozivar::SkeletonPose* GetGlobalSkeletonPose(Ruvov::Component&) override { return nullptr; }
    // Indices are not range-checked here; they must be ones that PathHashesToIndices accepted.
    // Indices {2, 1} give translations (0,0,7) and (0,3,0) with the default nodes.
    bool CalculateSkinMatrices(Ruvov::Component& animator, const std::uint16_t* boneIndices, Matrix4x4f* output,
                               std::int32_t count) override
    {
        askedBy.push_back(&animator);
        for (std::int32_t i = 0; i < count; ++i)
            output[i].SetTranslate(nodes[boneIndices[i]]);
        return true;
    }
    SkinMatricesJobFunction GetSkinMatricesJobFunction() override { return nullptr; }
    bool PathHashesToIndices(Ruvov::Component&, const std::uint32_t* pathHashes, std::int32_t count,
                             std::int16_t* output) override
    {
        // Counted before anything can fail, so failed look-ups count too. The hashes are replaced
        // on each call, while askedBy grows with each request for matrices.
        ++lookUps;
        hashes.assign(pathHashes, pathHashes + count);
        for (std::int32_t i = 0; i < count; ++i)
        {
            // A hash serves as its own node index. With three nodes, {2, 1} resolves to 2 and 1,
            // while {1, 9} writes 1, then -1, and stops with false.
            output[i] = pathHashes[i] < nodes.size() ? std::int16_t(pathHashes[i]) : std::int16_t(-1);
            if (output[i] == -1)
                return false;
        }
        return true;
    }

    std::vector<Vector3f> nodes{{0, 0, 0}, {0, 3, 0}, {0, 0, 7}};
    std::vector<std::uint32_t> hashes;
    std::vector<Ruvov::Component*> askedBy;
    int lookUps = 0;
};

// Installs the recording module for each test and builds the hierarchy the renderer searches for
// its animator.
class SkinnedMeshUnderAnimatorTest : public FilterTest
{
protected:
    void SetUp() override
    {
        FilterTest::SetUp();
        SetIAnimation(&animation);
    }
    void TearDown() override
    {
        // The module pointer is global and animation is a member of the fixture, so it is cleared
        // before the fixture goes away, and already before the base teardown.
        SetIAnimation(nullptr);
        FilterTest::TearDown();
    }

    // animator object > middle object > renderer object; the mesh's two bones
    // name the given hashes, bind pose 1 moves by (1,0,0).
    SkinnedMeshRenderer& NewRendererUnderAnimator(std::vector<std::uint32_t> hashes)
    {
        // The animator sits two levels above the renderer, so the search has to pass an object
        // that has none.
        Ruvov::GameObject* top = NewGameObject();
        animator = Add<AnimatorStandIn>(*top);
        // The children go with the top object.
        Ruvov::GameObject* middle = MakeGameObject("middle", true);
        middle->GetTransform()->SetParent(top->GetTransform());
        Ruvov::GameObject* body = MakeGameObject("body", true);
        body->GetTransform()->SetParent(middle->GetTransform());
        auto* renderer = Add<SkinnedMeshRenderer>(*body);
        Mesh* mesh = NewMesh();
        // There are two bind poses whatever the number of hashes, so a caller passing one hash
        // gets a mismatched mesh.
        mesh->m_BindPose.resize(2);
        mesh->m_BindPose[1].SetTranslate(Vector3f(1, 0, 0));
        mesh->m_BoneNameHashes.assign(hashes.begin(), hashes.end());
        renderer->SetMesh(mesh);
        return *renderer;
    }

    // Elements 12 to 14 are the last column of a column-major matrix, which holds the translation.
    static Vector3f TranslationOf(const Matrix4x4f& m) { return Vector3f(m[12], m[13], m[14]); }

    RecordingAnimation animation;
    AnimatorStandIn* animator = nullptr;
};
} // namespace

TEST_F(SkinnedMeshUnderAnimatorTest, BonesComeFromTheNearestAnimatorByTheMeshsHashes)
{
    SkinnedMeshRenderer& renderer = NewRendererUnderAnimator({2, 1});
    std::vector<Matrix4x4f> matrices;
    ASSERT_TRUE(renderer.CalculateSkinningMatrices(Matrix4x4f(), matrices));
    EXPECT_EQ(animation.hashes, (std::vector<std::uint32_t>{2, 1}));
    ASSERT_EQ(animation.askedBy, (std::vector<Ruvov::Component*>{animator}));
    ASSERT_EQ(matrices.size(), 2u);
    // Bone 0 has hash 2, hence node 2 at (0,0,7), and its bind pose moves nothing.
    EXPECT_EQ(TranslationOf(matrices[0]), Vector3f(0, 0, 7));
    // Node 1 at (0,3,0) after the bind pose's (1,0,0) gives (1,3,0).
    EXPECT_EQ(TranslationOf(matrices[1]), Vector3f(1, 3, 0)) << "node 1 behind bind pose 1";
    // The indices are kept for the next frame.
    ASSERT_TRUE(renderer.CalculateSkinningMatrices(Matrix4x4f(), matrices));
    EXPECT_EQ(animation.lookUps, 1);
}

TEST_F(SkinnedMeshUnderAnimatorTest, AFailedLookUpGivesNoMatricesAndIsNotRepeated)
{
    // Hash 9 lies beyond the three nodes, so the whole look-up fails although hash 1 is known.
    SkinnedMeshRenderer& renderer = NewRendererUnderAnimator({1, 9});
    std::vector<Matrix4x4f> matrices;
    EXPECT_FALSE(renderer.CalculateSkinningMatrices(Matrix4x4f(), matrices));
    EXPECT_FALSE(renderer.CalculateSkinningMatrices(Matrix4x4f(), matrices));
    EXPECT_EQ(animation.lookUps, 1);
    // askedBy is filled only when matrices are requested, so an empty list shows that the failure
    // stopped the renderer before that step.
    EXPECT_TRUE(animation.askedBy.empty());
}

TEST_F(SkinnedMeshUnderAnimatorTest, WithoutAnimatorOrModuleThereAreNoMatrices)
{
    Ruvov::GameObject* alone = NewGameObject();
    auto* renderer = Add<SkinnedMeshRenderer>(*alone);
    Mesh* mesh = NewMesh();
    // One bind pose and one hash agree, which leaves the absent animator as the reason for the
    // failure.
    mesh->m_BindPose.resize(1);
    mesh->m_BoneNameHashes.push_back(1u);
    renderer->SetMesh(mesh);
    std::vector<Matrix4x4f> matrices;
    EXPECT_FALSE(renderer->CalculateSkinningMatrices(Matrix4x4f(), matrices));

    SkinnedMeshRenderer& underAnimator = NewRendererUnderAnimator({1, 2});
    // Here an animator is present and the hashes are valid; only the module is taken away.
    SetIAnimation(nullptr);
    EXPECT_FALSE(underAnimator.CalculateSkinningMatrices(Matrix4x4f(), matrices));
    EXPECT_EQ(animation.lookUps, 0);
}

TEST_F(SkinnedMeshUnderAnimatorTest, AnAnimatorWhoseRuntimeIsClearedIsAskedForTheBonesAgain)
{
    SkinnedMeshRenderer& renderer = NewRendererUnderAnimator({2, 1});
    std::vector<Matrix4x4f> matrices;
    ASSERT_TRUE(renderer.CalculateSkinningMatrices(Matrix4x4f(), matrices));
    // The avatar may have changed: the node of hash 2 moved.
    animation.nodes = {{0, 0, 0}, {0, 3, 0}, {5, 0, 0}};
    // This event makes the renderer drop its kept indices, so the next calculation resolves the
    // hashes afresh.
    animator->InvokeEvent(kAnimatorEvent);
    ASSERT_TRUE(renderer.CalculateSkinningMatrices(Matrix4x4f(), matrices));
    // The count is what proves the second look-up: node positions are read on every request, so
    // the moved node would show up with the old indices as well.
    EXPECT_EQ(animation.lookUps, 2);
    EXPECT_EQ(TranslationOf(matrices[0]), Vector3f(5, 0, 0));
    // Other events of the animator change nothing.
    animator->InvokeEvent(kBecameVisibleEvent);
    ASSERT_TRUE(renderer.CalculateSkinningMatrices(Matrix4x4f(), matrices));
    EXPECT_EQ(animation.lookUps, 2);
}

TEST_F(SkinnedMeshUnderAnimatorTest, ARendererOutlivesItsDestroyedAnimator)
{
    SkinnedMeshRenderer& renderer = NewRendererUnderAnimator({2, 1});
    std::vector<Matrix4x4f> matrices;
    ASSERT_TRUE(renderer.CalculateSkinningMatrices(Matrix4x4f(), matrices));
    // Only the component is destroyed; the three objects and their parent links stay, so a new
    // animator can be added to the same top object later.
    DestroyObjectHighLevel(animator);
    animator = nullptr;
    EXPECT_FALSE(renderer.CalculateSkinningMatrices(Matrix4x4f(), matrices)) << "no animator above any more";
    // A new animator above is asked, and the renderer goes without touching the old one.
    Add<AnimatorStandIn>(*renderer.GetGameObjectPtr()->GetTransform()->GetParent()->GetParent()->GetGameObjectPtr());
    EXPECT_TRUE(renderer.CalculateSkinningMatrices(Matrix4x4f(), matrices));
    // One look-up went to the old animator and one to the new; the failed calculation between them
    // made none.
    EXPECT_EQ(animation.lookUps, 2);
    DestroyObjectHighLevel(&renderer);
}

TEST_F(SkinnedMeshUnderAnimatorTest, AMeshWithoutOneBoneHashPerBindPoseIsAnErrorOnce)
{
    LogCapture log;
    // One hash against two bind poses: the counts disagree, so the renderer refuses before it
    // turns to the animator.
    SkinnedMeshRenderer& renderer = NewRendererUnderAnimator({2});
    std::vector<Matrix4x4f> matrices;
    EXPECT_FALSE(renderer.CalculateSkinningMatrices(Matrix4x4f(), matrices));
    EXPECT_FALSE(renderer.CalculateSkinningMatrices(Matrix4x4f(), matrices));
    EXPECT_EQ(animation.lookUps, 0) << "the animator is not asked";
    const std::vector<std::string> lines = log.Lines();
    // Two failed calculations must leave exactly one line that begins with the message, so an
    // error that recurs each frame does not flood the log.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("Bones do not match bindpose.") == 0; }),
              1);
    // The mesh mended, the bones are looked up.
    renderer.GetMesh()->m_BoneNameHashes.push_back(1u);
    // The renderer has kept its refusal and has to be told that the mesh changed. With hash 1
    // appended the mesh has {2, 1}, one for each bind pose, and the single look-up succeeds.
    renderer.DidModifyMesh();
    EXPECT_TRUE(renderer.CalculateSkinningMatrices(Matrix4x4f(), matrices));
    EXPECT_EQ(animation.lookUps, 1);
}
