/*
 * Packs a rotation curve into three bit-packed vectors and rebuilds it. Times become whole
 * hundredths stored as differences, rotations go through the quaternion packer, and slopes become
 * one flat run of floats. The length of that run tells the reader whether out-slopes were stored,
 * so both methods must agree on its order.
 */
#include "Runtime/Meshes/CompressedAnimationCurve.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int kSlopeBits = 6;

// Exact comparison is intended: out-slopes are dropped when this holds for all keys, so near
// matches must not pass.
bool SameQuaternion(const Quaternionf& a, const Quaternionf& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

void AppendComponents(std::vector<float>& out, const Quaternionf& q)
{
    out.insert(out.end(), {q.x, q.y, q.z, q.w});
}
} // namespace

void CompressedAnimationCurve::CompressQuatCurve(const AnimationCurveQuaternion& curve)
{
    const int count = curve.GetKeyCount();
    // Starts at 0, so a curve that begins later keeps its offset and one that begins earlier is
    // shifted. Keys at -0.5, 0 and 1 give a base of -0.5, times 0, 50 and 150, and differences 0,
    // 50 and 100.
    float base = 0;
    for (int i = 0; i < count; ++i)
        base = std::min(base, curve.GetKey(i).time);
    std::vector<uint32_t> differences(static_cast<std::size_t>(count));
    uint32_t previous = 0;
    for (int i = 0; i < count; ++i)
    {
        // The cast cuts off anything finer than a hundredth of a second. Without the base, a
        // negative time would not be a valid value for the unsigned cast.
        const uint32_t t = uint32_t((curve.GetKey(i).time - base) * 100.0f);
        differences[std::size_t(i)] = t - previous;
        previous = t;
    }
    m_Times.PackInts(differences.data(), uint32_t(count));

    std::vector<Quaternionf> values(static_cast<std::size_t>(count));
    bool sameSlopes = true;
    for (int i = 0; i < count; ++i)
    {
        values[std::size_t(i)] = curve.GetKey(i).value;
        sameSlopes = sameSlopes && SameQuaternion(curve.GetKey(i).inSlope, curve.GetKey(i).outSlope);
    }
    m_Values.PackQuats(values.data(), uint32_t(count));

    // All in-slopes come first, then all out-slopes if any pair differs. Three keys give 12 floats
    // in the short form and 24 in the long one.
    std::vector<float> slopes;
    for (int i = 0; i < count; ++i)
        AppendComponents(slopes, curve.GetKey(i).inSlope);
    if (!sameSlopes)
        for (int i = 0; i < count; ++i)
            AppendComponents(slopes, curve.GetKey(i).outSlope);
    m_Slopes.PackFloats(slopes.data(), 1, 4, int(slopes.size()), kSlopeBits, false);
    m_PreInfinity = curve.GetPreInfinity();
    m_PostInfinity = curve.GetPostInfinity();
}

void CompressedAnimationCurve::DecompressQuatCurve(AnimationCurveQuaternion& curve) const
{
    // Bounds the allocations below, which depend on item counts taken from the packed data.
    constexpr uint32_t kMaxItems = 1u << 26;
    if (!m_Times.IsConsistent() || !m_Values.IsConsistent() || !m_Slopes.IsConsistent() ||
        m_Times.m_NumItems > kMaxItems || m_Values.m_NumItems > kMaxItems || m_Slopes.m_NumItems > kMaxItems)
    {
        curve.GetKeys().clear();
        curve.InvalidateCache();
        return; // packed data that does not hold together gives an empty curve
    }
    // The vectors may disagree on the number of keys, and the smaller count wins. The buffers
    // below still take the full count of their own vector, because unpacking writes all of its
    // items.
    const uint32_t count = std::min(m_Times.m_NumItems, m_Values.m_NumItems);
    std::vector<uint32_t> differences(m_Times.m_NumItems);
    m_Times.UnpackInts(differences.data());
    std::vector<Quaternionf> values(m_Values.m_NumItems);
    m_Values.UnpackQuats(values.data());
    std::vector<float> slopes(m_Slopes.m_NumItems);
    if (!slopes.empty())
        m_Slopes.UnpackFloats(slopes.data(), 1, 4, 0, -1);
    // Eight floats per key mean that both kinds of slope are present. With 3 keys and 24 floats,
    // the out-slope of key 1 starts at (3 + 1) * 4 = 16.
    const bool separateOut = slopes.size() >= std::size_t(count) * 8;
    // Slopes missing from short data read as zero instead of running past the end.
    auto slopeAt = [&](std::size_t first) {
        return first + 3 < slopes.size()
                   ? Quaternionf(slopes[first], slopes[first + 1], slopes[first + 2], slopes[first + 3])
                   : Quaternionf(0, 0, 0, 0);
    };

    DynamicArray<AnimationCurveQuaternion::Keyframe>& keys = curve.GetKeys();
    keys.resize(count);
    uint64_t hundredths = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        // Summed as whole numbers and scaled afterwards, so rounding does not build up from key to
        // key.
        hundredths += differences[i];
        AnimationCurveQuaternion::Keyframe& key = keys[i];
        key.time = float(double(hundredths) * 0.01);
        key.value = values[i];
        key.inSlope = slopeAt(std::size_t(i) * 4);
        key.outSlope = separateOut ? slopeAt((std::size_t(count) + i) * 4) : key.inSlope;
    }
    curve.SetPreInfinity(m_PreInfinity);
    curve.SetPostInfinity(m_PostInfinity);
    curve.InvalidateCache();
}
