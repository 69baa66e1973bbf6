#include "Runtime/Animation/dozivar/generic/ValueArrayBlend.h"

#include "Runtime/Base/Assert.h"

#include <algorithm>
#include <cmath>

namespace dozivar
{
namespace
{
// A normalised sum of rotations, identity when the sum has no length.
float4 NormalizeRotationSum(const float4& sum)
{
    const float length2 = Dot(sum, sum);
    return length2 > 0 ? sum * (1.0f / std::sqrt(length2)) : float4::QuaternionIdentity();
}

// The ways of adding to a sum and of finishing it, as function objects so
// that the blend loops inline them.
struct AddRotation
{
    // weight * q in the sum's hemisphere.
    void operator()(float4& sum, const float4& q, float weight) const
    {
        if (Dot(sum, q) < 0)
            sum -= weight * q;
        else
            sum += weight * q;
    }
};
struct AddLinear
{
    template<class T> void operator()(T& sum, const T& value, float weight) const { sum += weight * value; }
};
struct KeepSum
{
    template<class T> void operator()(T&) const {}
};
struct FinishRotation
{
    void operator()(float4& sum) const { sum = NormalizeRotationSum(sum); }
};

// The weighted sum of one type in the output's masked slots, a few inputs
// at a time: each slot sees the inputs in order, then the defaults' share,
// then finish.
template<class T, class Member, class Add, class Finish>
void BlendSlots(const ValueArray* defaults, ValueArray& output, const ValueArray* const* inputs, const float* weights,
                std::uint32_t count, float rest, std::uint32_t slots, const bool* mask, Member member, Add add,
                Finish finish)
{
    constexpr std::uint32_t kChunk = 8;
    T* out = (output.*member).Get();
    const T* fill = defaults && rest > 0 ? (defaults->*member).Get() : nullptr;
    for (std::uint32_t first = 0; first < count; first += kChunk)
    {
        const std::uint32_t n = std::min(kChunk, count - first);
        const bool last = first + n == count;
        const T* in[kChunk];
        for (std::uint32_t j = 0; j < n; ++j)
            in[j] = (inputs[first + j]->*member).Get();
        const float* w = weights + first;
        for (std::uint32_t i = 0; i < slots; ++i)
        {
            if (!mask[i])
                continue;
            T sum = first == 0 ? T() : out[i];
            for (std::uint32_t j = 0; j < n; ++j)
                add(sum, in[j][i], w[j]);
            if (last)
            {
                if (fill)
                    add(sum, fill[i], rest);
                finish(sum);
            }
            out[i] = sum;
        }
    }
}

// Override of a rotation toward input, in the base's hemisphere.
float4 BlendRotationOver(const float4& base, const float4& input, float weight)
{
    const float sign = std::signbit(Dot(input, base)) ? -1.0f : 1.0f;
    return QuaternionNormalize(base + weight * (sign * input - base));
}
} // namespace

void ValueArrayWeightedBlend(const ValueArray* defaults, ValueArray& output, const ValueArray* const* inputs,
                             const float* weights, std::uint32_t count, const ValueArrayMask& mask)
{
    RUVOV_ASSERT(count >= 1);
    float total = 0;
    std::uint32_t heaviest = 0;
    for (std::uint32_t k = 0; k < count; ++k)
    {
        total += weights[k];
        if (weights[k] > weights[heaviest])
            heaviest = k;
    }
    const float rest = total < 1 ? 1 - total : 0;

    BlendSlots<float4>(defaults, output, inputs, weights, count, rest, std::min(output.m_PositionCount, mask.m_PositionCount),
                       mask.m_PositionValues.Get(), &ValueArray::m_PositionValues, AddLinear(), KeepSum());
    BlendSlots<float4>(defaults, output, inputs, weights, count, rest,
                       std::min(output.m_QuaternionCount, mask.m_QuaternionCount), mask.m_QuaternionValues.Get(),
                       &ValueArray::m_QuaternionValues, AddRotation(), FinishRotation());
    BlendSlots<float4>(defaults, output, inputs, weights, count, rest, std::min(output.m_ScaleCount, mask.m_ScaleCount),
                       mask.m_ScaleValues.Get(), &ValueArray::m_ScaleValues, AddLinear(), KeepSum());
    BlendSlots<float>(defaults, output, inputs, weights, count, rest, std::min(output.m_FloatCount, mask.m_FloatCount),
                      mask.m_FloatValues.Get(), &ValueArray::m_FloatValues, AddLinear(), KeepSum());

    const std::int32_t* intInput = inputs[heaviest]->m_IntValues.Get();
    std::int32_t* intOutput = output.m_IntValues.Get();
    const bool* intMask = mask.m_IntValues.Get();
    const std::uint32_t intCount = std::min(output.m_IntCount, mask.m_IntCount);
    for (std::uint32_t i = 0; i < intCount; ++i)
        if (intMask[i])
            intOutput[i] = intInput[i];
}

void ValueArrayLayerBlend(const ValueArray& defaults, const ValueArray& input, const ValueArrayMask& mask, float weight,
                          bool additive, ValueArray& output, ValueArrayMask& unsetMask)
{
    const bool full = !additive && weight >= 1;
    // Runs blend(base, input) -> value for each masked slot of one type.
    auto layer = [&](std::uint32_t count, const auto& defaultValues, const auto& inputValues, const auto& outputValues,
                     std::uint32_t maskCount, const OffsetPtr<bool>& maskValues, std::uint32_t unsetCount,
                     const OffsetPtr<bool>& unsetValues, auto blend) {
        const std::uint32_t slots = std::min(count, maskCount);
        for (std::uint32_t i = 0; i < slots; ++i)
        {
            if (!maskValues[i])
                continue;
            const bool unset = i < unsetCount && unsetValues[i];
            const auto base = unset ? defaultValues[i] : outputValues[i];
            outputValues[i] = full ? inputValues[i] : blend(base, inputValues[i]);
            if (i < unsetCount)
                unsetValues[i] = false;
        }
    };

    layer(output.m_PositionCount, defaults.m_PositionValues, input.m_PositionValues, output.m_PositionValues,
          mask.m_PositionCount, mask.m_PositionValues, unsetMask.m_PositionCount, unsetMask.m_PositionValues,
          [&](const float4& base, const float4& value) {
              return additive ? base + weight * value : base + weight * (value - base);
          });
    layer(output.m_QuaternionCount, defaults.m_QuaternionValues, input.m_QuaternionValues, output.m_QuaternionValues,
          mask.m_QuaternionCount, mask.m_QuaternionValues, unsetMask.m_QuaternionCount, unsetMask.m_QuaternionValues,
          [&](const float4& base, const float4& value) {
              return additive ? QuaternionMul(base, WeightQuaternion(value, weight)) : BlendRotationOver(base, value, weight);
          });
    layer(output.m_ScaleCount, defaults.m_ScaleValues, input.m_ScaleValues, output.m_ScaleValues, mask.m_ScaleCount,
          mask.m_ScaleValues, unsetMask.m_ScaleCount, unsetMask.m_ScaleValues,
          [&](const float4& base, const float4& value) {
              return additive ? base + value * weight : base + (value - base) * weight;
          });
    layer(output.m_FloatCount, defaults.m_FloatValues, input.m_FloatValues, output.m_FloatValues, mask.m_FloatCount,
          mask.m_FloatValues, unsetMask.m_FloatCount, unsetMask.m_FloatValues, [&](float base, float value) {
              return additive ? base + value * weight : value * weight + (1 - weight) * base;
          });
    layer(output.m_IntCount, defaults.m_IntValues, input.m_IntValues, output.m_IntValues, mask.m_IntCount,
          mask.m_IntValues, unsetMask.m_IntCount, unsetMask.m_IntValues,
          [&](std::int32_t base, std::int32_t value) { return weight > 0.5f ? value : base; });
}

void ValueArraySubReference(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask)
{
    auto each = [](std::uint32_t count, std::uint32_t maskCount, const OffsetPtr<bool>& maskValues, auto op) {
        const std::uint32_t slots = std::min(count, maskCount);
        for (std::uint32_t i = 0; i < slots; ++i)
            if (maskValues[i])
                op(i);
    };
    each(values.m_PositionCount, mask.m_PositionCount, mask.m_PositionValues,
         [&](std::uint32_t i) { values.m_PositionValues[i] -= reference.m_PositionValues[i]; });
    each(values.m_QuaternionCount, mask.m_QuaternionCount, mask.m_QuaternionValues, [&](std::uint32_t i) {
        values.m_QuaternionValues[i] =
            QuaternionNormalize(QuaternionMul(QuaternionConjugate(reference.m_QuaternionValues[i]), values.m_QuaternionValues[i]));
    });
    each(values.m_ScaleCount, mask.m_ScaleCount, mask.m_ScaleValues,
         [&](std::uint32_t i) { values.m_ScaleValues[i] -= reference.m_ScaleValues[i]; });
    each(values.m_FloatCount, mask.m_FloatCount, mask.m_FloatValues,
         [&](std::uint32_t i) { values.m_FloatValues[i] -= reference.m_FloatValues[i]; });
}

void ValueArrayAddDelta(const ValueArray& a, const ValueArray& b, ValueArray& output, float weight,
                        const ValueArrayMask& mask)
{
    auto each = [](std::uint32_t count, std::uint32_t maskCount, const OffsetPtr<bool>& maskValues, auto op) {
        const std::uint32_t slots = std::min(count, maskCount);
        for (std::uint32_t i = 0; i < slots; ++i)
            if (maskValues[i])
                op(i);
    };
    each(output.m_PositionCount, mask.m_PositionCount, mask.m_PositionValues, [&](std::uint32_t i) {
        output.m_PositionValues[i] += (a.m_PositionValues[i] - b.m_PositionValues[i]) * weight;
    });
    each(output.m_QuaternionCount, mask.m_QuaternionCount, mask.m_QuaternionValues, [&](std::uint32_t i) {
        const float4 delta = QuaternionMul(QuaternionConjugate(b.m_QuaternionValues[i]), a.m_QuaternionValues[i]);
        output.m_QuaternionValues[i] =
            QuaternionNormalize(QuaternionMul(output.m_QuaternionValues[i], WeightQuaternion(delta, weight)));
    });
    each(output.m_ScaleCount, mask.m_ScaleCount, mask.m_ScaleValues, [&](std::uint32_t i) {
        output.m_ScaleValues[i] = output.m_ScaleValues[i] + (a.m_ScaleValues[i] - b.m_ScaleValues[i]) * weight;
    });
    each(output.m_FloatCount, mask.m_FloatCount, mask.m_FloatValues, [&](std::uint32_t i) {
        output.m_FloatValues[i] += (a.m_FloatValues[i] - b.m_FloatValues[i]) * weight;
    });
}
} // namespace dozivar
