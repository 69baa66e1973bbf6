/*
 * Picks a velocity for one agent by scoring candidates against nearby circles and wall segments.
 * The caller adds the circles and segments first, then calls sampleVelocityAdaptive, which stores
 * the parameters, lets prepare() derive the values that depend on the agent, and scores a pattern
 * of velocities in passes, each centred on the best of the one before. Every score comes from
 * penalty(), which joins the earliest impact time with the distance from the desired and current
 * velocities. All movement is judged in the x-z plane.
 */
#include "Runtime/Navigation/Core/NavAvoidance.h"

#include "Runtime/Navigation/Core/NavGeometry.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kAvoidFloatMax = 3.4028235e38f;

float AvoidDot2D(const float* a, const float* b) { return a[0] * b[0] + a[2] * b[2]; }
float AvoidLen2D(float x, float z) { return std::sqrt(x * x + z * z); }

// Time until two circles moving apart by `relVelocity` touch; false without contact.
bool SweepCircleCircle(const float* c0, float r0, const float* relVelocity, const float* c1, float r1, float& tmin,
                       float& tmax)
{
    // Solves |s - relVelocity * t| = r, a quadratic with the factor 2 taken out of b. With s 5
    // along x, r 1 and a relative speed of 2: a = 4, b = 10, c = 24, d = 4, so contact begins at
    // (10 - 2) / 4 = 2 and ends at 3.
    const float s[3] = {c1[0] - c0[0], 0.0f, c1[2] - c0[2]};
    const float r = r0 + r1;
    const float c = AvoidDot2D(s, s) - r * r;
    const float a = AvoidDot2D(relVelocity, relVelocity);
    // Without relative movement the division by a below would blow up.
    if (a < 1e-6f)
        return false;
    const float b = AvoidDot2D(relVelocity, s);
    const float d = b * b - a * c;
    if (d < 0.0f)
        return false;
    const float root = std::sqrt(d);
    tmin = (b - root) / a;
    tmax = (b + root) / a;
    return true;
}

// Ray from p along v against segment a-b: the ray parameter of a hit with
// the segment parameter in [0, 1].
bool IntersectRaySegment(const float* p, const float* v, const float* a, const float* b, float& t)
{
    const float ux = b[0] - a[0], uz = b[2] - a[2];
    const float wx = p[0] - a[0], wz = p[2] - a[2];
    // The cross product of the two directions is zero when they are parallel. For a ray from (0,
    // 0) with velocity (2, 0) and a segment from (4, -1) to (4, 1), d = -4, rayT = -8 / -4 = 2 and
    // segmentT = -2 / -4 = 0.5: a hit after 2 seconds, halfway along.
    const float d = ux * v[2] - uz * v[0];
    if (std::fabs(d) < 1e-6f)
        return false;
    const float rayT = (wx * uz - wz * ux) / d;
    const float segmentT = (wx * v[2] - wz * v[0]) / d;
    if (rayT < 0.0f || segmentT < 0.0f || segmentT > 1.0f)
        return false;
    t = rayT;
    return true;
}
} // namespace

void dtAvoidanceQuery::addCircle(const float* position, float radius, float weight, const float* velocity,
                                 const float* desiredVelocity)
{
    if (m_circleCount >= kMaxCircles)
        return;
    Circle& c = m_circles[m_circleCount++];
    dtCopy(c.position, position);
    dtCopy(c.velocity, velocity);
    dtCopy(c.desiredVelocity, desiredVelocity);
    c.radius = radius;
    c.weight = weight;
}

void dtAvoidanceQuery::addSegment(const float* p, const float* q)
{
    if (m_segmentCount >= kMaxSegments)
        return;
    Segment& s = m_segments[m_segmentCount++];
    dtCopy(s.p, p);
    dtCopy(s.q, q);
    // Depends on the agent's position, so prepare() fills it in.
    s.touching = 0;
}

