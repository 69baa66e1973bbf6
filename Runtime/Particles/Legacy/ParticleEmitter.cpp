#include "Runtime/Particles/Legacy/ParticleEmitter.h"

#include "Runtime/Base/ManagerSlot.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Interfaces/GlobalCallbacks.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/Legacy/WorldParticleCollider.h"
#include "Runtime/Time/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr std::uint32_t kEmitterSeed = 5;
// The largest float below 1: a rate times a life reserves its fractional
// particle without rounding a whole product up.
constexpr float kBelowOne = 0.99999994f;

Rand gEmitterRandom{kEmitterSeed};

void ReseedEmitterRandom() { gEmitterRandom.SetSeed(kEmitterSeed); }

// The emitters the frame updates, from the class's start to its cleanup.
struct LegacyEmitterList
{
    LegacyEmitterList() = default;
    LegacyEmitterList(const LegacyEmitterList&) = delete;
    LegacyEmitterList& operator=(const LegacyEmitterList&) = delete;
    // Emitters that outlive the class leave it linked to nothing.
    ~LegacyEmitterList() { emitters.Clear(); }

    OwnerList<ParticleEmitter> emitters;
    // The node the running update visits next; an emitter leaving the list
    // while it is pending hands on its successor, so handlers may destroy
    // any emitter.
    OwnerListNode<ParticleEmitter>* next = nullptr;
};
ManagerSlot<LegacyEmitterList> gEmitterList;

// Truncation to unsigned; negative and NaN give 0, values past the range its maximum.
unsigned TruncateToUnsigned(float value)
{
    if (!(value > 0.0f))
        return 0u;
    return value < 4294967040.0f ? static_cast<unsigned>(value) : std::numeric_limits<unsigned>::max();
}
} // namespace

float LegacyCubeRoot(float x) { return std::pow(x, 0.33333334f); }

ParticleEmitter::ParticleEmitter(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

ParticleEmitter::~ParticleEmitter() { SetInUpdateList(false); }

void ParticleEmitter::RegisterClass() { RegisterObjectClass<ParticleEmitter>("ParticleEmitter", true); }

void ParticleEmitter::InitializeClass()
{
    gEmitterList.Create();
    ReseedEmitterRandom();
    GetGlobalCallbacks().afterLevelLoad.Register(&ReseedEmitterRandom);
}

void ParticleEmitter::CleanupClass()
{
    GetGlobalCallbacks().afterLevelLoad.Unregister(&ReseedEmitterRandom);
    gEmitterList.Destroy();
}

bool ParticleEmitter::IsGameObjectActive() const
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActive();
}

void ParticleEmitter::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (IsGameObjectActive())
        SnapEmitterPosition();
    if (m_Settings.oneShot)
        RemoveAllParticles();
    SetInUpdateList(IsGameObjectActive());
}

void ParticleEmitter::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    m_State.emittedOnce = false;
    SetInUpdateList(false);
}

void ParticleEmitter::SetInUpdateList(bool inList)
{
    if (inList == m_ListNode.IsLinked())
        return;
    // Only a started class updates emitters.
    LegacyEmitterList* list = gEmitterList.GetIfExists();
    if (inList)
    {
        if (list != nullptr)
            list->emitters.PushBack(m_ListNode);
        return;
    }
    if (list != nullptr && list->next == &m_ListNode)
        list->next = m_ListNode.next;
    m_ListNode.Unlink();
}

void ParticleEmitter::SnapEmitterPosition()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    m_EmitterPosition = m_Settings.simulateInWorldSpace && transform != nullptr ? transform->GetPosition()
                                                                                : Vector3f(0.0f, 0.0f, 0.0f);
    m_PreviousEmitterPosition = m_EmitterPosition;
}

void ParticleEmitter::RemoveAllParticles()
{
    m_Particles.resize(0);
    SetInUpdateList(IsGameObjectActive());
}

