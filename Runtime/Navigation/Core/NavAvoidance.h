#pragma once
// Sampling obstacle avoidance: candidate velocities on rings around a biased
// desired velocity are scored against nearby circles (members, obstacles) and
// wall segments; the best one is refined on a smaller pattern.
#include <cstdint>

struct dtAvoidanceParams
{
    float velocityBias = 0.7f;
    float desiredVelocityWeight = 0.2f;
    float currentVelocityWeight = 0.1f;
    float sideWeight = 0.8f;
    float impactTimeWeight = 1.0f;
    float reserved0 = 0.0f;
    float horizonTime = 2.0f;
    uint8_t reserved1 = 0;
    uint8_t sampleDivisions = 7;
    uint8_t sampleRings = 3;
    uint8_t sampleDepth = 3;
};

class dtAvoidanceQuery
{
public:
    static constexpr int kMaxCircles = 8;
    static constexpr int kMaxSegments = 8;

    void reset() { m_circleCount = m_segmentCount = 0; }
    // Ignored beyond the capacity.
    void addCircle(const float* position, float radius, float weight, const float* velocity,
                   const float* desiredVelocity);
    void addSegment(const float* p, const float* q);

    // Writes the chosen velocity (y 0) and returns the number of candidates scored.
    int sampleVelocityAdaptive(const float* position, float radius, float maxSpeed, const float* velocity,
                               const float* desiredVelocity, float* newVelocity, const dtAvoidanceParams& params);

    int circleCount() const { return m_circleCount; }
    int segmentCount() const { return m_segmentCount; }

private:
    struct Circle
    {
        float position[3];
        float velocity[3];
        float radius;
        float weight;
        float desiredVelocity[3];
        float direction[3];
        float normal[3];
    };
    struct Segment
    {
        float p[3];
        float q[3];
        uint8_t touching;
    };

    void prepare(const float* position, const float* desiredVelocity);
    float penalty(const float* candidate, const float* position, float radius, const float* velocity,
                  const float* desiredVelocity) const;
    float circleImpact(const float* candidate, const float* position, float radius, const float* velocity,
                       float& side) const;
    float segmentImpact(const float* candidate, const float* position) const;

    dtAvoidanceParams m_params;
    float m_invHorizonTime = 0.0f;
    float m_invMaxSpeed = 0.0f;
    Circle m_circles[kMaxCircles];
    Segment m_segments[kMaxSegments];
    int32_t m_circleCount = 0;
    int32_t m_segmentCount = 0;
};
