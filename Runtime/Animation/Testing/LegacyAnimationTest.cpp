/*
 * Prepares a scene with a time manager and one object, and offers helpers that build clips curve
 * by curve and attach an animation that plays them. The curve and event helpers share one pattern:
 * fill a record, push it into the clip's own list, then wake the clip again, since the push goes
 * past the clip itself. Clips are made first, then filled, then handed to AddAnimation.
 */
#include "Runtime/Animation/Testing/LegacyAnimationTest.h"

#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Time/TimeManager.h"

#include <string>

namespace animation_testing
{
namespace
{
// Gives each key the slope of the segment after it, and the last key that of the segment before
// it. Keys (0, 1) and (2, 5) both get (5 - 1) * (1 / 2) = 2, which makes a straight line.
// Neighbouring times must differ, because the slope divides by their gap.
template<class T, class Curve> void AddStraightKeys(Curve& curve, std::initializer_list<std::pair<float, T>> keys)
{
    std::vector<std::pair<float, T>> list(keys);
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        KeyframeTpl<T> key(list[i].first, list[i].second);
        // A zero of type T, made by scaling so that it works for floats and vectors alike; a
        // single key keeps it.
        T slope = list[i].second * 0.0f;
        if (i + 1 < list.size())
            slope = (list[i + 1].second + list[i].second * -1.0f) * (1.0f / (list[i + 1].first - list[i].first));
        else if (i > 0)
            slope = (list[i].second + list[i - 1].second * -1.0f) * (1.0f / (list[i].first - list[i - 1].first));
        key.inSlope = slope;
        key.outSlope = slope;
        curve.AddKey(key);
    }
}
} // namespace

void LegacyAnimationTest::SetUp()
{
    RegisterEventReceiverScripts();
    static const std::string kReceiverImage = "AnimationTests.dll";
    // Added before the base set-up, so that the receivers' image is in the list when that runs.
    assemblies.push_back(kReceiverImage);
    MonoCallsTest::SetUp();
    // Produced after the base set-up and put in the context before any test body runs.
    SetManagerPtrInContext(ManagerContext::kTimeManager,
                           Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    hero = MakeGameObject("hero");
}

void LegacyAnimationTest::TearDown()
{
    // Empties the slot first, so that it does not keep pointing at this test's manager.
    SetManagerPtrInContext(ManagerContext::kTimeManager, nullptr);
    MonoCallsTest::TearDown();
}

AnimationClip* LegacyAnimationTest::MakeClip(const char* name, int wrapMode)
{
    auto* clip = static_cast<AnimationClip*>(Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    clip->SetName(name);
    clip->SetWrapMode(wrapMode);
    return clip;
}

void LegacyAnimationTest::AddPositionCurve(AnimationClip& clip, const char* path, std::initializer_list<std::pair<float, Vector3f>> keys)
{
    Vector3Curve record;
    record.path = path;
    AddStraightKeys<Vector3f>(record.curve, keys);
    clip.GetPositionCurves().push_back(record);
    clip.AwakeFromLoad(kDefaultAwakeFromLoad);
}

// Unlike the other curves, these keys get zero slopes on both sides instead of slopes worked out
// from their neighbours.
void LegacyAnimationTest::AddRotationCurve(AnimationClip& clip, const char* path, std::initializer_list<std::pair<float, Quaternionf>> keys)
{
    QuaternionCurve record;
    record.path = path;
    for (const auto& [time, value] : keys)
    {
        KeyframeTpl<Quaternionf> key(time, value);
        key.inSlope = key.outSlope = Quaternionf(0.0f, 0.0f, 0.0f, 0.0f);
        record.curve.AddKey(key);
    }
    clip.GetRotationCurves().push_back(record);
    clip.AwakeFromLoad(kDefaultAwakeFromLoad);
}

// The curve is addressed by path, class ID and attribute name together; the name is stored as text
// here, not as a hash.
void LegacyAnimationTest::AddFloatCurve(AnimationClip& clip, const char* path, int classID, const char* attribute,
                                        std::initializer_list<std::pair<float, float>> keys)
{
    FloatCurve record;
    record.path = path;
    record.classID = classID;
    record.attribute = attribute;
    AddStraightKeys<float>(record.curve, keys);
    clip.GetFloatCurves().push_back(record);
    clip.AwakeFromLoad(kDefaultAwakeFromLoad);
}

// Only the float parameter is set; the event's other parameters keep their defaults.
void LegacyAnimationTest::AddEvent(AnimationClip& clip, float time, const char* function, float floatParameter)
{
    AnimationEvent event;
    event.time = time;
    event.functionName = function;
    event.floatParameter = floatParameter;
    clip.GetEvents().push_back(event);
    clip.AwakeFromLoad(kDefaultAwakeFromLoad);
}

Animation* LegacyAnimationTest::AddAnimation(Ruvov::GameObject& gameObject, std::vector<AnimationClip*> clips)
{
    auto* animation = static_cast<Animation*>(Object::Produce(Animation::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Switched off before the component awakes, so that a test decides itself when a clip starts.
    animation->m_PlayAutomatically = false;
    for (AnimationClip* clip : clips)
        animation->m_Animations.push_back(PPtr<AnimationClip>(clip));
    // The clips are already listed when the component is attached and woken, so that both steps
    // find the full list.
    gameObject.AttachComponent(*animation);
    animation->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return animation;
}
} // namespace animation_testing