void UpdateLegacyParticleEmitters()
{
    const float dt = GetTimeManager().GetDeltaTime();
    if (dt < 0.0001f)
        return;
    LegacyEmitterList* list = gEmitterList.GetIfExists();
    if (list == nullptr)
        return;
    OwnerListNode<ParticleEmitter>& head = list->emitters.head;
    for (OwnerListNode<ParticleEmitter>* node = head.next; node != &head; node = list->next)
    {
        list->next = node->next;
        node->owner->StepFrame(dt);
    }
    list->next = nullptr;
}

void ParticleEmitter::StepFrame(float dt)
{
    if (!IsGameObjectActive() || !m_Settings.enabled)
        return;
    m_State.emitterMaxSize = m_State.grownMaxSize = m_Settings.maxSize;
    m_State.clampedMaxEnergy = m_Settings.maxEnergy < 0.0f ? 0.0f : std::min(m_Settings.maxEnergy, 1e20f);
    m_State.worldSpace = m_Settings.simulateInWorldSpace;
    if (m_Settings.emit)
        m_State.emittedOnce = true;
    m_State.emitting = m_Settings.emit;

    Ruvov::GameObject& gameObject = *GetGameObjectPtr();
    auto* animator = gameObject.QueryComponent<ParticleAnimator>();
    const bool burstWouldOutliveObject =
        animator != nullptr && m_Settings.oneShot && m_Particles.empty() && animator->ShouldDestroyObject(m_State);
    if (m_Settings.emit && !burstWouldOutliveObject)
        EmitForFrame(dt);
    if (animator != nullptr)
        animator->AnimateParticles(m_Particles, m_State, dt);
    // A collision message handler may destroy this emitter; then stop here.
    if (auto* collider = gameObject.QueryComponent<WorldParticleCollider>())
        if (!collider->CollideParticles(m_Particles, m_State, dt))
            return;
    if (auto* renderer = gameObject.QueryComponent<ParticleRenderer>())
        renderer->SetPendingUpdate(true);
}

void ParticleEmitter::EmitForFrame(float dt)
{
    const Settings& s = m_Settings;
    // In double: a float sum would round 150 + 0.99999994 up to 151.
    double target;
    if (s.oneShot)
        target = s.maxEmission > float(kMaxParticles) ? kMaxParticles + 0.5 : double(s.maxEmission) + 0.5;
    else
    {
        const float product = s.maxEmission * s.maxEnergy;
        target = product > float(kMaxParticles) ? kMaxParticles + 1.0 : double(product) + double(kBelowOne);
    }
    const unsigned reserved = target > 0.0 ? unsigned(target) : 0u;
    m_Particles.reserve(reserved);

    const float r = gEmitterRandom.GetFloat();
    float emission = s.minEmission * r + s.maxEmission * (1.0f - r);
    if (float(reserved) < emission)
        emission = float(reserved);

    unsigned count;
    if (s.oneShot)
        count = m_Particles.empty() ? TruncateToUnsigned(emission + 0.5f) : 0u;
    else
    {
        const float wanted = emission * dt + m_EmissionCarry;
        count = TruncateToUnsigned(wanted);
        // A rate that is not a number emits nothing and carries nothing, so
        // that the emitter recovers once its rates are numbers again.
        m_EmissionCarry = std::isnan(wanted) ? 0.0f : wanted - float(count);
    }
    count = std::min<std::size_t>(count, m_Particles.capacity() - m_Particles.size());

    if (s.simulateInWorldSpace)
    {
        m_PreviousEmitterPosition = m_EmitterPosition;
        m_EmitterPosition = GetGameObjectPtr()->GetTransform()->GetPosition();
    }
    else
        m_PreviousEmitterPosition = m_EmitterPosition = Vector3f(0.0f, 0.0f, 0.0f);

    if (count >= 1)
        EmitCount(count, CalcInvDeltaTime(dt));
}

