#pragma once
// The common base of the built-in audio filters (class 181, abstract). A
// filter owns one effect unit of the kit, made on demand, pushes its fields
// to the unit as parameters and bypasses the unit while it is disabled. The
// audio source or listener on the same object puts the unit in its chain.
#include "Runtime/Core/Lifecycle/Behaviour.h"

#include <vector>

namespace AudioKit
{
class DSP;
}

class AudioFilter : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 181;
    // The unit kind of a filter that makes no unit.
    static constexpr int kNoDSP = 0x10000;

    AudioFilter(MemoryLabel label, ObjectCreationMode mode, int dspType = kNoDSP);
    ~AudioFilter() override;
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "AudioFilter"; }
    static void RegisterClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Pushes the fields to the unit; nothing without a unit.
    void Update() override {}

    // The unit, made first when there is none; null when none can be made.
    AudioKit::DSP* GetOrCreateDSP();
    AudioKit::DSP* GetDSP() const { return m_DSP; }
    // Releases the unit; the next GetOrCreateDSP makes a new one.
    void ReleaseDSP();

protected:
    void AddToManager() override;
    void RemoveFromManager() override;
    void CreateDSP();
    // Passes one parameter to the unit; the unit refuses values it cannot take.
    void SetParameter(int index, float value);

    int m_DSPType;
    AudioKit::DSP* m_DSP = nullptr;
};

namespace Ruvov
{
class GameObject;
}

// The units of a game object's filters in component order: each built-in
// filter's (made on demand), else a script behaviour's (made on demand when
// create is set and its script handles "OnAudioFilterRead", else only an
// existing one). False when there is none.
bool CollectFilterDSPs(Ruvov::GameObject& gameObject, bool create, std::vector<AudioKit::DSP*>& dsps);
