/*
 * Scatters new particles through a solid or hollow ellipsoid around the emitter and gives them
 * their starting motion. InitializeNewParticles walks the freshly appended records, has
 * InitParticle fill each one and widens the shared bounds by its position. Ellipsoid emitters
 * share one file-level generator, reseeded after a level load, so what a particle gets depends on
 * the draws made before it. InitParticle therefore keeps a fixed order: energy, path, offset,
 * velocity, spin, then look.
 */
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Interfaces/GlobalCallbacks.h"
#include "Runtime/Particles/Legacy/ParticleEmitterTransfer.h"
#include "Runtime/Time/TimeManager.h"

#include <cmath>

namespace
{
constexpr std::uint32_t kEllipsoidSeed = 3;
// An offset almost on an axis has no usable direction; below this length it adds no tangent
// velocity instead of being divided by a near-zero number.
constexpr float kTangentEpsilon = 0.00001f;

Rand gEllipsoidRandom{kEllipsoidSeed};

void ReseedEllipsoidRandom() { gEllipsoidRandom.SetSeed(kEllipsoidSeed); }

// v / |v| when that length exceeds the epsilon, else zero.
Vector3f TangentDirection(const Vector3f& v, float length)
{
    return length > kTangentEpsilon ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}
} // namespace

void EllipsoidParticleEmitter::RegisterClass()
{
    RegisterObjectClass<EllipsoidParticleEmitter>("EllipsoidParticleEmitter", false);
}

void EllipsoidParticleEmitter::InitializeClass()
{
    ReseedEllipsoidRandom();
    GetGlobalCallbacks().afterLevelLoad.Register(&ReseedEllipsoidRandom);
}

void EllipsoidParticleEmitter::CleanupClass()
{
    // Must name the same function that InitializeClass registered.
    GetGlobalCallbacks().afterLevelLoad.Unregister(&ReseedEllipsoidRandom);
}

template<class TransferFunction> void EllipsoidParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_Ellipsoid, "m_Ellipsoid", kLegacyParticleSettingMetaFlag);
    transfer.Transfer(m_MinEmitterRange, "m_MinEmitterRange");
}

void EllipsoidParticleEmitter::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void EllipsoidParticleEmitter::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void EllipsoidParticleEmitter::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void EllipsoidParticleEmitter::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

// The template body lives in this file, so callers elsewhere that pass these two transfer types
// link against these instantiations.
template void EllipsoidParticleEmitter::Transfer(BinaryWriteTransfer&);
template void EllipsoidParticleEmitter::Transfer(BinaryReadTransfer&);

void EllipsoidParticleEmitter::InitializeNewParticles(ParticleArray& particles, const Vector3f& velocity,
                                                      const Matrix3x3f& rotation, std::size_t first)
{
    const float dt = GetTimeManager().GetDeltaTime();
    // Records before first belong to older particles and stay untouched; first equal to the size
    // does nothing.
    for (std::size_t i = first; i < particles.size(); ++i)
    {
        InitParticle(particles[i], velocity, rotation, dt);
        m_State.bounds.Encapsulate(particles[i].position);
    }
}

void EllipsoidParticleEmitter::InitParticle(Particle& particle, const Vector3f& velocity, const Matrix3x3f& rotation,
                                            float dt)
{
    Rand& random = gEllipsoidRandom;
    InitParticleEnergy(random, particle, dt);
    PlaceOnEmitterPath(random, particle, velocity, dt);

    const float r3 = random.GetFloat();
    const float r4 = random.GetFloat();
    const float r5 = random.GetFloat();
    // Maps r3 from 0..1 to a height of 1..-1, which spreads directions evenly over the sphere: r3
    // = 0.25 gives z = 0.5 and q of about 0.866.
    const float z = (1.0f - r3) - r3;
    const float a = (1.0f - r4) * kLegacyTwoPi;
    // r5 blends between m_MinEmitterRange and 1 before the root is taken, which keeps the density
    // even through the volume. A range of 0.125 gives s from 0.5 to 1, and 0 fills the ellipsoid
    // to its centre.
    const float s = LegacyCubeRoot(m_MinEmitterRange * r5 + (1.0f - r5));
    const float q = std::sqrt(1.0f - z * z);
    const Vector3f offset(q * std::cos(a) * m_Ellipsoid.x * s, q * std::sin(a) * m_Ellipsoid.y * s,
                          z * m_Ellipsoid.z * s);
    particle.position = particle.position + rotation.MultiplyVector3(offset);

    particle.velocity = velocity;
    AddRandomVelocity(random, particle, rotation);
    InitParticleSpin(random, particle);

    // Around the Y axis, a second direction whose length comes from x and y
    // while its direction uses the x and z slots, and outwards.
    const Vector3f& tangent = GetSettings().tangentVelocity;
    // Directions come from the unrotated offset and are rotated only when added to the velocity.
    const float x = offset.x, y = offset.y, zz = offset.z;
    // An offset of (3, 0, 4) gives (4, 0, -3) / 5 = (0.8, 0, -0.6).
    const Vector3f around = TangentDirection(Vector3f(zz, 0.0f, -x), std::sqrt(x * x + zz * zz));
    const Vector3f second = TangentDirection(Vector3f(x, 0.0f, -y), std::sqrt(x * x + y * y));
    const Vector3f outward = TangentDirection(offset, Magnitude(offset));
    particle.velocity = particle.velocity + rotation.MultiplyVector3(around * tangent.x) +
                        rotation.MultiplyVector3(second * tangent.y) + rotation.MultiplyVector3(outward * tangent.z);

    InitParticleLook(random, particle);
}