void dtAvoidanceQuery::prepare(const float* position, const float* desiredVelocity)
{
    for (int i = 0; i < m_circleCount; ++i)
    {
        Circle& c = m_circles[i];
        float dir[3] = {c.position[0] - position[0], c.position[1] - position[1], c.position[2] - position[2]};
        // Centres that coincide give no direction; moving x by 1 avoids dividing by a zero length.
        if (dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2] < 1e-5f)
            dir[0] = 1.0f;
        const float len = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
        for (float& d : dir)
            d /= len;
        dtCopy(c.direction, dir);
        const float dvx = c.desiredVelocity[0] - desiredVelocity[0];
        const float dvz = c.desiredVelocity[2] - desiredVelocity[2];
        // The normal is the side circleImpact penalises. The 0.01 tolerance sends head-on ties to
        // the same branch: of two agents meeting along x, the one heading +x gets normal +z and
        // the other gets -z, so they swerve apart.
        const bool left = dvx * dir[2] - dvz * dir[0] < 0.01f;
        c.normal[0] = left ? -dir[2] : dir[2];
        c.normal[1] = 0.0f;
        c.normal[2] = left ? dir[0] : -dir[0];
    }
    for (int i = 0; i < m_segmentCount; ++i)
    {
        Segment& s = m_segments[i];
        float t = 0.0f;
        s.touching = distanceToSegmentSq2D(position, s.p, s.q, t) < 1e-4f;
    }
}

float dtAvoidanceQuery::circleImpact(const float* candidate, const float* position, float radius,
                                     const float* velocity, float& side) const
{
    float t = m_params.horizonTime;
    side = 0.0f;
    for (int i = 0; i < m_circleCount; ++i)
    {
        const Circle& c = m_circles[i];
        // Subtracts a blend of both current velocities. With weight 0.5, own speed 2 and the
        // circle coming at -2, the blend is 0 and the candidate is taken as it is; with weight 1
        // the circle's whole velocity counts.
        const float vab[3] = {candidate[0] - (velocity[0] + c.weight * (c.velocity[0] - velocity[0])), 0.0f,
                              candidate[2] - (velocity[2] + c.weight * (c.velocity[2] - velocity[2]))};
        side += std::clamp(std::min(0.5f + 0.5f * AvoidDot2D(c.direction, vab), 2.0f * AvoidDot2D(c.normal, vab)),
                           0.0f, 1.0f);
        if (AvoidDot2D(vab, vab) < 1e-4f)
            continue;
        float tmin = 0.0f, tmax = 0.0f;
        if (!SweepCircleCircle(position, radius, vab, c.position, c.radius, tmin, tmax))
            continue;
        // The circles already overlap. Heading out puts the entry further in the past than heading
        // in, so it scores a later impact: with centres 0.5 apart, radii summing to 1 and speed 1,
        // outward gives 0.75 and inward 0.25.
        if (tmin < 0.0f && tmax > 0.0f)
            tmin = -tmin * 0.5f;
        if (tmin >= 0.0f && tmin < t)
            t = tmin;
    }
    // Averaging keeps the side term within 0 to 1 however many circles there are.
    if (m_circleCount > 0)
        side /= float(m_circleCount);
    return t;
}

float dtAvoidanceQuery::segmentImpact(const float* candidate, const float* position) const
{
    float ts = m_params.horizonTime;
    for (int i = 0; i < m_segmentCount; ++i)
    {
        const Segment& s = m_segments[i];
        if (s.touching)
        {
            const float sx = s.q[0] - s.p[0], sz = s.q[2] - s.p[2];
            // A ray starting on the wall would hit it at once in nearly any direction, so only the
            // side counts. For a segment running along +x, candidates with negative z pass;
            // others, including standing still or sliding along it, get impact time 0. The order
            // of p and q therefore decides which side is open.
            if (sz * candidate[0] - sx * candidate[2] > 0.0f)
                continue;
            return 0.0f;
        }
        float hit = 0.0f;
        if (IntersectRaySegment(position, candidate, s.p, s.q, hit) && hit < ts)
            ts = hit;
    }
    return ts;
}

