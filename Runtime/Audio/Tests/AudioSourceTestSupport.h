#pragma once
// Audio sources and listeners on game objects over a fresh manager, with a
// time manager for the step's inverse delta, and peaks read from the mix.
#include "Runtime/Audio/Tests/AudioTestSupport.h"

#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Time/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Stands in for the 3D rigid body, which puts audio components on the fixed step.
class RigidbodyStandIn : public Ruvov::Component
{
public:
    using Super = Ruvov::Component;
    static constexpr int kClassID = 54;
    RigidbodyStandIn(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Component(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "Rigidbody"; }
    static void RegisterClass() { RegisterObjectClass<RigidbodyStandIn>("Rigidbody", false); }
};

class AudioSourceTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        time = Track(NewAudioObject<TimeManager>());
        SetManagerPtrInContext(ManagerContext::kTimeManager, time);
    }
    void TearDown() override
    {
        for (auto it = gameObjects.rbegin(); it != gameObjects.rend(); ++it)
            if (Object* live = Object::IDToPointer(*it))
                DestroyObjectHighLevel(live);
        AudioTest::TearDown();
        SetManagerPtrInContext(ManagerContext::kTimeManager, nullptr);
    }
    Ruvov::GameObject* MakeObject(const char* name, Vector3f position = {0, 0, 0})
    {
        Ruvov::GameObject* gameObject = CreateGameObject(name, {"Transform"});
        gameObject->GetTransform()->SetPosition(position);
        gameObjects.push_back(gameObject->GetInstanceID());
        return gameObject;
    }
    template<class T> T* Add(Ruvov::GameObject& gameObject)
    {
        std::string error;
        return static_cast<T*>(AddComponent(gameObject, T::kClassID, nullptr, &error));
    }
    // A source on its own object, with the clip set and nothing playing.
    AudioSource* MakeSource(AudioClip* clip, Vector3f position = {0, 0, 0})
    {
        AudioSource* source = Add<AudioSource>(*MakeObject("Source", position));
        source->SetAudioClip(clip);
        return source;
    }
    AudioClip* ToneClip(int frames = 44100, bool threeD = false)
    {
        return MakeClip(ToneBytes(tone(frames)), AudioKit::kTypeWAV, AudioClip::kDecompressOnLoad, threeD);
    }
    static AudioKitTesting::Tone tone(int frames) { return AudioKitTesting::Tone{1000.0, 0.8, 44100, 1, frames}; }
    // The left channel's largest magnitude over frames [from, to), as a fraction of full scale.
    static float Peak(const AudioKitTesting::WavContents& wav, int from, int to)
    {
        int peak = 0;
        for (int i = from; i < to && std::size_t(i) * 2 < wav.samples.size(); ++i)
            peak = std::max(peak, std::abs(int(wav.samples[std::size_t(i) * 2])));
        return float(peak) / 32767.0f;
    }
    static int Left(const AudioKitTesting::WavContents& wav, int frame) { return wav.samples[std::size_t(frame) * 2]; }
    // The tone's value at a frame as the mix writes it at a gain.
    static int Expected(int frame, float gain)
    {
        return int(std::lround(AudioKitTesting::ToneValue(tone(44100), frame) * gain * 32767.0));
    }

    // Frames [at, at + count) of the mix follow the tone from `toneFrame` on at `gain`.
    static testing::AssertionResult FollowsTone(const AudioKitTesting::WavContents& wav, int at, int toneFrame, int count,
                                                float gain)
    {
        if (wav.samples.size() < std::size_t(at + count) * 2)
            return testing::AssertionFailure() << "the mix has only " << wav.samples.size() / 2 << " frames";
        for (int k = 0; k < count; ++k)
            if (std::abs(Left(wav, at + k) - Expected(toneFrame + k, gain)) > 3)
                return testing::AssertionFailure() << "frame " << at + k << ": " << Left(wav, at + k) << " instead of "
                                                   << Expected(toneFrame + k, gain);
        return testing::AssertionSuccess();
    }
    static int Mentions(const LogCapture& log, const char* text)
    {
        int count = 0;
        for (const std::string& line : log.Lines())
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    TimeManager* time = nullptr;
    std::vector<int> gameObjects;
};
