/*
 * Computes the wind one zone makes at a world box and links the zone into the wind manager's list.
 * The manager is created and destroyed with the class, and it calls ComputeWindForce on the listed
 * zones with one shared time. A result carries the wind vector in x, y and z and the turbulence in
 * w.
 */
#include "Runtime/Filters/WindZone.h"

#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Filters/WindManager.h"
#include "Runtime/Geometry/Intersection.h"

#include <cmath>

namespace
{
constexpr float kWindPi = 3.1415927f;
// Below this length a wind direction has none.
constexpr float kMinWindDirection = 0.00001f;

Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    // A zero direction stops the wind but not the turbulence, which ScaledWind does not multiply
    // by the direction.
    return length > kMinWindDirection ? v / length : Vector3f(0, 0, 0);
}

Vector4f ScaledWind(const Vector3f& direction, float main, float turbulence, float factor)
{
    return {direction.x * main * factor, direction.y * main * factor, direction.z * main * factor, turbulence * factor};
}
} // namespace

// Unlinks here as well, so the list cannot keep a destroyed zone.
WindZone::~WindZone() { m_ManagerLink.Unlink(); }

void WindZone::RegisterClass()
{
    // The base class has to be registered first, and another class may already have done so.
    if (Object::ClassIDToRTTI(Behaviour::kClassID) == nullptr)
        Behaviour::RegisterClass();
    RegisterObjectClass<WindZone>("WindZone", false);
}

void WindZone::InitializeClass() { CreateWindManager(); }

void WindZone::CleanupClass() { DestroyWindManager(); }

template <class TransferFunction> void WindZone::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mode, "m_Mode");
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_WindMain, "m_WindMain");
    transfer.Transfer(m_WindTurbulence, "m_WindTurbulence");
    transfer.Transfer(m_WindPulseMagnitude, "m_WindPulseMagnitude");
    transfer.Transfer(m_WindPulseFrequency, "m_WindPulseFrequency");
}

void WindZone::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void WindZone::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void WindZone::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void WindZone::VirtualTransfer(TypeTreeTransfer& transfer)
{
    transfer.BeginTransfer("Base", "WindZone", this, kNoTransferMetaFlags);
    Transfer(transfer);
    transfer.EndTransfer();
}

void WindZone::AddToManager()
{
    if (WindManager* manager = GetWindManagerIfExists())
        manager->GetZones().PushBack(m_ManagerLink);
}

void WindZone::RemoveFromManager() { m_ManagerLink.Unlink(); }

Vector4f WindZone::ComputeWindForce(const AABB& bounds, float t)
{
    const Vector3f& c = bounds.m_Center;
    const Vector3f& e = bounds.m_Extent;
    // The box's x and z shift the phase, so places 10 units apart on x are 1 radian out of step.
    // At frequency 0.01 a full turn of the angle takes 200 seconds.
    const float angle = (c.x * 0.1f + t * kWindPi * m_WindPulseFrequency) + c.z * 0.1f;
    // At angle 0 the cosines add up to 3, so a magnitude of 0.5 gives a pulse of about 1.5.
    const float pulse =
        1.0f + m_WindPulseMagnitude * (std::cos(angle) + std::cos(angle * 0.375f) + std::cos(angle * 0.05f)) * 0.333f;
    Transform* transform = GetGameObjectPtr() != nullptr ? GetGameObjectPtr()->GetTransform() : nullptr;
    if (transform == nullptr)
        return {};
    // Any mode value other than kDirectional is handled as spherical below.
    if (m_Mode == kDirectional)
    {
        const Vector3f d = NormalizeOrZero(transform->TransformDirection(Vector3f(0, 0, 1)));
        return ScaledWind(d, m_WindMain, m_WindTurbulence, pulse);
    }
    // A zone without reach (radius 0, negative or NaN) blows nowhere.
    if (!(m_Radius > 0.0f))
        return {};
    const Vector3f p = transform->GetPosition();
    // Falls with the squared distance to the box: radius 20 and distance 10 give 1 - 100 / 400 =
    // 0.75.
    const float falloff = 1.0f - CalculateSqrDistance(p, bounds) / (m_Radius * m_Radius);
    // The negated test also turns a NaN into no wind.
    if (!(falloff > 0.0f))
        return {};
    // Aims above the centre by a quarter of the box's height: with e.y = 4 the height is 8 and the
    // target lies 2 higher.
    const Vector3f target(c.x, c.y + ((c.y + e.y) - (c.y - e.y)) * 0.25f, c.z);
    return ScaledWind(NormalizeOrZero(target - p), m_WindMain, m_WindTurbulence, pulse * falloff);
}
