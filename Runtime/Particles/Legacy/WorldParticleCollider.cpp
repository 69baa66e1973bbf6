/*
 * Bounces legacy particles off whatever the raycast interface hits. CollideParticles takes
 * particles already moved for the frame, casts a ray over each one's last step, reflects the
 * velocity on a hit, then charges energy and removes spent or slow particles. When messages are
 * on, a bounce goes through SendCollisionMessages, whose handlers may change the array or destroy
 * objects. The loop therefore looks its particle up again afterwards, and returns false once the
 * collider or emitter is gone; the caller must then touch neither. The remaining methods register,
 * reset and serialize the settings.
 */
#include "Runtime/Particles/Legacy/WorldParticleCollider.h"

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Interfaces/IRaycast.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"

namespace
{
// Shorter steps get no ray, which also keeps step / distance from dividing by zero for a particle
// at rest.
constexpr float kMinTestedStep = 0.00001f;

bool IsAlive(int instanceID) { return Object::IDToPointer(instanceID) != nullptr; }
} // namespace

void WorldParticleCollider::RegisterClass()
{
    RegisterObjectClass<WorldParticleCollider>("WorldParticleCollider", false);
}

void WorldParticleCollider::Reset()
{
    Super::Reset();
    m_Settings = Settings();
}

template<class TransferFunction> void WorldParticleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // None of these settings is an object reference, so remapping has nothing to visit here.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Settings.bounceFactor, "m_BounceFactor");
    transfer.Transfer(m_Settings.collisionEnergyLoss, "m_CollisionEnergyLoss");
    transfer.Transfer(m_Settings.collidesWith, "m_CollidesWith");
    transfer.Transfer(m_Settings.sendCollisionMessage, "m_SendCollisionMessage");
    transfer.Align();
    transfer.Transfer(m_Settings.minKillVelocity, "m_MinKillVelocity");
}

void WorldParticleCollider::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void WorldParticleCollider::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void WorldParticleCollider::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void WorldParticleCollider::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

template void WorldParticleCollider::Transfer(BinaryWriteTransfer&);
template void WorldParticleCollider::Transfer(BinaryReadTransfer&);

bool WorldParticleCollider::SendCollisionMessages(int hitColliderInstanceID, int emitterInstanceID)
{
    Object* hit = Object::IDToPointer(hitColliderInstanceID);
    if (hit == nullptr || !hit->Is<Ruvov::Component>())
        return true;
    auto* hitCollider = static_cast<Ruvov::Component*>(hit);
    Ruvov::GameObject* other = hitCollider->GetGameObjectPtr();
    Ruvov::GameObject* self = GetGameObjectPtr();
    if (other == nullptr || self == nullptr)
        return true;
    // The IDs are copied to locals before the first handler runs: it may destroy this component,
    // and IsAlive can then answer without reading a member.
    const int selfID = GetInstanceID();
    const int otherID = other->GetInstanceID();
    MessageData withOther = MessageData::Pointer(Ruvov::GameObject::kClassID, other);
    SendMessageAny(kOnParticleCollision, withOther);
    if (!IsAlive(selfID) || !IsAlive(emitterInstanceID))
        return false;
    // The first handler may have destroyed the other object.
    if (IsAlive(hitColliderInstanceID) && IsAlive(otherID))
    {
        MessageData withSelf = MessageData::Pointer(Ruvov::GameObject::kClassID, self);
        hitCollider->SendMessageAny(kOnParticleCollision, withSelf);
    }
    return IsAlive(selfID) && IsAlive(emitterInstanceID);
}

bool WorldParticleCollider::CollideParticles(ParticleArray& particles, LegacyEmitterState& state, float dt)
{
    const Settings& s = m_Settings;
    // Taken once per call, like the matrices below, so a handler's change to it counts from the
    // next call.
    const float minKillSquared = s.minKillVelocity * s.minKillVelocity;
    Ruvov::GameObject& gameObject = *GetGameObjectPtr();
    auto* emitter = gameObject.QueryComponent<ParticleEmitter>();
    const int emitterInstanceID = emitter != nullptr ? emitter->GetInstanceID() : 0;

    Matrix4x4f toWorld, toLocal;
    const bool local = !state.worldSpace;
    if (local)
    {
        toWorld = gameObject.GetTransform()->GetLocalToWorldMatrixNoScale();
        InvertAffineMatrix(toWorld, toLocal);
    }

    std::size_t i = 0;
    while (i < particles.size())
    {
        Particle& p = particles[i];
        const Vector3f position = local ? toWorld.MultiplyPoint3(p.position) : p.position;
        const Vector3f velocity = local ? toWorld.MultiplyVector3(p.velocity) : p.velocity;
        const Vector3f step = velocity * dt;
        const float distance = Magnitude(step);
        IRaycast* raycast = distance < kMinTestedStep ? nullptr : GetRaycastInterface();
        RaycastResult hit;
        // The ray starts where the step began, so a fast particle cannot skip a thin surface, and
        // it runs half a size past the present centre.
        if (raycast == nullptr ||
            !raycast->Raycast(Ray{position - step, step / distance}, distance + p.size * 0.5f, s.collidesWith.m_Bits, hit))
        {
            ++i;
            continue;
        }
        const Vector3f scaled = velocity * s.bounceFactor;
        // The whole velocity is scaled, sliding part included: on a floor, (4, -10, 0) at factor
        // 0.5 becomes (2, -5, 0), then (2, 5, 0).
        const Vector3f bounced = scaled - 2.0f * Dot(scaled, hit.normal) * hit.normal;
        // Using 0.51 rather than 0.5 of the size leaves a small gap to the surface.
        const Vector3f moved = hit.point + hit.normal * (p.size * 0.51f);
        p.velocity = local ? toLocal.MultiplyVector3(bounced) : bounced;
        p.position = local ? toLocal.MultiplyPoint3(moved) : moved;

        if (s.sendCollisionMessage)
        {
            if (!SendCollisionMessages(hit.colliderInstanceID, emitterInstanceID))
                return false;
            // Handlers may have added or removed particles.
            if (i >= particles.size())
                break;
        }
        Particle& after = particles[i];
        after.energy -= s.collisionEnergyLoss;
        // Written as a negation so that a NaN energy is removed too.
        if (!(after.energy > 0.0f) || SqrMagnitude(after.velocity) < minKillSquared)
        {
            // The last particle fills the gap and i stays put, so that one is tested next; the
            // array order is not kept.
            after = particles.back();
            particles.pop_back();
            continue;
        }
        state.bounds.Encapsulate(after.position);
        ++i;
    }
    return true;
}
