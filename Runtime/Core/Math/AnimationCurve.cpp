/*
 * Evaluates keyframed curves by turning the stretch between two neighbouring keys into one cubic
 * per component. Evaluate and EvaluateClamp first try their own cached cubic, and on a miss find
 * the keys around the time and rebuild it; this writes the caches although the methods are const.
 * The searches need the keys sorted by time, and code that changes keys directly must call
 * InvalidateCache, or old values keep coming back.
 */
#include "Runtime/Core/Math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

template <class T>
T Zero();
template <>
float Zero<float>() { return 0.0f; }
template <>
Vector3f Zero<Vector3f>() { return Vector3f::zero(); }
// All four components are zero, not the identity rotation, because this value also fills slopes
// and coefficients.
template <>
Quaternionf Zero<Quaternionf>() { return Quaternionf(0, 0, 0, 0); }

// Relies on T being nothing but packed floats: 1, 3 and 4 components for the types used here.
template <class T>
constexpr int kComponents = sizeof(T) / sizeof(float);

float& Component(float& v, int) { return v; }
float Component(const float& v, int) { return v; }
template <class T>
float& Component(T& v, int i) { return v[i]; }
template <class T>
float Component(const T& v, int i) { return v[i]; }

// A quaternion key steps as a whole when any component has an infinite slope.
template <class T>
bool StepsAsWhole() { return false; }
template <>
bool StepsAsWhole<Quaternionf>() { return true; }

template <class T>
bool AnyInfinite(const T& v)
{
    // Only positive infinity marks a stepped key.
    for (int i = 0; i < kComponents<T>; ++i)
        if (Component(v, i) == kInfinity)
            return true;
    return false;
}

// Keeps a wrapped time computation finite for a curve whose keys share one time.
float RepeatOffset(float t, float length)
{
    // floor also handles times before the start: t = -0.5 with length 2 gives -2, and subtracting
    // that leaves 1.5. For length 0 the offset is t itself, so the difference is 0.
    return length > 0.0f ? length * std::floor(t / length) : t;
}
} // namespace

template <class T>
KeyframeTpl<T>::KeyframeTpl() : value(Zero<T>()), inSlope(Zero<T>()), outSlope(Zero<T>())
{
}

template <class T>
KeyframeTpl<T>::KeyframeTpl(float time_, const T& value_)
    : time(time_), value(value_), inSlope(Zero<T>()), outSlope(Zero<T>())
{
}

template <class T>
std::pair<float, float> AnimationCurveTpl<T>::GetRange() const
{
    // The inverted range of an empty curve leaves the other range unchanged when the two are
    // merged by min and max.
    if (m_Curve.empty())
        return {kInfinity, -kInfinity};
    return {m_Curve.front().time, m_Curve.back().time};
}

template <class T>
void AnimationCurveTpl<T>::FindIndexForSampling(const Cache& cache, float t, int& lhs, int& rhs) const
{
    int n = int(m_Curve.size());
    int i = cache.index;
    // The last segment's index serves as a hint, since successive times tend to be close. -1 means
    // no hint, and the bound guards against an index past the end of the keys.
    if (i != -1 && i < n)
    {
        if (t > m_Curve[size_t(i)].time)
        {
            // Tries three segments forward. With keys at 0, 1, 2, 3, 4, hint 2 and t = 3.5, key 3
            // is not later than t but key 4 is, so lhs = 3 and rhs = 4.
            for (int k = 0; k < 3; ++k)
            {
                int c = i + k + 1;
                if (c < n && t < m_Curve[size_t(c)].time)
                {
                    lhs = i + k;
                    rhs = std::min(c, n - 1);
                    return;
                }
            }
        }
        else
        {
            for (int step = 0; step < 3; ++step, --i)
                if (i >= 0 && m_Curve[size_t(i)].time <= t)
                {
                    lhs = i;
                    rhs = std::min(i + 1, n - 1);
                    return;
                }
        }
    }
    // Finds the first key later than t. Before the first key both indices become 0, and from the
    // last key on both become n - 1, so callers must cope with lhs equal to rhs. The curve must
    // not be empty.
    auto first = std::upper_bound(m_Curve.begin(), m_Curve.end(), t,
                                  [](float time, const Keyframe& key) { return time < key.time; });
    int p = int(first - m_Curve.begin());
    lhs = std::max(p - 1, 0);
    rhs = std::min(p, n - 1);
}