float dtAvoidanceQuery::penalty(const float* candidate, const float* position, float radius, const float* velocity,
                                const float* desiredVelocity) const
{
    float side = 0.0f;
    float t = circleImpact(candidate, position, radius, velocity, side);
    // Wall times are doubled, so a wall 0.5 seconds away weighs like a circle 1 second away.
    t = std::min(t, 2.0f * segmentImpact(candidate, position));
    const float toDesired = AvoidLen2D(candidate[0] - desiredVelocity[0], candidate[2] - desiredVelocity[2]);
    const float toCurrent = AvoidLen2D(candidate[0] - velocity[0], candidate[2] - velocity[2]);
    // The 0.1 keeps the impact term finite: with weight 1 it runs from 10 at time 0 down to about
    // 0.91 at the full horizon.
    return m_params.desiredVelocityWeight * toDesired * m_invMaxSpeed +
           m_params.currentVelocityWeight * toCurrent * m_invMaxSpeed + m_params.sideWeight * side +
           m_params.impactTimeWeight / (0.1f + t * m_invHorizonTime);
}

int dtAvoidanceQuery::sampleVelocityAdaptive(const float* position, float radius, float maxSpeed,
                                             const float* velocity, const float* desiredVelocity, float* newVelocity,
                                             const dtAvoidanceParams& params)
{
    if (m_circleCount == 0 && m_segmentCount == 0)
    {
        dtCopy(newVelocity, desiredVelocity);
        return 0;
    }
    newVelocity[0] = newVelocity[1] = newVelocity[2] = 0.0f;
    // Leaves the zero velocity just written and protects the division by maxSpeed below.
    if (maxSpeed < 1e-5f)
        return 0;

    m_params = params;
    prepare(position, desiredVelocity);
    m_invHorizonTime = 1.0f / params.horizonTime;
    m_invMaxSpeed = 1.0f / maxSpeed;

    // The centre plus 4 rings of 32 is the most the two clamps below allow, so the pattern can't
    // overrun.
    constexpr int kMaxPattern = 1 + 4 * 32;
    float pattern[kMaxPattern * 2];
    const int divisions = std::clamp(int(params.sampleDivisions), 1, 32);
    const int rings = std::clamp(int(params.sampleRings), 1, 4);
    // Starting at the desired direction puts the first sample of the outer ring straight ahead.
    const float a0 = std::atan2(desiredVelocity[2], desiredVelocity[0]);
    const float step = 2.0f * 3.14159265358979f / float(divisions);
    int count = 1;
    pattern[0] = pattern[1] = 0.0f;
    for (int ring = 0; ring < rings; ++ring)
    {
        // Rings run from the outside in: 1, 2/3 and 1/3 for three rings. Odd ones are turned by
        // half a step to cover the gaps.
        const float r = float(rings - ring) / float(rings);
        const float offset = (ring & 1) ? 0.5f : 0.0f;
        for (int j = 0; j < divisions; ++j, ++count)
        {
            const float a = a0 + step * (float(j) + offset);
            pattern[count * 2] = std::cos(a) * r;
            pattern[count * 2 + 1] = std::sin(a) * r;
        }
    }

    // With bias 0.7 and a desired speed equal to a maximum of 3.5, the centre is at 2.45 and the
    // spread is 1.05, so the outer ring just reaches 3.5 straight ahead.
    float center[3] = {desiredVelocity[0] * params.velocityBias, 0.0f, desiredVelocity[2] * params.velocityBias};
    float spread = maxSpeed * (1.0f - params.velocityBias);
    // The small margin stops rounding from rejecting candidates exactly at full speed.
    const float limitSq = (maxSpeed + 0.001f) * (maxSpeed + 0.001f);
    int samples = 0;
    for (int pass = 0; pass < int(params.sampleDepth); ++pass)
    {
        float best[3] = {0.0f, 0.0f, 0.0f};
        float bestPenalty = kAvoidFloatMax;
        for (int i = 0; i < count; ++i)
        {
            const float v[3] = {center[0] + spread * pattern[i * 2], 0.0f, center[2] + spread * pattern[i * 2 + 1]};
            if (v[0] * v[0] + v[2] * v[2] > limitSq)
                continue;
            const float p = penalty(v, position, radius, velocity, desiredVelocity);
            ++samples;
            if (p < bestPenalty)
            {
                bestPenalty = p;
                dtCopy(best, v);
            }
        }
        // The winner is the first candidate of the next pass, so halving the spread refines it
        // without losing it. If every candidate was over the limit, the next centre is standing
        // still.
        dtCopy(center, best);
        spread *= 0.5f;
    }
    newVelocity[0] = center[0];
    newVelocity[1] = 0.0f;
    newVelocity[2] = center[2];
    return samples;
}