void ParticleEmitter::EmitCount(unsigned count, float invDt)
{
    if (count == 0)
        return;
    if (m_FirstEmission)
    {
        SnapEmitterPosition();
        m_FirstEmission = false;
    }
    const std::size_t oldSize = m_Particles.size();
    const std::size_t newSize = std::min<std::size_t>(oldSize + count, kMaxParticles);
    if (newSize == oldSize || !m_Particles.resize(newSize, Particle()))
        return;
    Vector3f velocity(0.0f, 0.0f, 0.0f);
    Matrix3x3f rotation;
    ComputeBirthFrame(velocity, rotation, invDt);
    InitializeNewParticles(m_Particles, velocity, rotation, oldSize);
}

void ParticleEmitter::ComputeBirthFrame(Vector3f& velocity, Matrix3x3f& rotation, float invDt)
{
    Transform& transform = *GetGameObjectPtr()->GetTransform();
    const Settings& s = m_Settings;
    if (s.simulateInWorldSpace)
    {
        m_EmitterPosition = transform.GetPosition();
        QuaternionToMatrix(transform.GetRotation(), rotation);
        velocity = rotation.MultiplyVector3(s.localVelocity) + s.worldVelocity +
                   (m_EmitterPosition - m_PreviousEmitterPosition) * invDt * s.emitterVelocityScale;
    }
    else
    {
        rotation.SetIdentity();
        velocity = s.localVelocity + transform.InverseTransformDirection(s.worldVelocity);
    }
}

void ParticleEmitter::InitParticleEnergy(Rand& random, Particle& particle, float dt) const
{
    const float r = random.GetFloat();
    float energy = m_Settings.minEnergy * r + m_Settings.maxEnergy * (1.0f - r);
    // Written so that NaN also gives 0.
    energy = energy >= 0.0f ? std::min(energy, 1e20f) : 0.0f;
    particle.startEnergy = energy;
    particle.energy = energy + dt + 0.001f;
}

void ParticleEmitter::PlaceOnEmitterPath(Rand& random, Particle& particle, const Vector3f& velocity, float dt) const
{
    particle.position = m_PreviousEmitterPosition;
    const float r1 = random.GetFloat();
    particle.position = particle.position + velocity * (1.0f - r1) * dt;
    const float r2 = random.GetFloat();
    particle.position = particle.position + (m_EmitterPosition - m_PreviousEmitterPosition) * r2;
}

void ParticleEmitter::AddRandomVelocity(Rand& random, Particle& particle, const Matrix3x3f& rotation) const
{
    const float u1 = random.GetFloat();
    const float u2 = random.GetFloat();
    const float u3 = random.GetFloat();
    const float z = (1.0f - u1) - u1;
    const float a = (1.0f - u2) * kLegacyTwoPi;
    const float s = LegacyCubeRoot(u3);
    const float q = std::sqrt(1.0f - z * z);
    const Vector3f& axes = m_Settings.rndVelocity;
    const Vector3f w(q * std::cos(a) * axes.x * s, q * std::sin(a) * axes.y * s, z * axes.z * s);
    particle.velocity = particle.velocity + rotation.MultiplyVector3(w);
}

void ParticleEmitter::InitParticleSpin(Rand& random, Particle& particle) const
{
    if (m_Settings.rndRotation)
        particle.rotation = (1.0f - random.GetFloat()) * kLegacyTwoPi;
    else
        particle.rotation = 0.0f;
    const float r = random.GetFloat();
    const float spread = m_Settings.rndAngularVelocity;
    const float degrees = m_Settings.angularVelocity + spread * (1.0f - r) - spread * r;
    particle.angularVelocity = (degrees / 360.0f) * 2.0f * 3.1415927f;
}

void ParticleEmitter::InitParticleLook(Rand& random, Particle& particle) const
{
    particle.color = ColorRGBA32{255, 255, 255, 255};
    const float r = random.GetFloat();
    particle.size = m_Settings.minSize * r + m_Settings.maxSize * (1.0f - r);
}
