// One frame of 200 legacy animation components, each blending two states of
// ten position curves on ten child transforms, against a hand loop that
// evaluates the same curves and writes and notifies the same transforms.
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Testing/AnimationBenchmarkStartup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/Core/Scene/Transform.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
// Together 2000 child transforms, each fed by one curve from both clips, so a frame evaluates 4000
// curves.
constexpr int kComponentCount = 200;
constexpr int kCurvesPerClip = 10;
// Used both as curve paths and as child object names; the two must match for a curve to find its
// transform.
const char* const kChildNames[kCurvesPerClip] = {"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9"};

AnimationClip* MakeCrowdClip(const char* name, float scale)
{
    auto* clip = static_cast<AnimationClip*>(Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    clip->SetName(name);
    clip->SetWrapMode(2);
    for (int c = 0; c < kCurvesPerClip; ++c)
    {
        Vector3Curve curve;
        curve.path = kChildNames[c];
        // Nine keys from 0 to 2 seconds, the length the hand loop wraps at. In "run", curve 3 has
        // at key 2 the time 0.5 and the position (10, 2, 0).
        for (int k = 0; k <= 8; ++k)
            curve.curve.AddKey(KeyframeTpl<Vector3f>(float(k) * 0.25f, Vector3f(scale * float(k + c), float(k % 3), 0.0f)));
        clip->GetPositionCurves().push_back(curve);
    }
    clip->AwakeFromLoad(kDefaultAwakeFromLoad);
    return clip;
}

struct Crowd
{
    AnimationClip* walk = nullptr;
    AnimationClip* run = nullptr;
    std::vector<Animation*> animations;
    std::vector<std::vector<Transform*>> children;

    Crowd()
    {
        // Must come before the first object is produced.
        animation_testing::EnsureAnimationBenchmarkEnvironment();
        // All 200 components share these two clips.
        walk = MakeCrowdClip("walk", 1.0f);
        run = MakeCrowdClip("run", 2.0f);
        for (int i = 0; i < kComponentCount; ++i)
        {
            Ruvov::GameObject* root = MakeGameObject("member");
            std::vector<Transform*> own;
            for (const char* name : kChildNames)
            {
                Ruvov::GameObject* child = MakeGameObject(name);
                child->GetTransform()->SetParent(root->GetTransform());
                own.push_back(child->GetTransform());
            }
            // Pushed once per member, as its component is below, so the same index finds both in
            // the hand loop.
            children.push_back(own);
            auto* animation = static_cast<Animation*>(Object::Produce(Animation::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            // Leaves the two Blend calls as what sets the states going.
            animation->m_PlayAutomatically = false;
            animation->m_Animations = {PPtr<AnimationClip>(walk), PPtr<AnimationClip>(run)};
            root->AttachComponent(*animation);
            animation->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
            // The equal weights of 0.5 are the factors the hand loop mixes its two positions with.
            animation->Blend("walk", 0.5f, 0.0f);
            animation->Blend("run", 0.5f, 0.0f);
            // One update at time 0 during setup, so the first one isn't part of a timed frame.
            animation->UpdateStates(0.0);
            animations.push_back(animation);
        }
    }
};

Crowd& GetCrowd()
{
    // Built on the first call and shared by both benchmarks, which fetch it before their timed
    // loops start.
    static Crowd crowd;
    return crowd;
}

void BM_LegacyAnimationFrame(benchmark::State& state)
{
    Crowd& crowd = GetCrowd();
    double time = 0.0;
    for (auto _ : state)
    {
        time += 1.0 / 60.0;
        for (Animation* animation : crowd.animations)
            animation->UpdateStates(time);
    }
}
BENCHMARK(BM_LegacyAnimationFrame);

void BM_HandLoopFrame(benchmark::State& state)
{
    Crowd& crowd = GetCrowd();
    double time = 0.0;
    for (auto _ : state)
    {
        time += 1.0 / 60.0;
        // Brings the time into the clips' 2 seconds: 5.5 loses 2 * 2 and becomes 1.5.
        const float wrapped = float(time - 2.0 * std::floor(time / 2.0));
        for (std::size_t i = 0; i < crowd.animations.size(); ++i)
            for (int c = 0; c < kCurvesPerClip; ++c)
            {
                const Vector3f a = crowd.walk->GetPositionCurves()[std::size_t(c)].curve.Evaluate(wrapped);
                const Vector3f b = crowd.run->GetPositionCurves()[std::size_t(c)].curve.Evaluate(wrapped);
                Transform& transform = *crowd.children[i][std::size_t(c)];
                // Only the position changes; rotation and scale are read and handed back as they
                // were.
                transform.SetLocalValuesRaw(a * 0.5f + b * 0.5f, transform.GetLocalRotation(), transform.GetLocalScale());
                transform.SendTransformChanged(1);
            }
    }
}
BENCHMARK(BM_HandLoopFrame);
} // namespace
