#pragma once
// Test support for the legacy animation component: a script-enabled fixture
// with a time manager, clips made from code and components on game objects.
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Testing/EventReceivers.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace animation_testing
{
class LegacyAnimationTest : public MonoCallsTests::MonoCallsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A legacy clip named `name` with no curves.
    AnimationClip* MakeClip(const char* name, int wrapMode = 0);
    // Keys joined by straight segments.
    static void AddPositionCurve(AnimationClip& clip, const char* path, std::initializer_list<std::pair<float, Vector3f>> keys);
    static void AddRotationCurve(AnimationClip& clip, const char* path, std::initializer_list<std::pair<float, Quaternionf>> keys);
    static void AddFloatCurve(AnimationClip& clip, const char* path, int classID, const char* attribute,
                              std::initializer_list<std::pair<float, float>> keys);
    static void AddEvent(AnimationClip& clip, float time, const char* function, float floatParameter = 0);
    // A component playing nothing by itself, awake on an active game object.
    Animation* AddAnimation(Ruvov::GameObject& gameObject, std::vector<AnimationClip*> clips);

    Ruvov::GameObject* hero = nullptr;
};
} // namespace animation_testing
