// Legacy particles in the real player loop on a small bundle: a one-shot
// emitter whose animator destroys its object once the burst has died.
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Player/Testing/TestPlayer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class LegacyParticlePlayerLoopTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteTestBundle(bundle.Path(), {{}, {"Main Camera"}}));
        ASSERT_TRUE(player.BootBundle(bundle.Path()));
        player.StepFrames(3, 0.02); // past the frames that add no time
    }
    void TearDown() override { player.Shutdown(); }

    Ruvov::Component* Add(Ruvov::GameObject& gameObject, int classID)
    {
        std::string error;
        Ruvov::Component* component = AddComponent(gameObject, classID, nullptr, &error);
        EXPECT_NE(component, nullptr) << error;
        return component;
    }

    TempFolder bundle;
    TestPlayer player;
};
} // namespace

TEST_F(LegacyParticlePlayerLoopTest, AnAutodestructBurstDestroysItsObjectAfterItDies)
{
    LogCapture log;
    Ruvov::GameObject* puff = CreateGameObject("Puff", {"Transform"});
    auto* emitter = static_cast<EllipsoidParticleEmitter*>(Add(*puff, EllipsoidParticleEmitter::kClassID));
    auto* animator = static_cast<ParticleAnimator*>(Add(*puff, ParticleAnimator::kClassID));
    auto* renderer = static_cast<ParticleRenderer*>(Add(*puff, ParticleRenderer::kClassID));
    ParticleEmitter::Settings& s = emitter->GetSettings();
    s.oneShot = true;
    s.minEmission = s.maxEmission = 12;
    s.minEnergy = s.maxEnergy = 0.1f;
    s.rndVelocity = {0, 2, 0};
    animator->SetAutodestruct(true);
    const int puffID = puff->GetInstanceID();

    std::vector<std::size_t> counts;
    int destroyedAt = -1;
    for (int frame = 1; frame <= 15 && destroyedAt < 0; ++frame)
    {
        player.StepFrames(1, 0.02);
        if (Object::IDToPointer(puffID) == nullptr)
            destroyedAt = frame;
        else
        {
            counts.push_back(emitter->GetParticles().size());
            if (frame == 1)
            {
                EXPECT_TRUE(renderer->GetVisible()) << "the emitter flags its renderer";
            }
        }
    }
    // 0.1 s of life and the millisecond a newborn keeps, at 0.02 s a frame:
    // alive for six frames and gone in the seventh; the next frame asks for
    // the destruction, carried out with the delayed calls. No second burst
    // comes in between.
    ASSERT_GE(counts.size(), 7u);
    for (std::size_t i = 0; i < counts.size(); ++i)
        EXPECT_EQ(counts[i], i < 6 ? 12u : 0u) << "frame " << i + 1;
    EXPECT_GT(destroyedAt, 7);
    EXPECT_LE(destroyedAt, 9) << "destroyed soon after the burst died";
    EXPECT_EQ(log.CountContaining("rror"), 0u) << log.Text();
}
