/*
 * Computes how much each child of a blending node weighs for given parameter values.
 * ComputeBlendChildWeights deals with values that are not finite, then picks one of four rules by
 * the node's blend type. The one-dimensional and simple directional rules work from thresholds or
 * positions alone. The two freeform rules first store each child's offset from the input in the
 * workspace, then limit its weight by its listed neighbours and divide by the sum. Results go to
 * the caller's array, one entry per child, and the node must have at least one child.
 */
#include "Runtime/Animation/dozivar/blendtree/BlendTreeWeights.h"

#include "Runtime/Animation/dozivar/blendtree/BlendTreeEvaluation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dozivar
{
namespace
{
bool IsOrigin(const float2& p) { return p.x == 0 && p.y == 0; }

// (x - b) / (t - b); a zero span gives 0, so that of equal thresholds the
// later child takes the weight.
float Span1dWeight(float x, float t, float b)
{
    // With x = 0.25, t = 0 and b = 1 this is -0.75 / -1 = 0.75: the weight is 1 at the child's own
    // threshold and falls to 0 at the other one.
    const float span = t - b;
    return span == 0 ? 0.0f : (x - b) / span;
}

void FillWeights(float* weights, std::uint32_t count, float value)
{
    std::fill(weights, weights + count, value);
}

// Divides by the sum; all zero gives 1/n each.
void NormalizeBandWeights(float* weights, std::uint32_t count)
{
    float sum = 0;
    for (std::uint32_t i = 0; i < count; ++i)
        sum += weights[i];
    // A NaN sum fails this test too and ends in equal weights.
    if (sum > 0)
        for (std::uint32_t i = 0; i < count; ++i)
            weights[i] /= sum;
    else
        FillWeights(weights, count, 1.0f / float(count));
}

// The pair weight of child i against neighbour j in polar space; a pair
// whose terms vanish sets no limit.
float DirectionalPairWeight(const Blend2dDataConstant& data, std::uint32_t count, std::uint32_t i, std::uint32_t j,
                            bool inputAtOrigin, const float2* offsets)
{
    // Same layout as the stored pair tables: the neighbour picks the row, the child the column.
    const std::uint32_t e = j * count + i;
    const float2 q = data.m_ChildPairVectorArray[e];
    const float k = data.m_ChildPairAvgMagInvArray[e];
    float a = q.x;
    float b = offsets[i].x;
    // A child at the origin has no direction, so the stored angle of the pair is replaced by the
    // input's angle from the other child. If child i is the one at the origin, b is 0 and the
    // angle takes nothing from its weight.
    if (IsOrigin(data.m_ChildPositionArray[i]))
        a = offsets[j].x;
    else if (IsOrigin(data.m_ChildPositionArray[j]))
        a = offsets[i].x;
    else if (q.x == 0 || inputAtOrigin)
        b = q.x;
    const float denominator = a * a + q.y * q.y;
    if (denominator == 0)
        return 1;
    // The input's offset from child i is projected onto the pair, giving 1 at child i and less
    // towards j. Away from the origin, q = (2, 0) with an angular offset of 0.5 gives 1 - 1 / 4 =
    // 0.75.
    return 1 - (a * b + k * offsets[i].y * q.y) / denominator;
}
// Strictly ascending thresholds: only the bracketing pair weighs, with the
// same expressions the general rule gives them.
bool GetWeightsAscending1d(const float* thresholds, std::uint32_t count, float clamped, float* weights)
{
    // One pass checks the order and finds the last threshold not above x.
    std::uint32_t bracket = 0;
    for (std::uint32_t i = 1; i < count; ++i)
    {
        // Equal, falling or NaN thresholds all fail this test. Nothing has been written to the
        // weights yet, so the caller can go on with the general rule.
        if (!(thresholds[i] > thresholds[i - 1]))
            return false;
        bracket = clamped >= thresholds[i] ? i : bracket;
    }
    for (std::uint32_t i = 0; i < count; ++i)
        weights[i] = 0;
    // The value is at the last threshold, or there is just one child; there is no upper neighbour
    // to read.
    if (bracket + 1 == count)
    {
        weights[bracket] = 1;
        return true;
    }
    // Thresholds 0, 1 and 3 with x = 1.5 bracket at index 1: -1.5 / -2 = 0.75 for that child and
    // 0.5 / 2 = 0.25 for the next.
    const float low = thresholds[bracket], high = thresholds[bracket + 1];
    weights[bracket] = (clamped - high) / (low - high);
    weights[bracket + 1] = (clamped - low) / (high - low);
    return true;
}
} // namespace

void GetWeightsSimple1d(const float* thresholds, std::uint32_t count, float x, float* weights)
{
    const float last = thresholds[count - 1];
    // Values outside the range stick to the nearer end, so the end child gets full weight there.
    // Infinite input is settled here as well.
    const float clamped = x < thresholds[0] ? thresholds[0] : (x > last ? last : x);
    if (GetWeightsAscending1d(thresholds, count, clamped, weights))
        return;
    // Reached when thresholds are not strictly ascending. For 0, 1, 1, 2 and x = 1 the weights
    // come out as 0, 0, 1, 0: the zero span silences the first of the equal pair and the second
    // takes it all.
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const float t = thresholds[i];
        if (clamped >= t)
        {
            if (i + 1 == count)
                weights[i] = 1;
            else
                weights[i] = clamped > thresholds[i + 1] ? 0.0f : Span1dWeight(clamped, t, thresholds[i + 1]);
        }
        else if (i == 0)
            weights[i] = 1;
        else
            weights[i] = clamped < thresholds[i - 1] ? 0.0f : Span1dWeight(clamped, t, thresholds[i - 1]);
    }
}

