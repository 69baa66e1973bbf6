/*
 * Stores a box as its centre and half its size, and works out min, max and size from those two on
 * each call. Changes to a corner go through SetMinMax, which rebuilds both stored vectors. Engine
 * queries pass by value through the Internal_ wrappers, because the INTERNAL_CALL_ functions take
 * non-const references; the copies leave a const box unchanged.
 */
#pragma once
// DivivUvozev.Bounds: centre and extents, laid out as the engine's AABB.
// Contains, SqrDistance and IntersectRay are the engine's box queries.
#include <cstdint>
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Math/Vector3.h"

namespace DivivUvozev
{
struct Bounds
{
    // m_Extents reaches from the centre to a face. Negative extents are stored as given and put
    // min above max on that axis.
    Vector3 m_Center, m_Extents;

    constexpr Bounds() = default;
    // The second argument is the full size: 4 on an axis is stored as an extent of 2.
    Bounds(Vector3 center, Vector3 size) : m_Center(center), m_Extents(size * 0.5f) {}

    Vector3 center() const { return m_Center; }
    void set_center(Vector3 value) { m_Center = value; }
    Vector3 extents() const { return m_Extents; }
    void set_extents(Vector3 value) { m_Extents = value; }
    Vector3 size() const { return m_Extents * 2.0f; }
    void set_size(Vector3 value) { m_Extents = value * 0.5f; }
    Vector3 min() const { return m_Center - m_Extents; }
    // Holds max in place, so centre and extents both change. On an axis from 0 to 4, set_min with
    // 2 gives extent 1 and centre 3.
    void set_min(Vector3 value) { SetMinMax(value, max()); }
    Vector3 max() const { return m_Center + m_Extents; }
    void set_max(Vector3 value) { SetMinMax(min(), value); }

    void SetMinMax(Vector3 newMin, Vector3 newMax)
    {
        // The extents come first because the centre is computed from them. A min of 2 and a max of
        // 6 give extent 2, then centre 4.
        m_Extents = (newMax - newMin) * 0.5f;
        m_Center = newMin + m_Extents;
    }
    // On an axis from 0 to 2, the point 5 gives the range 0 to 5, so centre and extent both become
    // 2.5.
    void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    void Encapsulate(Bounds bounds)
    {
        // Two opposite corners are enough, since the box is aligned to the axes.
        Encapsulate(bounds.center() - bounds.extents());
        Encapsulate(bounds.center() + bounds.extents());
    }
    void Expand(float amount)
    {
        // The amount is added to the full size, half on each side: size 4 expanded by 2 has extent
        // 3 and size 6.
        amount *= 0.5f;
        m_Extents = m_Extents + Vector3{amount, amount, amount};
    }
    void Expand(Vector3 amount) { m_Extents = m_Extents + amount * 0.5f; }
    // Touching boxes intersect.
    bool Intersects(Bounds b) const
    {
        Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
        // The ranges must overlap on all three axes; a gap on one of them gives false, and so does
        // a NaN in a compared corner.
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
    }

    bool Contains(Vector3 point) const { return Internal_Contains(*this, point); }
    float SqrDistance(Vector3 point) const { return Internal_SqrDistance(*this, point); }
    bool IntersectRay(Ray ray) const
    {
        float distance;
        // This overload drops the distance and returns the hit result alone.
        return Internal_IntersectRay(ray, *this, distance);
    }
    bool IntersectRay(Ray ray, float& distance) const { return Internal_IntersectRay(ray, *this, distance); }

    static bool Internal_Contains(Bounds m, Vector3 point) { return INTERNAL_CALL_Internal_Contains(m, point); }
    static float Internal_SqrDistance(Bounds m, Vector3 point) { return INTERNAL_CALL_Internal_SqrDistance(m, point); }
    static bool Internal_IntersectRay(Ray ray, Bounds bounds, float& distance)
    {
        return INTERNAL_CALL_Internal_IntersectRay(ray, bounds, distance);
    }
    static bool INTERNAL_CALL_Internal_Contains(Bounds& m, Vector3& point);
    static float INTERNAL_CALL_Internal_SqrDistance(Bounds& m, Vector3& point);
    static bool INTERNAL_CALL_Internal_IntersectRay(Ray& ray, Bounds& bounds, float& distance);

    bool Equals(System::Object* other) const;
    int32_t GetHashCode() const;
    Ref<System::String> ToString() const;
    Ref<System::String> ToString(System::String* format) const;
};

inline bool operator==(const Bounds& a, const Bounds& b) { return a.center() == b.center() && a.extents() == b.extents(); }
inline bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
} // namespace DivivUvozev
