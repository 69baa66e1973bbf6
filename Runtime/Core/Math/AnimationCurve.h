#pragma once
// Keyframed curves: sorted keys joined by cubic Hermite segments, with a wrap
// mode for each end. The last segment evaluated is cached as a cubic, so
// evaluating at nearby times costs one range test and one polynomial. A
// slope of +infinity makes a step (the segment holds its left key's value).
#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstring>
#include <limits>
#include <type_traits>

enum WrapMode
{
    kWrapPingPong = 0,
    kWrapLoop = 1,
    kWrapClamp = 2,
};

template <class T>
struct KeyframeTpl
{
    float time = 0;
    T value;
    T inSlope;
    T outSlope;

    KeyframeTpl();
    KeyframeTpl(float time_, const T& value_);
};

template <class T>
class AnimationCurveTpl
{
public:
    using Keyframe = KeyframeTpl<T>;

    // One cached segment: value(u) = coeff[3] + d (coeff[2] + d (coeff[1] + d coeff[0])), d = u - time.
    struct Cache
    {
        int index = 0;
        float time = std::numeric_limits<float>::infinity();
        float timeEnd = 0;
        T coeff[4];
        // All-zero bits are the zero of every value type a curve holds.
        void Invalidate()
        {
            static_assert(std::is_trivially_copyable_v<T>);
            index = 0;
            time = std::numeric_limits<float>::infinity();
            timeEnd = 0;
            std::memset(static_cast<void*>(coeff), 0, sizeof(coeff));
        }
    };

    // Inline, so that a list of records is built with plain stores.
    AnimationCurveTpl() : m_Curve(kMemAnimation) { InvalidateCache(); }
    // A curve over count keys it does not own (none when count is 0), with
    // its wrap modes; both caches invalid.
    AnimationCurveTpl(Keyframe* keys, size_t count, int preMode, int postMode)
        : m_Curve(kMemAnimation), m_PreInfinity(preMode), m_PostInfinity(postMode)
    {
        InvalidateCache();
        if (count != 0)
            m_Curve.assign_external(keys, keys + count);
    }

    void InvalidateCache()
    {
        m_Cache.Invalidate();
        m_ClampCache.Invalidate();
    }
    // (first key's time, last key's time); (+inf, -inf) without keys.
    std::pair<float, float> GetRange() const;
    void FindIndexForSampling(const Cache& cache, float time, int& lhs, int& rhs) const;
    void CalculateCacheData(Cache& cache, int lhs, int rhs, float timeOffset) const;

    T Evaluate(float time) const;
    T EvaluateWithoutCache(float time) const;
    T EvaluateClamp(float time) const;
    float WrapTime(float time) const;
    // Index of the inserted key, or -1 when a key already has its time.
    int AddKey(const Keyframe& key);

    int GetKeyCount() const { return int(m_Curve.size()); }
    const Keyframe& GetKey(int index) const
    {
        RUVOV_ASSERT(index >= 0 && index < GetKeyCount());
        return m_Curve[size_t(index)];
    }
    Keyframe& GetKey(int index)
    {
        RUVOV_ASSERT(index >= 0 && index < GetKeyCount());
        return m_Curve[size_t(index)];
    }
    // Replacing keys directly: call InvalidateCache afterwards.
    DynamicArray<Keyframe>& GetKeys() { return m_Curve; }
    const DynamicArray<Keyframe>& GetKeys() const { return m_Curve; }

    int GetPreInfinity() const { return m_PreInfinity; }
    int GetPostInfinity() const { return m_PostInfinity; }
    void SetPreInfinity(int mode) { m_PreInfinity = mode; InvalidateCache(); }
    void SetPostInfinity(int mode) { m_PostInfinity = mode; InvalidateCache(); }
    void SetWrapModes(int preMode, int postMode)
    {
        m_PreInfinity = preMode;
        m_PostInfinity = postMode;
        InvalidateCache();
    }

    const Cache& GetEvaluationCache() const { return m_Cache; }

private:
    static T EvaluateCache(const Cache& cache, float time);
    void SetConstant(Cache& cache, float from, float to, const T& value) const;

    mutable Cache m_Cache;
    mutable Cache m_ClampCache;
    DynamicArray<Keyframe> m_Curve;
    int m_PreInfinity = kWrapClamp;
    int m_PostInfinity = kWrapClamp;
};

using Keyframe = KeyframeTpl<float>;
using AnimationCurve = AnimationCurveTpl<float>;
using AnimationCurveVec3 = AnimationCurveTpl<Vector3f>;
using AnimationCurveQuaternion = AnimationCurveTpl<Quaternionf>;

// Multiplies every key time by factor and divides the slopes by it.
void ScaleCurveTime(AnimationCurve& curve, float factor);

extern template class AnimationCurveTpl<float>;
extern template class AnimationCurveTpl<Vector3f>;
extern template class AnimationCurveTpl<Quaternionf>;