void GetWeightsSimpleDirectional(const float2* positions, std::uint32_t count, float x, float y, float* weights)
{
    FillWeights(weights, count, 0);
    if (count < 2)
    {
        weights[0] = 1;
        return;
    }
    // The origin gives no direction to compare. The first child placed there takes the full
    // weight, and without one the children share equally.
    if (x == 0 && y == 0)
    {
        for (std::uint32_t i = 0; i < count; ++i)
            if (IsOrigin(positions[i]))
            {
                weights[i] = 1;
                return;
            }
        FillWeights(weights, count, 1.0f / float(count));
        return;
    }
    // Signed 64-bit, so that -1 can mean none beside any 32-bit child index.
    std::int64_t centre = -1, left = -1, right = -1;
    float bestLeft = -100000, bestRight = -100000;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const float2 p = positions[i];
        if (IsOrigin(p))
        {
            if (centre != -1)
                return;
            centre = i;
            continue;
        }
        const float length = std::sqrt(p.x * p.x + p.y * p.y);
        const float ux = p.x / length, uy = p.y / length;
        const float projection = x * ux + y * uy;
        // The cross product's sign tells on which side of the child's direction the input lies,
        // and zero counts as right. Of each side, the child whose direction agrees best with the
        // input is kept.
        const float side = ux * y - uy * x;
        float& best = side > 0 ? bestLeft : bestRight;
        std::int64_t& slot = side > 0 ? left : right;
        if (projection > best)
        {
            best = projection;
            slot = i;
        }
    }
    // Stays 1 when a side has no child, so everything then goes to the centre, or evenly to all
    // children if there is no centre.
    float centreWeight = 1;
    if (left != -1 && right != -1)
    {
        const float2 l = positions[left], r = positions[right];
        const float det = l.x * r.y - l.y * r.x;
        // Opposite children span no area: the centre keeps the weight.
        if (det != 0)
        {
            // Solves input = wl * l + wr * r. With l = (1, 0), r = (0, 1) and input (0.25, 0.5),
            // wl is 0.25, wr 0.5 and the centre keeps 0.25.
            float wl = (r.y * x - r.x * y) / det;
            float wr = (l.x * y - l.y * x) / det;
            centreWeight = 1 - wl - wr;
            // The input lies beyond the line between the two children. They are scaled to sum to
            // 1: 1 and 3 become 0.25 and 0.75.
            if (centreWeight < 0)
            {
                centreWeight = 0;
                const float sum = wl + wr;
                wl /= sum;
                wr /= sum;
            }
            else if (centreWeight > 1)
            {
                // A negative sum means the input points away from the pair, so neither child may
                // weigh.
                centreWeight = 1;
                wl = wr = 0;
            }
            weights[left] = wl;
            weights[right] = wr;
        }
    }
    // Without a centre child its share is spread over all children: 0.25 left over between two
    // adds 0.125 to each, and the sum remains 1.
    if (centre != -1)
        weights[centre] = centreWeight;
    else
        for (std::uint32_t i = 0; i < count; ++i)
            weights[i] += centreWeight / float(count);
}

