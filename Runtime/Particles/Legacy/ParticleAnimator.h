#pragma once
// Ages, moves and colours the particles of the emitter on its game object,
// rebuilding the emitter's bounds; may destroy its game object once the
// particles are gone. It has no frame of its own: the emitter calls it.
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Particles/Legacy/Particle.h"

#include <cstdint>

class ParticleAnimator : public Ruvov::Component
{
public:
    using Super = Ruvov::Component;
    static constexpr int kClassID = 12;
    static constexpr int kColorKeys = 5;

    ParticleAnimator(MemoryLabel label, ObjectCreationMode mode);
    static const char* GetTypeString() { return "ParticleAnimator"; }
    static void RegisterClass();
    // Seeds the animator unit's generator and reseeds it after every level load.
    static void InitializeClass();
    static void CleanupClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void AnimateParticles(ParticleArray& particles, LegacyEmitterState& state, float dt);
    void StepParticles(ParticleArray& particles, LegacyEmitterState& state, float dt);
    bool ShouldDestroyObject(const LegacyEmitterState& state) const;

    // Autodestruct: off, armed, armed after particles existed.
    enum AutodestructState : std::int32_t
    {
        kAutodestructOff = 0,
        kAutodestructArmed = 1,
        kAutodestructSeenParticles = 2,
    };

    struct Settings
    {
        Vector3f worldRotationAxis{0.0f, 0.0f, 0.0f};
        Vector3f localRotationAxis{0.0f, 0.0f, 0.0f};
        Vector3f rndForce{0.0f, 0.0f, 0.0f};
        Vector3f force{0.0f, 0.0f, 0.0f};
        float damping = 1.0f; // share of the velocity kept per second, 0 to 1
        float sizeGrow = 0.0f;
        ColorRGBA32 colorAnimation[kColorKeys] = {
            {255, 255, 255, 10}, {255, 255, 255, 180}, {255, 255, 255, 255}, {255, 255, 255, 180}, {255, 255, 255, 10}};
        bool doesAnimateColor = true;
        bool stopSimulation = false;
    };
    Settings& GetSettings() { return m_Settings; }
    const Settings& GetSettings() const { return m_Settings; }
    bool GetAutodestruct() const { return m_AutodestructState != kAutodestructOff; }
    void SetAutodestruct(bool on);
    std::int32_t GetAutodestructState() const { return m_AutodestructState; }

private:
    Settings m_Settings;
    std::int32_t m_AutodestructState = kAutodestructOff;
};
