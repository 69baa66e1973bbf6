/*
 * Combines value arrays slot by slot under a mask: weighted sums, layers over an output,
 * differences from a reference and scaled deltas. In a weighted blend, short input lists of
 * positions, scales and a few floats are summed straight from the inputs, while rotations and
 * longer lists go through chunks whose partial sum stays in the output array between passes. The
 * linear paths add in one order, so their results agree. The pair blend splits the work: a build
 * step gathers pointers once, and a run step then applies new weights to them as often as needed.
 */
#include "Runtime/Animation/dozivar/generic/ValueArrayBlend.h"

#include "Runtime/Animation/dozivar/generic/BlendLanes.h"
#include "Runtime/Base/Assert.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace dozivar
{
namespace
{
// Also the size of the fixed pointer and weight arrays below, so code that fills them in one go
// must first know that count does not exceed it.
constexpr std::uint32_t kChunk = 8;

// Inputs [first, first + n) of a blend as float arrays, their weights
// splatted, and on the last chunk the defaults' share (fill null when there
// is none).
struct BlendChunk
{
    std::uint32_t n = 0;
    // Set on the pass that starts the sum from zero; later passes load the partial sum from the
    // output instead.
    bool first = false;
    bool last = false;
    // Entries from n on are left unset.
    const float* in[kChunk];
    __m128 weight[kChunk];
    const float* fill = nullptr;
    __m128 rest;
};

// The add and finish steps are passed as types, which lets BlendPacks choose its tail routine at
// compile time.
struct AddLinear
{
    template<class Pack> Pack operator()(const Pack& sum, const Pack& value, __m128 weight) const
    {
        return lanes::MulAdd(sum, value, weight);
    }
};
struct AddRotation
{
    lanes::Rotations4 operator()(const lanes::Rotations4& sum, const lanes::Rotations4& q, __m128 weight) const
    {
        return lanes::AddRotations(sum, q, weight);
    }
};
struct KeepSum
{
    template<class Pack> Pack operator()(const Pack& sum) const { return sum; }
};
struct FinishRotation
{
    lanes::Rotations4 operator()(const lanes::Rotations4& sum) const { return lanes::NormalizeRotations(sum); }
};

// The pack of slots at float offset at: the chunk's inputs in order over
// the sum so far (none on the first chunk), then the defaults' share, then
// finish on the last chunk. A zero sum never lies opposite an input, so the
// first input is added without a hemisphere test.
template<class Pack, class Add, class Finish>
Pack SumPack(const BlendChunk& c, const float* out, std::size_t at, Add add, Finish finish)
{
    std::uint32_t j = 0;
    Pack sum;
    // The weight index is written as 0 because the order in which arguments are evaluated is
    // unspecified: weight[j] next to j++ could read either entry.
    if (c.first)
        sum = lanes::MulAdd(Pack::Zero(), Pack::Load(c.in[j++] + at), c.weight[0]);
    else
        sum = Pack::Load(out + at);
    for (; j < c.n; ++j)
        sum = add(sum, Pack::Load(c.in[j] + at), c.weight[j]);
    // The defaults go through the same add as an input, so a default rotation is also matched to
    // the hemisphere of the sum.
    if (c.fill)
        sum = add(sum, Pack::Load(c.fill + at), c.rest);
    // A partial sum must keep its length, which stands for the weight gathered so far. Eight equal
    // rotations of weight 0.05 sum to length 0.4; normalising there would raise that to 1 and make
    // the inputs of the next chunk count too little.
    return c.last ? finish(sum) : sum;
}

// The last slots % kSlots slots, through zero-padded copies of one pack.
template<class Pack, class Add, class Finish>
void BlendTail(const BlendChunk& c, float* out, std::size_t at, std::uint32_t count, const bool* mask, Add add,
               Finish finish)
{
    constexpr std::uint32_t kFloats = Pack::kFloats;
    // With packs of four slots and four floats a slot, 6 slots leave count 2 here: 8 floats are
    // copied and the other 8 stay zero. Loading a whole pack at this offset would read past the
    // arrays.
    const std::size_t floats = count * (kFloats / Pack::kSlots);
    const auto pad = [&](float* copy, const float* from) {
        std::fill(copy, copy + kFloats, 0.0f);
        std::copy(from + at, from + at + floats, copy);
    };
    // Rows 0 to kChunk - 1 hold the inputs, row kChunk the defaults and the last row the sum.
    alignas(16) float copies[kChunk + 2][kFloats];
    BlendChunk padded = c;
    for (std::uint32_t j = 0; j < c.n; ++j)
    {
        pad(copies[j], c.in[j]);
        padded.in[j] = copies[j];
    }
    if (c.fill)
    {
        pad(copies[kChunk], c.fill);
        padded.fill = copies[kChunk];
    }
    float* sum = copies[kChunk + 1];
    // The output is copied in for two reasons: on later chunks it holds the partial sum, and its
    // unselected slots are written back below and must keep their values.
    pad(sum, out);
    // Entries past count stay false, so the padding slots are not selected.
    bool selected[Pack::kSlots] = {};
    std::copy(mask, mask + count, selected);
    // The offset is 0 because the copies begin at the tail's first slot.
    SumPack<Pack>(padded, sum, 0, add, finish).Store(sum, selected);
    // Just the tail's own floats go back, so the padding does not reach the output.
    std::copy(sum, sum + floats, out + at);
}

// The last slots of a linear sum, one float at a time: each float sees the
// same additions in the same order as its pack lane.
void BlendLinearTail(const BlendChunk& c, float* out, std::size_t at, std::uint32_t count, std::size_t stride,
                     const bool* mask)
{
    for (std::uint32_t slot = 0; slot < count; ++slot)
    {
        if (!mask[slot])
            continue;
        for (std::size_t f = at + slot * stride; f < at + (slot + 1) * stride; ++f)
        {
            std::uint32_t j = 0;
            // On later chunks this is the partial sum; the first chunk replaces it, since the
            // output then still holds old values or the first input.
            float sum = out[f];
            if (c.first)
            {
                // Adding to 0.0f is not idle: a product of -0 becomes +0, as it does in the packs,
                // which also add the first product to zero.
                sum = 0.0f + c.in[0][f] * _mm_cvtss_f32(c.weight[0]);
                j = 1;
            }
            for (; j < c.n; ++j)
                sum = sum + c.in[j][f] * _mm_cvtss_f32(c.weight[j]);
            if (c.fill)
                sum = sum + c.fill[f] * _mm_cvtss_f32(c.rest);
            out[f] = sum;
        }
    }
}

// One chunk over the masked slots of one type, a pack at a time.
template<class Pack, class Add, class Finish>
void BlendPacks(const BlendChunk& c, float* out, std::uint32_t slots, const bool* mask, Add add, Finish finish)
{
    constexpr std::uint32_t kSlots = Pack::kSlots;
    constexpr std::size_t kStride = Pack::kFloats / kSlots;
    // A pack's mask entries read as one word: all clear, all set, or mixed.
    using Word = std::conditional_t<kSlots == 8, std::uint64_t, std::conditional_t<kSlots == 4, std::uint32_t, std::uint8_t>>;
    static_assert(sizeof(Word) == kSlots);
    // The cast cuts the constant to the word's size: four slots compare with 0x01010101. This
    // relies on a true bool being stored as the byte 1.
    constexpr Word kAll = Word(0x0101010101010101ull);
    std::uint32_t i = 0;
    // Stops before a pack that would cross the end: 19 slots in packs of eight run at 0 and 8, and
    // i ends at 16 with 3 slots left for the tail.
    for (; i + kSlots <= slots; i += kSlots)
    {
        Word selected;
        // The copy reads the mask bytes without any demand on their alignment.
        std::memcpy(&selected, mask + i, sizeof(selected));
        // The mask is the same on every pass, so a slot skipped here is skipped by all chunks and
        // keeps its old output value.
        if (selected == 0)
            continue;
        const Pack sum = SumPack<Pack>(c, out, kStride * i, add, finish);
        if (selected == kAll)
            sum.StoreAll(out + kStride * i);
        else
            sum.Store(out + kStride * i, mask + i);
    }
    if (i == slots)
        return;
    // The scalar tail has no finish step, so it stands in for the pack just when the sum is linear
    // and kept as it is.
    if constexpr (std::is_same_v<Add, AddLinear> && std::is_same_v<Finish, KeepSum>)
        BlendLinearTail(c, out, kStride * i, slots - i, kStride, mask + i);
    else
        BlendTail<Pack>(c, out, kStride * i, slots - i, mask + i, add, finish);
}

// The weighted sum of one type over the output's masked slots, up to kChunk
// inputs per pass: each slot sees the inputs in order, then the defaults'
// share, then finish.
template<class Pack, class Member, class Add, class Finish>
void BlendSlots(const ValueArray* defaults, ValueArray& output, const ValueArray* const* inputs, const float* weights,
                std::uint32_t count, float rest, std::uint32_t slots, const bool* mask, Member member, Add add,
                Finish finish)
{
    if (slots == 0)
        return;
    const auto floats = [&](const ValueArray& values) { return reinterpret_cast<const float*>((values.*member).Get()); };
    // Null both without defaults and when the weights already reach 1, so the sums test one
    // pointer.
    const float* fill = defaults && rest > 0 ? floats(*defaults) : nullptr;
    // The helper takes a const array and returns a const pointer; the output itself is not const,
    // so the cast is valid.
    float* out = const_cast<float*>(floats(output));
    BlendChunk c;
    c.rest = _mm_set1_ps(rest);
    // For 20 inputs the passes start at 0, 8 and 16 with n of 8, 8 and 4; the last is known by 16
    // + 4 == 20. The first pass overwrites the output, so an output that is also an input must be
    // input 0, which later passes no longer read.
    for (std::uint32_t first = 0; first < count; first += kChunk)
    {
        c.n = std::min(kChunk, count - first);
        c.first = first == 0;
        c.last = first + c.n == count;
        for (std::uint32_t j = 0; j < c.n; ++j)
        {
            c.in[j] = floats(*inputs[first + j]);
            c.weight[j] = _mm_set1_ps(weights[first + j]);
        }
        // Held back until the last pass, so that the defaults are added once and after all inputs.
        c.fill = c.last ? fill : nullptr;
        BlendPacks<Pack>(c, out, slots, mask, add, finish);
    }
}

// One float4 slot, at float offset at of each input, of the weighted sum
// of a few inputs (below).
__m128 SumFour(const float* const* in, std::uint32_t count, std::size_t at, const float* weights, const float* fill,
               float rest)
{
    // Reads in[0] without a test, so count must be at least 1. The caller stores the result after
    // the whole sum is made, which lets the output be one of the inputs.
    __m128 sum = lanes::MulAdd(_mm_setzero_ps(), _mm_loadu_ps(in[0] + at), _mm_set1_ps(weights[0]));
    for (std::uint32_t j = 1; j < count; ++j)
        sum = lanes::MulAdd(sum, _mm_loadu_ps(in[j] + at), _mm_set1_ps(weights[j]));
    if (fill)
        sum = lanes::MulAdd(sum, _mm_loadu_ps(fill + at), _mm_set1_ps(rest));
    return sum;
}

// One float slot of such a sum.
float SumOne(const float* const* in, std::uint32_t count, std::size_t at, const float* weights, const float* fill,
             float rest)
{
    // The leading 0.0f has the same role as in BlendLinearTail: it turns a -0 product into +0.
    float sum = 0.0f + in[0][at] * weights[0];
    for (std::uint32_t j = 1; j < count; ++j)
        sum = sum + in[j][at] * weights[j];
    if (fill)
        sum = sum + fill[at] * rest;
    return sum;
}

// The defaults' share of a blend: what the weights leave short of 1.
float DefaultsShare(const float* weights, std::uint32_t count)
{
    float total = 0;
    for (std::uint32_t k = 0; k < count; ++k)
        total += weights[k];
    // Weights 0.25 and 0.5 leave 0.25. A total above 1 gives 0 and is not scaled back, so weights
    // 1 and 1 on a position yield the plain sum of both inputs.
    return total < 1 ? 1 - total : 0;
}

// The weighted sum of one linear type when the inputs fit one chunk: each
// masked float4 (stride 4) or float (stride 1) straight from the inputs,
// with the chunk's operations in its order (the first product over zero,
// the other inputs, then the defaults' share), without its set-up.
template<std::size_t kStride, class Member>
void BlendFewInputs(const ValueArray* defaults, ValueArray& output, const ValueArray* const* inputs,
                    const float* weights, std::uint32_t count, float rest, std::uint32_t slots, const bool* mask,
                    Member member)
{
    if (slots == 0)
        return;
    const auto floats = [&](const ValueArray& values) { return reinterpret_cast<const float*>((values.*member).Get()); };
    // Holds kChunk pointers, so callers must check count against kChunk before choosing this path.
    const float* in[kChunk];
    for (std::uint32_t j = 0; j < count; ++j)
        in[j] = floats(*inputs[j]);
    const float* fill = defaults && rest > 0 ? floats(*defaults) : nullptr;
    float* out = const_cast<float*>(floats(output));
    for (std::uint32_t i = 0; i < slots; ++i)
    {
        // Unmasked slots are neither read nor written.
        if (!mask[i])
            continue;
        const std::size_t at = kStride * i;
        if constexpr (kStride == 4)
            _mm_storeu_ps(out + at, SumFour(in, count, at, weights, fill, rest));
        else
            out[at] = SumOne(in, count, at, weights, fill, rest);
    }
}

// Override of a rotation toward input, in the base's hemisphere.
float4 BlendRotationOver(const float4& base, const float4& input, float weight)
{
    // A quaternion and its negative are the same rotation. For base (0, 0, 0, 1), input (0, 0, 0,
    // -1) and weight 0.5, the unflipped blend would be a zero vector with no direction to
    // normalise; with sign -1 the input equals the base and the result is the base.
    const float sign = std::signbit(Dot(input, base)) ? -1.0f : 1.0f;
    return QuaternionNormalize(base + weight * (sign * input - base));
}
} // namespace

void ValueArrayWeightedBlend(const ValueArray* defaults, ValueArray& output, const ValueArray* const* inputs,
                             const float* weights, std::uint32_t count, const ValueArrayMask& mask)
{
    // The sums read input 0 and the int copy reads the heaviest input, both without a further
    // test.
    RUVOV_ASSERT(count >= 1);
    // The strict comparison below keeps the earlier index on ties: weights 0.4, 0.4 and 0.2 leave
    // 0. With all weights 0 it also stays 0, so ints then come from the first input.
    std::uint32_t heaviest = 0;
    for (std::uint32_t k = 1; k < count; ++k)
        if (weights[k] > weights[heaviest])
            heaviest = k;
    const float rest = DefaultsShare(weights, count);

    // Slots past the smaller of the two counts are left alone. The counts of the inputs and
    // defaults are not compared here, so these arrays must hold at least as many slots.
    const std::uint32_t positions = std::min(output.m_PositionCount, mask.m_PositionCount);
    const std::uint32_t scales = std::min(output.m_ScaleCount, mask.m_ScaleCount);
    const std::uint32_t floats = std::min(output.m_FloatCount, mask.m_FloatCount);
    if (count <= kChunk)
    {
        BlendFewInputs<4>(defaults, output, inputs, weights, count, rest, positions, mask.m_PositionValues.Get(),
                          &ValueArray::m_PositionValues);
        BlendFewInputs<4>(defaults, output, inputs, weights, count, rest, scales, mask.m_ScaleValues.Get(),
                          &ValueArray::m_ScaleValues);
    }
    else
    {
        BlendSlots<lanes::Float4x1>(defaults, output, inputs, weights, count, rest, positions,
                                    mask.m_PositionValues.Get(), &ValueArray::m_PositionValues, AddLinear(), KeepSum());
        BlendSlots<lanes::Float4x1>(defaults, output, inputs, weights, count, rest, scales, mask.m_ScaleValues.Get(),
                                    &ValueArray::m_ScaleValues, AddLinear(), KeepSum());
    }
    // Floats short of a pack of eight go one at a time.
    if (count <= kChunk && floats < lanes::Floats8::kSlots)
        BlendFewInputs<1>(defaults, output, inputs, weights, count, rest, floats, mask.m_FloatValues.Get(),
                          &ValueArray::m_FloatValues);
    else
        BlendSlots<lanes::Floats8>(defaults, output, inputs, weights, count, rest, floats, mask.m_FloatValues.Get(),
                                   &ValueArray::m_FloatValues, AddLinear(), KeepSum());
    // Rotations take the chunked path for any count, because they need the hemisphere test on each
    // addition and the normalisation at the end.
    BlendSlots<lanes::Rotations4>(defaults, output, inputs, weights, count, rest,
                                  std::min(output.m_QuaternionCount, mask.m_QuaternionCount),
                                  mask.m_QuaternionValues.Get(), &ValueArray::m_QuaternionValues, AddRotation(),
                                  FinishRotation());

    // Ints are copied from one input rather than summed, and the defaults have no part in them,
    // however small the weights.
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
    // Additive layers are excluded because at weight 1 they still need the base to add to.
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
            // A slot beyond the unset mask's count is treated as already written, so it blends
            // over the output.
            const bool unset = i < unsetCount && unsetValues[i];
            const auto base = unset ? defaultValues[i] : outputValues[i];
            // At full weight the input is copied as it is: a rotation is neither flipped to the
            // base's hemisphere nor normalised.
            outputValues[i] = full ? inputValues[i] : blend(base, inputValues[i]);
            // Cleared whatever the weight. An override of weight 0 on an unset position therefore
            // writes the default there, and the next layer finds it in the output as its base.
            // Layers must be applied from the lowest up for this to hold.
            if (i < unsetCount)
                unsetValues[i] = false;
        }
    };

    // An override moves the base by a share of the difference: base 2, value 6 and weight 0.25
    // give 3. The additive form treats value as a difference already and gives 3.5.
    layer(output.m_PositionCount, defaults.m_PositionValues, input.m_PositionValues, output.m_PositionValues,
          mask.m_PositionCount, mask.m_PositionValues, unsetMask.m_PositionCount, unsetMask.m_PositionValues,
          [&](const float4& base, const float4& value) {
              return additive ? base + weight * value : base + weight * (value - base);
          });
    // The additive rotation is multiplied on the right of the base, which matches the order in
    // which ValueArraySubReference makes its differences.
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
    // Ints have no additive form: the additive flag is not looked at, so such a layer also
    // replaces the value. At exactly 0.5 the base stays.
    layer(output.m_IntCount, defaults.m_IntValues, input.m_IntValues, output.m_IntValues, mask.m_IntCount,
          mask.m_IntValues, unsetMask.m_IntCount, unsetMask.m_IntValues,
          [&](std::int32_t base, std::int32_t value) { return weight > 0.5f ? value : base; });
}

