/*
 * Ages, moves, grows and recolours an emitter's particles each step, and can destroy the game
 * object once its particles are gone. AnimateParticles handles autodestruct and the stop switch,
 * then StepParticles updates the array in place, removes the dead and rebuilds the bounds in the
 * emitter state it was handed. The random force comes from a generator common to the animators and
 * reseeded after a level load.
 */
#include "Runtime/Particles/Legacy/ParticleAnimator.h"

#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Math/Rand.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Interfaces/GlobalCallbacks.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr std::uint32_t kAnimatorSeed = 2;
// The colour position stays below the last key.
constexpr float kMaxColorPosition = 3.99999f;

Rand gAnimatorRandom{kAnimatorSeed};

void ReseedAnimatorRandom() { gAnimatorRandom.SetSeed(kAnimatorSeed); }

// Per channel a + (((b - a) * w) >> 8), the shift rounding toward minus infinity.
ColorRGBA32 MixColorKeys(ColorRGBA32 a, ColorRGBA32 b, int w)
{
    // Going from 255 to 0 with w = 128 gives -32640 >> 8 = -128, so 127. As w stops at 255, the
    // far key is approached but not quite reached: 0 to 255 ends at 254.
    auto mix = [w](int from, int to) { return std::uint8_t(from + (((to - from) * w) >> 8)); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

// The colour of a particle with `energy` left of `startEnergy`, table[0]
// being the key at death. A zero start gives the cap, NaN gives 0.
ColorRGBA32 ColorOverLife(const ColorRGBA32 (&table)[ParticleAnimator::kColorKeys], float energy, float startEnergy)
{
    // Half the life left gives t = 2, exactly key 2. With 0.625 left, t = 2.5, so k = 2 and w =
    // 128, about halfway to key 3.
    float t = 4.0f * energy / startEnergy;
    if (!(t > 0.0f))
        t = 0.0f;
    // The cap holds k at 3 or less, so reading table[k + 1] stays inside the five keys.
    if (t > kMaxColorPosition)
        t = kMaxColorPosition;
    const int k = int(t);
    const int w = int((t - float(k)) * 255.0f + 0.5f);
    return MixColorKeys(table[k], table[k + 1], w);
}
} // namespace

ParticleAnimator::ParticleAnimator(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

void ParticleAnimator::RegisterClass() { RegisterObjectClass<ParticleAnimator>("ParticleAnimator", false); }

void ParticleAnimator::InitializeClass()
{
    ReseedAnimatorRandom();
    GetGlobalCallbacks().afterLevelLoad.Register(&ReseedAnimatorRandom);
}

void ParticleAnimator::CleanupClass() { GetGlobalCallbacks().afterLevelLoad.Unregister(&ReseedAnimatorRandom); }

// Switching on an animator that is already on keeps its state, so one that has seen particles is
// not set back to armed.
void ParticleAnimator::SetAutodestruct(bool on)
{
    if (!on)
        m_AutodestructState = kAutodestructOff;
    else if (m_AutodestructState == kAutodestructOff)
        m_AutodestructState = kAutodestructArmed;
}

template<class TransferFunction> void ParticleAnimator::Transfer(TransferFunction& transfer)
{
    constexpr TransferMetaFlags kSetting = kLegacyParticleSettingMetaFlag;
    Super::Transfer(transfer);
    // The animator's own fields hold no object references, so a remap pass ends with the base
    // class.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    Settings& s = m_Settings;
    transfer.Transfer(s.doesAnimateColor, "Does Animate Color?");
    transfer.Align();
    static const char* const kColorNames[kColorKeys] = {"colorAnimation[0]", "colorAnimation[1]", "colorAnimation[2]",
                                                        "colorAnimation[3]", "colorAnimation[4]"};
    for (int i = 0; i < kColorKeys; ++i)
        transfer.Transfer(s.colorAnimation[i], kColorNames[i], kSetting);
    transfer.Transfer(s.worldRotationAxis, "worldRotationAxis");
    transfer.Transfer(s.localRotationAxis, "localRotationAxis");
    transfer.Transfer(s.sizeGrow, "sizeGrow", kSetting);
    transfer.Transfer(s.rndForce, "rndForce", kSetting);
    transfer.Transfer(s.force, "force", kSetting);
    transfer.Transfer(s.damping, "damping", kSetting);
    transfer.Transfer(s.stopSimulation, "stopSimulation", kHideInEditorMetaFlag);
    // Only on or off is stored; whether particles were seen is run-time state, and reading goes
    // through SetAutodestruct to preserve it.
    bool autodestruct = GetAutodestruct();
    transfer.Transfer(autodestruct, "autodestruct");
    if constexpr (TransferFunction::IsReading())
        SetAutodestruct(autodestruct);
    // Written so that NaN also gives 0.
    s.damping = s.damping >= 0.0f ? std::min(s.damping, 1.0f) : 0.0f;
}

void ParticleAnimator::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void ParticleAnimator::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void ParticleAnimator::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void ParticleAnimator::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

template void ParticleAnimator::Transfer(BinaryWriteTransfer&);
template void ParticleAnimator::Transfer(BinaryReadTransfer&);

// Asked only when no particles are left. Once particles have been seen, an empty array is enough.
// An armed animator that never saw one waits until the emitter has emitted and is now off, so an
// object that has not started yet survives.
bool ParticleAnimator::ShouldDestroyObject(const LegacyEmitterState& state) const
{
    if (m_AutodestructState == kAutodestructOff || !IsWorldPlaying())
        return false;
    if (m_AutodestructState == kAutodestructSeenParticles)
        return true;
    return state.emittedOnce && !state.emitting;
}

void ParticleAnimator::AnimateParticles(ParticleArray& particles, LegacyEmitterState& state, float dt)
{
    if (particles.empty())
    {
        // Removes the whole game object, not just this component.
        if (ShouldDestroyObject(state))
            DestroyObjectDelayed(GetGameObjectPtr(), -100.0f);
        return;
    }
    // Recorded before the stop check, so a stopped animator still notes that particles existed.
    if (m_AutodestructState == kAutodestructArmed)
        m_AutodestructState = kAutodestructSeenParticles;
    if (m_Settings.stopSimulation)
        return;
    // The bounds restart empty, so dead or moved particles no longer count; StepParticles adds the
    // survivors.
    state.bounds = MinMaxAABB();
    StepParticles(particles, state, dt);
    // An upper limit for a particle that lives the longest: size 0.5, growth 1 and energy 3 give
    // 0.5 * 2^3 = 4. With negative growth the emitted size is already the largest.
    state.grownMaxSize = m_Settings.sizeGrow >= 0.0f
                             ? state.emitterMaxSize * std::pow(m_Settings.sizeGrow + 1.0f, state.clampedMaxEnergy)
                             : state.emitterMaxSize;
}

void ParticleAnimator::StepParticles(ParticleArray& particles, LegacyEmitterState& state, float dt)
{
    const Settings& s = m_Settings;
    const Vector3f forceStep = s.force * dt;
    const Vector3f rndStep = s.rndForce * dt;
    Transform& transform = *GetGameObjectPtr()->GetTransform();
    // Brings both axes into the space the particles live in: the local one is turned to world, or
    // the world one to local, before they are added.
    const Vector3f axis = state.worldSpace
                              ? s.worldRotationAxis + transform.TransformDirection(s.localRotationAxis)
                              : transform.InverseTransformDirection(s.worldRotationAxis) + s.localRotationAxis;
    const Vector3f axisStep = axis * dt;
    // Damping is the share of velocity kept per second, so the power makes it independent of step
    // length: 0.25 over half a second keeps 0.5. Growth works the same way.
    const float keep = std::pow(s.damping, dt);
    const float grow = std::pow(s.sizeGrow + 1.0f, dt);
    // Reversed, because the colour position counts remaining life: a new particle is at the top
    // end and shows colorAnimation[0].
    const ColorRGBA32 table[kColorKeys] = {s.colorAnimation[4], s.colorAnimation[3], s.colorAnimation[2],
                                           s.colorAnimation[1], s.colorAnimation[0]};

    // The loop works on local copies of the count, the bounds and the
    // generator; they are written back once.
    Rand random = gAnimatorRandom;
    MinMaxAABB bounds = state.bounds;
    Particle* data = particles.data();
    std::size_t count = particles.size();
    std::size_t i = 0;
    while (i < count)
    {
        Particle& p = data[i];
        p.energy -= dt;
        // Written so that a NaN energy also counts as dead.
        if (!(p.energy > 0.0f))
        {
            // The last record fills the hole and i stays put, so the moved particle, not yet
            // stepped, is handled next. With five records and a death at 1, record 4 moves to 1
            // and count becomes 4.
            p = data[--count];
            continue;
        }
        if (s.doesAnimateColor)
            p.color = ColorOverLife(table, p.energy, p.startEnergy);
        // Three draws per survivor, even with no random force or when colours are off, so those
        // settings do not shift the sequence.
        const float r1 = random.GetFloat();
        const float r2 = random.GetFloat();
        const float r3 = random.GetFloat();
        // Each axis runs from +rndStep at a draw of 0 to -rndStep at 1; a draw of 0.25 gives half
        // of rndStep.
        const Vector3f jitter(rndStep.x * (1.0f - r1) - rndStep.x * r1, rndStep.y * (1.0f - r2) - rndStep.y * r2,
                              rndStep.z * (1.0f - r3) - rndStep.z * r3);
        const Vector3f v = p.velocity * keep + forceStep + jitter;
        p.velocity = v + Cross(axisStep, v);
        // Uses the velocity just updated, so this step's forces and turn already move the
        // particle.
        p.position = p.position + p.velocity * dt;
        p.size *= grow;
        bounds.Encapsulate(p.position);
        p.rotation += p.angularVelocity * dt;
        ++i;
    }
    // Cuts off the tail, which holds only dead records and the old copies of moved ones.
    particles.resize(count);
    state.bounds = bounds;
    // Without this, the next call would repeat the same random forces.
    gAnimatorRandom = random;
}