void GetWeightsFreeformDirectional(const Blend2dDataConstant& data, std::uint32_t count, float x, float y,
                                   BlendTreeWorkspace& workspace, float* weights)
{
    const float radius = std::sqrt(x * x + y * y);
    const bool inputAtOrigin = x == 0 && y == 0;
    float2* offsets = workspace.m_ChildOffsets;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const float2 p = data.m_ChildPositionArray[i];
        const float reach = radius - data.m_ChildMagnitudeArray[i];
        // No angle exists if either point is the origin, and the division below would be by zero.
        if (inputAtOrigin || IsOrigin(p))
        {
            offsets[i] = float2{0, reach};
            continue;
        }
        // Rounding can push the quotient slightly past 1 or -1, where acos gives NaN.
        const float cosine = std::clamp((x * p.x + y * p.y) / (radius * std::sqrt(p.x * p.x + p.y * p.y)), -1.0f, 1.0f);
        float angle = std::acos(cosine);
        // Makes the angle positive when the input lies counterclockwise of the child: child (1, 0)
        // and input (0, 1) give +pi/2.
        if (y * p.x - x * p.y < 0)
            angle = -angle;
        offsets[i] = float2{angle, reach};
    }
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // Starts at 1 in the child's own direction and falls to 0 in the opposite one; a quarter
        // turn gives 0.5. Neighbours can only lower it.
        float w = 1 - std::fabs(offsets[i].x) / std::numbers::pi_v<float>;
        const MotionNeighborList& neighbours = data.m_ChildNeighborListArray[i];
        for (std::uint32_t n = 0; n < neighbours.m_Count; ++n)
        {
            const float h = DirectionalPairWeight(data, count, i, neighbours.m_NeighborArray[n], inputAtOrigin, offsets);
            if (h <= 0)
            {
                w = 0;
                break;
            }
            w = std::min(w, h);
        }
        weights[i] = w;
    }
    NormalizeBandWeights(weights, count);
}

void GetWeightsFreeformCartesian(const Blend2dDataConstant& data, std::uint32_t count, float x, float y,
                                 BlendTreeWorkspace& workspace, float* weights)
{
    float2* offsets = workspace.m_ChildOffsets;
    // Plain differences suffice here, as this rule has no angles and needs no special case at the
    // origin.
    for (std::uint32_t i = 0; i < count; ++i)
        offsets[i] = float2{x - data.m_ChildPositionArray[i].x, y - data.m_ChildPositionArray[i].y};
    for (std::uint32_t i = 0; i < count; ++i)
    {
        float w = 1;
        const MotionNeighborList& neighbours = data.m_ChildNeighborListArray[i];
        for (std::uint32_t n = 0; n < neighbours.m_Count; ++n)
        {
            const std::uint32_t j = neighbours.m_NeighborArray[n];
            if (j == i)
                continue;
            const std::uint32_t e = j * count + i;
            const float2 q = data.m_ChildPairVectorArray[e];
            // The offset is projected onto the pair vector: q = (2, 0), a factor of 0.25 and an
            // offset of (0.5, 0) give 1 - 0.25 = 0.75. The smallest result over the neighbours
            // becomes the weight.
            const float h = 1 - data.m_ChildPairAvgMagInvArray[e] * (offsets[i].x * q.x + offsets[i].y * q.y);
            if (h < 0)
            {
                w = 0;
                break;
            }
            w = std::min(w, h);
        }
        weights[i] = w;
    }
    NormalizeBandWeights(weights, count);
}

void ComputeBlendChildWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace, float* childWeights,
                              float x, float y)
{
    const std::uint32_t count = node.m_ChildCount;
    const bool oneDimensional = node.m_BlendType == kSimple1D;
    // Infinity clamps to an end threshold; elsewhere it would poison the weights.
    if (std::isnan(x) || (!oneDimensional && (!std::isfinite(x) || !std::isfinite(y))))
    {
        FillWeights(childWeights, count, 0);
        childWeights[0] = 1;
        return;
    }
    // The freeform cases need the workspace for their offsets, which has one entry per tree node.
    switch (node.m_BlendType)
    {
    case kSimple1D: GetWeightsSimple1d(node.m_Blend1dData->m_ChildThresholdArray.Get(), count, x, childWeights); break;
    case kSimpleDirectional2D:
        GetWeightsSimpleDirectional(node.m_Blend2dData->m_ChildPositionArray.Get(), count, x, y, childWeights);
        break;
    case kFreeformDirectional2D:
        GetWeightsFreeformDirectional(*node.m_Blend2dData, count, x, y, workspace, childWeights);
        break;
    case kFreeformCartesian2D:
        GetWeightsFreeformCartesian(*node.m_Blend2dData, count, x, y, workspace, childWeights);
        break;
    default: break;
    }
}
} // namespace dozivar
