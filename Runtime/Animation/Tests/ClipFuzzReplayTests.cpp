// Replays inputs through the clip fuzz body: whatever the fuzzer saved, a
// written clip with curves, events and a muscle constant, and damaged forms
// of it (each word in turn set to hostile values, every truncation).
#include "Runtime/Animation/Fuzz/ClipFuzzBody.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Base/Testing/SavedFuzzInputs.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"

#include <gtest/gtest.h>

using namespace animation_testing;

namespace
{
// Returns the bytes of a small clip in which each kind of data has few entries, so the
// word-by-word damage loop stays affordable while it still reaches position, object reference and
// rotation curves as well as events.
Bytes FuzzSeedClip()
{
    AnimationClip* clip = NewClip("seed");
    clip->GetPositionCurves().resize(1);
    clip->GetPositionCurves()[0].path = "a";
    clip->GetPositionCurves()[0].curve.AddKey(KeyframeTpl<Vector3f>(0.0f, Vector3f(1, 2, 3)));
    clip->GetPPtrCurves().resize(1);
    clip->GetPPtrCurves()[0].curve.push_back(PPtrKeyframe{0.5f, PPtr<Object>()});
    clip->SetCompressed(true);
    clip->GetRotationCurves().resize(1);
    clip->GetRotationCurves()[0].curve.AddKey(KeyframeTpl<Quaternionf>(0.0f, Quaternionf()));
    // The event times ascend and span the clip from 0 to 1, and all three share one function name.
    for (float time : {0.0f, 0.5f, 1.0f})
    {
        AnimationEvent event;
        event.time = time;
        event.functionName = "Missing";
        clip->GetEvents().push_back(event);
    }
    return WriteClip(*clip);
}
} // namespace

TEST(ClipFuzzReplay, SavedInputsRunCleanly)
{
    Ruvov::Component* receiver = MakeGameObject("receiver")->GetComponentAt(0);
    LogCapture quiet;
    ReplaySavedFuzzInputs(CLIP_FUZZ_CRASHES_DIR,
                          [receiver](const std::uint8_t* data, std::size_t size) { FuzzClipInput(data, size, receiver); });
}

TEST(ClipFuzzReplay, DamagedClipsRunCleanly)
{
    Ruvov::Component* receiver = MakeGameObject("receiver")->GetComponentAt(0);
    const Bytes seed = FuzzSeedClip();
    LogCapture quiet;
    // Only whole 4-byte words are overwritten. Read as floats, 0x7F800000 is infinity and
    // 0x7FC00000 a NaN; read as a count, 0x40000000 is 1073741824.
    for (std::size_t word = 0; word < seed.size() / 4; ++word)
        for (std::uint32_t value : {0u, 1u, 0x7F800000u, 0xFFFFFFFFu, 0x7FC00000u, 0x40000000u})
        {
            // A fresh copy for each value keeps the damage to one word per run, so a failure
            // points to a single position and value.
            Bytes damaged = seed;
            std::memcpy(damaged.data() + 4 * word, &value, 4);
            FuzzClipInput(damaged.data(), damaged.size(), receiver);
        }
    // Starts at length 0, the empty input, and stops one byte short of the whole clip.
    for (std::size_t length = 0; length < seed.size(); ++length)
        FuzzClipInput(seed.data(), length, receiver);
}
