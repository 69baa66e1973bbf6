// Legacy clip curves on "blendShape." + a channel name: bound to the
// skinned mesh renderer's channel of exactly that name, written as its weight.
#include "Runtime/Animation/CurveBinder.h"
#include "Runtime/Animation/Testing/LegacyAnimationTest.h"
#include "Runtime/Base/CRC32.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Filters/SkinnedMeshRenderer.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Time/TimeManager.h"

using namespace animation_testing;

namespace
{
class BlendShapeBinding : public LegacyAnimationTest
{
protected:
    // A skinned mesh renderer on `owner` whose mesh has one channel per
    // name, in order (no frames: only the names matter to the binding).
    SkinnedMeshRenderer* AddBlendShapeRenderer(Ruvov::GameObject& owner, std::initializer_list<const char*> channelNames)
    {
        Mesh* mesh = CreateMeshFromCode();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        for (const char* name : channelNames)
        {
            MeshBlendShapeChannel channel;
            channel.name.Assign(name, kMemGeometry);
            channel.nameHash = ComputeCRC32(name);
            mesh->m_Shapes.channels.push_back(channel);
            mesh->m_Shapes.fullWeights.push_back(100.0f);
        }
        auto* renderer = static_cast<SkinnedMeshRenderer*>(AddEngineComponent(owner, SkinnedMeshRenderer::kClassID));
        renderer->SetMesh(PPtr<Mesh>(mesh));
        return renderer;
    }
    static void At(Animation& animation, double t)
    {
        GetTimeManager().SetTime(t);
        animation.UpdateStates(t);
    }
};
} // namespace

TEST_F(BlendShapeBinding, AttributesMatchTheMeshsChannelNamesExactly)
{
    struct Case
    {
        const char* attribute;
        int channel; // -1: unbound
    };
    const Case cases[] = {
        {"blendShape.Smile", 1},
        {"blendShape.Frown", 0},
        {"blendShape.smile", -1}, // exact, letter case too
        {"blendShape.", -1},      // no name, though one channel's name is empty
        {"blendShape.Smil", -1},
        {"blendShapeSmile", -1},
        {"blendShape.Wink", 2},   // the first of two channels of that name
    };
    SkinnedMeshRenderer* renderer = AddBlendShapeRenderer(*hero, {"Frown", "Smile", "Wink", "Wink", ""});
    for (const Case& c : cases)
    {
        void* pointer = nullptr;
        std::uint32_t word = 0;
        SCOPED_TRACE(c.attribute);
        const bool bound = GetCurveBinder()->ResolveTarget(SkinnedMeshRenderer::kClassID, *renderer, c.attribute, pointer, word);
        ASSERT_EQ(bound, c.channel >= 0);
        if (!bound)
            continue;
        EXPECT_EQ(word, kBindBlendShape | std::uint32_t(c.channel << 4));
        EXPECT_EQ(pointer, renderer);
    }
}

TEST_F(BlendShapeBinding, ALegacyClipOnABlendShapeDrivesThatChannelOnly)
{
    SkinnedMeshRenderer* renderer = AddBlendShapeRenderer(*hero, {"Frown", "Smile"});
    AnimationClip* clip = MakeClip("grin");
    AddFloatCurve(*clip, "", SkinnedMeshRenderer::kClassID, "blendShape.Smile", {{0.0f, 0.0f}, {1.0f, 80.0f}});
    Animation* animation = AddAnimation(*hero, {clip});
    ASSERT_TRUE(animation->Play("grin", Animation::kStopSameLayer));
    At(*animation, 0.5);
    EXPECT_NEAR(renderer->GetBlendShapeWeight(1), 40.0f, 1e-3f);
    EXPECT_EQ(renderer->GetBlendShapeWeight(0), 0.0f);
    At(*animation, 0.75);
    EXPECT_NEAR(renderer->GetBlendShapeWeight(1), 60.0f, 1e-3f);
    EXPECT_EQ(renderer->GetBlendShapeWeight(0), 0.0f);
}
