/*
 * Holds a reverb zone's place, distances, properties and active flag, and turns them into a weight
 * for a listener. Setters write under the system's lock. The properties live twice, in
 * m_Properties for the getter and in m_Effect for the sound, so both must change together. The dry
 * level set at construction survives later changes, because the effect's SetProperties passes its
 * current dry level through.
 */
#include "Platform/AudioKit/Reverb3D.h"

#include "Platform/AudioKit/AudioSystem.h"

#include <cmath>

namespace AudioKit
{
Reverb3D::Reverb3D(System& system) : m_System(system)
{
    m_Effect.Set(ReverbEffect::kDryLevel, -10000.0f); // the mixer adds the wet signal only
    m_Effect.SetProperties(m_Properties);
}

int Reverb3D::Set3DAttributes(const Vector* position, float minDistance, float maxDistance)
{
    // Checked before anything is stored, so a refused call leaves the zone as it was. Equal
    // distances are accepted.
    if (!std::isfinite(minDistance) || !std::isfinite(maxDistance) || minDistance < 0.0f || maxDistance < minDistance)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_System.GetLock());
    // A null position keeps the old one while the distances still change.
    if (position != nullptr)
        m_Position = *position;
    m_MinDistance = minDistance;
    m_MaxDistance = maxDistance;
    return kOK;
}

int Reverb3D::Get3DAttributes(Vector* position, float* minDistance, float* maxDistance) const
{
    std::lock_guard<std::recursive_mutex> lock(m_System.GetLock());
    if (position != nullptr)
        *position = m_Position;
    if (minDistance != nullptr)
        *minDistance = m_MinDistance;
    if (maxDistance != nullptr)
        *maxDistance = m_MaxDistance;
    return kOK;
}

int Reverb3D::SetProperties(const ReverbProperties* properties)
{
    if (properties == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_System.GetLock());
    m_Properties = *properties;
    m_Effect.SetProperties(m_Properties);
    return kOK;
}

int Reverb3D::GetProperties(ReverbProperties* properties) const
{
    if (properties == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_System.GetLock());
    *properties = m_Properties;
    return kOK;
}

int Reverb3D::SetActive(bool active)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.GetLock());
    m_Active = active;
    return kOK;
}

int Reverb3D::GetActive(bool* active) const
{
    if (active == nullptr)
        return kErrInvalidParam;
    *active = m_Active;
    return kOK;
}

int Reverb3D::Release()
{
    // Nothing of this object is touched after the call, so it need not outlive it.
    m_System.ForgetReverb(this);
    return kOK;
}

float Reverb3D::Weight(const Vector& listener) const
{
    if (!m_Active)
        return 0.0f;
    const float dx = listener.x - m_Position.x, dy = listener.y - m_Position.y, dz = listener.z - m_Position.z;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    // With equal distances this test or the next one answers, so the division below does not meet
    // a zero divisor.
    if (distance <= m_MinDistance)
        return 1.0f;
    if (distance >= m_MaxDistance)
        return 0.0f;
    // With distances 10 and 30, a listener 15 away gets (30 - 15) / (30 - 10) = 0.75.
    return (m_MaxDistance - distance) / (m_MaxDistance - m_MinDistance);
}
} // namespace AudioKit