// Works in place and turns values into differences that an additive layer can add back. Ints and
// bools keep their values. The reference must have a slot for each one handled, as its counts are
// not tested.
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
        // The conjugate goes on the left so that reference * result gives the old rotation again,
        // the product an additive layer forms when its base is the reference.
        values.m_QuaternionValues[i] =
            QuaternionNormalize(QuaternionMul(QuaternionConjugate(reference.m_QuaternionValues[i]), values.m_QuaternionValues[i]));
    });
    // Scales differ by subtraction, not by ratio: 1.5 against a reference of 1 leaves 0.5, which
    // the additive layer adds rather than multiplies.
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
    // With a 5, b 3, weight 0.5 and output 10 the result is 11.
    each(output.m_PositionCount, mask.m_PositionCount, mask.m_PositionValues, [&](std::uint32_t i) {
        output.m_PositionValues[i] += (a.m_PositionValues[i] - b.m_PositionValues[i]) * weight;
    });
    each(output.m_QuaternionCount, mask.m_QuaternionCount, mask.m_QuaternionValues, [&](std::uint32_t i) {
        // The turn from b to a, expressed in b's frame: b * conjugate(b) * a is a. That is why it
        // is applied on the right of the output, after weighting.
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

namespace
{
// Appends an entry for each masked slot of one linear type; false when
// they do not fit.
template<class Member>
bool AddPairBlendEntries(const ValueArray* defaults, ValueArray& first, const ValueArray& second, ValueArray& copy,
                         std::uint32_t slots, const bool* mask, Member member, bool four, PairBlendEntry* entries,
                         std::uint32_t capacity, std::uint32_t& count)
{
    // Both strides count floats, so the same code walks float4 and float arrays.
    const std::size_t stride = four ? 4 : 1;
    const auto floats = [&](const ValueArray& values) { return reinterpret_cast<const float*>((values.*member).Get()); };
    for (std::uint32_t i = 0; i < slots; ++i)
    {
        if (!mask[i])
            continue;
        // Tested before the write, and just when another masked slot turns up, so exactly capacity
        // entries still fit.
        if (count == capacity)
            return false;
        const std::size_t at = stride * i;
        // The entry keeps addresses, not values: new values in the arrays are seen by the next
        // run, but moving or freeing an array's storage leaves the entries dangling. The caller's
        // count grows across calls, so each type is appended after the one before.
        entries[count++] = PairBlendEntry{const_cast<float*>(floats(first)) + at, floats(second) + at,
                                          defaults != nullptr ? floats(*defaults) + at : nullptr,
                                          const_cast<float*>(floats(copy)) + at, four};
    }
    return true;
}

// An empty mask gives false without reading the pointer's target.
bool AnySet(const bool* mask, std::uint32_t count) { return std::any_of(mask, mask + count, [](bool b) { return b; }); }
} // namespace

bool BuildPairBlend(const ValueArray* defaults, ValueArray& first, const ValueArray& second, ValueArray& copy,
                    const ValueArrayMask& mask, PairBlendEntry* entries, std::uint32_t capacity, std::uint32_t& count)
{
    // Cleared first, so that each early return leaves an empty list.
    count = 0;
    const std::uint32_t positions = mask.m_PositionCount;
    const std::uint32_t scales = mask.m_ScaleCount;
    // The test below uses this count, not the number of masked floats: a mask with 7 floats can be
    // taken, while one with 8 is refused even if it selects none of them.
    const std::uint32_t floats = mask.m_FloatCount;
    // Whether every array holds the mask's slots of the type.
    const auto holds = [&](std::uint32_t slots, auto member) {
        // Exact equality is asked for, where the weighted blend takes the smaller count, because
        // pointers are formed for any slot the mask selects.
        return first.*member == slots && second.*member == slots && copy.*member == slots &&
               (defaults == nullptr || defaults->*member == slots);
    };
    // Quaternions, ints and bools take other sums or copies; a pack of floats or more is
    // summed in packs.
    if (AnySet(mask.m_QuaternionValues.Get(), mask.m_QuaternionCount) || AnySet(mask.m_IntValues.Get(), mask.m_IntCount) ||
        AnySet(mask.m_BoolValues.Get(), mask.m_BoolCount) ||
        floats >= lanes::Floats8::kSlots || !holds(positions, &ValueArray::m_PositionCount) ||
        !holds(scales, &ValueArray::m_ScaleCount) || !holds(floats, &ValueArray::m_FloatCount))
        return false;
    // The chain stops at the first type that does not fit. A mask that selects nothing is a
    // success with count 0.
    const bool built =
        AddPairBlendEntries(defaults, first, second, copy, positions, mask.m_PositionValues.Get(),
                            &ValueArray::m_PositionValues, true, entries, capacity, count) &&
        AddPairBlendEntries(defaults, first, second, copy, scales, mask.m_ScaleValues.Get(), &ValueArray::m_ScaleValues,
                            true, entries, capacity, count) &&
        AddPairBlendEntries(defaults, first, second, copy, floats, mask.m_FloatValues.Get(), &ValueArray::m_FloatValues,
                            false, entries, capacity, count);
    // Entries already written by an earlier type are dropped, so a caller cannot run half a blend.
    if (!built)
        count = 0;
    return built;
}

void RunPairBlend(const PairBlendEntry* entries, std::uint32_t count, const float* weights, bool copy)
{
    // Worked out once per run, from exactly two weights, as it does not depend on the entry.
    const float rest = DefaultsShare(weights, 2);
    for (std::uint32_t k = 0; k < count; ++k)
    {
        const PairBlendEntry& entry = entries[k];
        // The first input is also the destination, so a second run without fresh values blends the
        // result again: 4 and 8 at weights 0.5 and 0.5 give 6, then 7.
        const float* in[2] = {entry.m_First, entry.m_Second};
        // Stays null when the blend was built without defaults; weights that add up to less than 1
        // then simply give a smaller sum.
        const float* fill = rest > 0 ? entry.m_Default : nullptr;
        if (entry.m_Four)
        {
            // The offset is 0 because the entry's pointers already stand at their slot.
            const __m128 sum = SumFour(in, 2, 0, weights, fill, rest);
            _mm_storeu_ps(entry.m_First, sum);
            // Stores the sum at hand instead of reading the first array back, so both places get
            // the same bits.
            if (copy)
                _mm_storeu_ps(entry.m_Copy, sum);
        }
        else
        {
            const float sum = SumOne(in, 2, 0, weights, fill, rest);
            *entry.m_First = sum;
            if (copy)
                *entry.m_Copy = sum;
        }
    }
}
} // namespace dozivar