template <class T>
void AnimationCurveTpl<T>::CalculateCacheData(Cache& cache, int lhsIndex, int rhsIndex, float timeOffset) const
{
    const Keyframe& lhs = m_Curve[size_t(lhsIndex)];
    const Keyframe& rhs = m_Curve[size_t(rhsIndex)];
    cache.index = lhsIndex;
    // The offset moves the segment from curve time to the caller's time, so a looped segment can
    // be reused without wrapping again.
    cache.time = lhs.time + timeOffset;
    cache.timeEnd = rhs.time + timeOffset;
    // The lower limit avoids a division by zero when both indices name the same key.
    float dx = std::max(rhs.time - lhs.time, 0.0001f);
    float inverseDx2 = 1.0f / (dx * dx);
    bool wholeStep = StepsAsWhole<T>() && (AnyInfinite(lhs.outSlope) || AnyInfinite(rhs.inSlope));
    for (int i = 0; i < kComponents<T>; ++i)
    {
        float m1 = Component(lhs.outSlope, i), m2 = Component(rhs.inSlope, i);
        float y1 = Component(lhs.value, i), dy = Component(rhs.value, i) - y1;
        // An infinite slope would spoil the cubic, so the left value is held until the next key.
        if (wholeStep || m1 == kInfinity || m2 == kInfinity)
        {
            Component(cache.coeff[0], i) = 0;
            Component(cache.coeff[1], i) = 0;
            Component(cache.coeff[2], i) = 0;
        }
        else
        {
            // Example: 0 to 1 over dx = 2 with flat slopes gives -0.25 and 0.75; at d = 2 that is
            // -2 + 3 = 1, the right key's value.
            Component(cache.coeff[0], i) = (m1 * dx + m2 * dx - 2.0f * dy) * inverseDx2 / dx;
            Component(cache.coeff[1], i) = (3.0f * dy - 2.0f * m1 * dx - m2 * dx) * inverseDx2;
            Component(cache.coeff[2], i) = m1;
        }
        Component(cache.coeff[3], i) = y1;
    }
}

template <class T>
T AnimationCurveTpl<T>::EvaluateCache(const Cache& cache, float time)
{
    float d = time - cache.time;
    return cache.coeff[3] + (cache.coeff[2] + (cache.coeff[1] + cache.coeff[0] * d) * d) * d;
}

template <class T>
void AnimationCurveTpl<T>::SetConstant(Cache& cache, float from, float to, const T& value) const
{
    // cache.index is left alone and stays usable as a search hint.
    cache.time = from;
    cache.timeEnd = to;
    cache.coeff[0] = cache.coeff[1] = cache.coeff[2] = Zero<T>();
    cache.coeff[3] = value;
}

template <class T>
T AnimationCurveTpl<T>::Evaluate(float t) const
{
    if (m_Cache.time <= t && t < m_Cache.timeEnd)
        return EvaluateCache(m_Cache, t);
    size_t n = m_Curve.size();
    if (n < 2)
        return n == 1 ? m_Curve[0].value : Zero<T>();
    float first = m_Curve.front().time, last = m_Curve.back().time;
    // The last key's own time counts as past the end, so a looping curve gives its first value
    // there.
    bool post = t >= last, pre = t < first;
    if ((post && m_PostInfinity == kWrapLoop) || (pre && m_PreInfinity == kWrapLoop))
    {
        // With keys from 1 to 3 and t = 6, the offset is 4 and w is 2; the cache is then shifted
        // by t - w = 4.
        float w = first + (t - first - RepeatOffset(t - first, last - first));
        int lhs, rhs;
        FindIndexForSampling(m_Cache, w, lhs, rhs);
        CalculateCacheData(m_Cache, lhs, rhs, t - w);
        return EvaluateCache(m_Cache, t);
    }
    if (post && m_PostInfinity == kWrapClamp)
    {
        SetConstant(m_Cache, last, kInfinity, m_Curve.back().value);
        return m_Curve.back().value;
    }
    if (pre && m_PreInfinity == kWrapClamp)
    {
        // The cached stretch must start somewhere finite before t; a much earlier time simply
        // misses and sets it anew.
        SetConstant(m_Cache, t - 1000.0f, first, m_Curve.front().value);
        return m_Curve.front().value;
    }
    // Neither loop nor clamp is left here; ping-pong, for one, runs segments backwards, which the
    // cached form doesn't represent.
    if (post || pre)
        return EvaluateWithoutCache(t);
    int lhs, rhs;
    FindIndexForSampling(m_Cache, t, lhs, rhs);
    CalculateCacheData(m_Cache, lhs, rhs, 0.0f);
    return EvaluateCache(m_Cache, t);
}

template <class T>
float AnimationCurveTpl<T>::WrapTime(float t) const
{
    if (m_Curve.empty())
        return t;
    float first = m_Curve.front().time, last = m_Curve.back().time;
    int mode;
    if (t < first)
        mode = m_PreInfinity;
    else if (t > last)
        mode = m_PostInfinity;
    else
        return t;
    if (mode == kWrapClamp)
        return t < first ? first : last;
    float length = last - first;
    if (mode == kWrapPingPong)
    {
        // With keys from 0 to 2 and t = 3, v is 3 and the result is 2 - |3 - 2| = 1, on the way
        // back.
        float v = (t - first) - RepeatOffset(t - first, 2.0f * length);
        return first + (length - std::fabs(v - length));
    }
    return first + (t - first) - RepeatOffset(t - first, length);
}

template <class T>
T AnimationCurveTpl<T>::EvaluateWithoutCache(float t) const
{
    size_t n = m_Curve.size();
    if (n < 2)
        return n == 1 ? m_Curve[0].value : Zero<T>();
    float u = WrapTime(t);
    int lhsIndex, rhsIndex;
    FindIndexForSampling(m_Cache, u, lhsIndex, rhsIndex);
    const Keyframe& lhs = m_Curve[size_t(lhsIndex)];
    const Keyframe& rhs = m_Curve[size_t(rhsIndex)];
    float dx = rhs.time - lhs.time;
    float s = 0.0f;
    T m0 = Zero<T>(), m1 = Zero<T>();
    // When both indices name the same key, s and the slopes stay zero and the formula yields that
    // key's value.
    if (dx != 0.0f)
    {
        s = (u - lhs.time) / dx;
        m0 = lhs.outSlope * dx;
        m1 = rhs.inSlope * dx;
    }
    // A single infinite component makes the whole value step here, for vectors too.
    if (AnyInfinite(lhs.outSlope) || AnyInfinite(rhs.inSlope))
        return lhs.value;
    float s2 = s * s, s3 = s2 * s;
    return lhs.value * (2.0f * s3 - 3.0f * s2 + 1.0f) + m0 * (s3 - 2.0f * s2 + s) + m1 * (s3 - s2) +
           rhs.value * (3.0f * s2 - 2.0f * s3);
}

template <class T>
T AnimationCurveTpl<T>::EvaluateClamp(float t) const
{
    // A separate cache is needed because outside the keys a looping curve and a clamped one differ
    // at the same time.
    if (m_ClampCache.time <= t && t < m_ClampCache.timeEnd)
        return EvaluateCache(m_ClampCache, t);
    if (m_Curve.empty())
        return Zero<T>();
    if (t > m_Curve.back().time)
        SetConstant(m_ClampCache, m_Curve.back().time, kInfinity, m_Curve.back().value);
    else if (t < m_Curve.front().time)
        SetConstant(m_ClampCache, t - 1000.0f, m_Curve.front().time, m_Curve.front().value);
    else
    {
        int lhs, rhs;
        FindIndexForSampling(m_ClampCache, t, lhs, rhs);
        // At exactly the last key's time both indices are equal: d is 0, giving the key's value,
        // and the cached interval is empty, so it is not reused.
        CalculateCacheData(m_ClampCache, lhs, rhs, 0.0f);
    }
    return EvaluateCache(m_ClampCache, t);
}

template <class T>
int AnimationCurveTpl<T>::AddKey(const Keyframe& key)
{
    InvalidateCache();
    auto at = std::lower_bound(m_Curve.begin(), m_Curve.end(), key.time,
                               [](const Keyframe& k, float time) { return k.time < time; });
    // A key at an existing time is refused and the old one stays.
    if (at != m_Curve.end() && at->time == key.time)
        return -1;
    auto inserted = m_Curve.insert(at, key);
    return inserted ? int(inserted - m_Curve.begin()) : -1;
}

// Slopes are value per time, so they shrink as time stretches: factor 2 turns slope 3 into 1.5.
// The factor must be positive, since 0 divides by zero and a negative one reverses the key order.
void ScaleCurveTime(AnimationCurve& curve, float factor)
{
    for (Keyframe& key : curve.GetKeys())
    {
        key.time *= factor;
        key.inSlope /= factor;
        key.outSlope /= factor;
    }
    curve.InvalidateCache();
}

// The template bodies live in this source file, so another value type needs its instantiations
// here and its own Zero.
template struct KeyframeTpl<float>;
template struct KeyframeTpl<Vector3f>;
template struct KeyframeTpl<Quaternionf>;
template class AnimationCurveTpl<float>;
template class AnimationCurveTpl<Vector3f>;
template class AnimationCurveTpl<Quaternionf>;
