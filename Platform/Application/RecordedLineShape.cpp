#include "Platform/Application/RecordedLineShape.h"

namespace
{
bool IsDigit(char c) { return unsigned(c - '0') < 10; }
bool IsNumberCharacter(char c) { return IsDigit(c) || c == '-' || c == '.'; }

// The low four bits of the bytes [first, end) of a word: a digit's value.
uint64_t DigitBits(size_t first, size_t end)
{
    auto below = [](size_t count) { return count >= 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * count)) - 1; };
    return below(end) & ~below(first) & 0x0F0F0F0F0F0F0F0Fu;
}

// Which number of the line goes to which half of which pair: x and y share
// the first; the frame and the finger (or z) the second; the taps fill the
// third.
struct Slot
{
    uint8_t pair, half;
    bool decimal;
};
constexpr Slot kTouchSlots[] = {{1, 0, false}, {1, 1, false}, {0, 0, true}, {0, 1, true}, {2, 0, false}};
constexpr Slot kAccelSlots[] = {{1, 0, false}, {0, 0, true}, {0, 1, true}, {1, 1, true}};
} // namespace

RecordedLineShape::Number RecordedLineShape::NumberAt(const char* at, size_t& offset, size_t length)
{
    Number number;
    number.negative = at[offset] == '-';
    offset += number.negative;
    const size_t first = offset;
    for (; offset < length && IsNumberCharacter(at[offset]); ++offset)
        if (at[offset] == '.')
            number.point = uint8_t(offset - first);
    number.characters = uint8_t(offset - first);
    number.end = uint8_t(offset);
    return number;
}

bool RecordedLineShape::Place(const Number& number, bool decimal, uint64_t& beforePoint, uint64_t& digits, double& scale)
{
    static constexpr double kReciprocals[8] = {1, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7};
    const bool hasPoint = number.point != 0xFF;
    const size_t characters = number.characters;
    // A decimal of at most seven digits is exact in a float; the word ends
    // with the number, so it may not start before the line.
    if (number.end < 8 || characters > 8 || (decimal ? !hasPoint && characters > 7 : hasPoint || number.negative))
        return false;
    const size_t first = 8 - characters;
    if (!hasPoint)
    {
        beforePoint = 0;
        digits = DigitBits(first, 8);
        scale = number.negative ? -1 : 1;
        return true;
    }
    beforePoint = DigitBits(first, first + number.point);
    digits = DigitBits(first + number.point + 1, 8);
    const double reciprocal = kReciprocals[characters - number.point - 1];
    scale = number.negative ? -reciprocal : reciprocal;
    return true;
}

void RecordedLineShape::Take(const char* at, const char* stop, const RecordedInputEvent& event)
{
    m_EveryByte = 0x10000;
    const size_t length = size_t(stop - at);
    if (length >= kWindow)
        return;
    // The numbers after the kind word, in their fields' order; the phase
    // word between them is fixed characters.
    const bool touch = event.kind == RecordedInputKind::Touch;
    std::array<Number, 5> numbers{};
    size_t count = 0;
    for (size_t offset = 5; offset < length;)
    {
        if (!IsNumberCharacter(at[offset]))
            ++offset;
        else if (count == numbers.size())
            return;
        else
            numbers[count++] = NumberAt(at, offset, length);
    }
    if (count != 4 && !(touch && count == 5))
        return;
    std::array<std::array<uint64_t, 2>, kPairs> beforePoint{}, digits{};
    std::array<double, 5> scales{};
    for (size_t i = 0; i < count; ++i)
    {
        const Slot slot = touch ? kTouchSlots[i] : kAccelSlots[i];
        if (!Place(numbers[i], slot.decimal, beforePoint[slot.pair][slot.half], digits[slot.pair][slot.half], scales[i]))
            return;
        m_Ends[slot.pair][slot.half] = numbers[i].end;
    }
    for (size_t pair = 0; pair < kPairs; ++pair)
    {
        m_BeforePoint[pair] = _mm_set_epi64x(int64_t(beforePoint[pair][1]), int64_t(beforePoint[pair][0]));
        m_Digits[pair] = _mm_set_epi64x(int64_t(digits[pair][1]), int64_t(digits[pair][0]));
    }
    if (count == 5)
        m_Ends[2][1] = m_Ends[2][0];
    m_Scales = touch ? _mm_set_pd(scales[3], scales[2]) : _mm_set_pd(scales[2], scales[1]);
    m_ScaleZ = touch ? 0 : scales[3];

    // Digits take 0-9, the other bytes up to the line's end themselves, the
    // bytes past it anything.
    const __m128i zero = _mm_set1_epi8('0'), nine = _mm_set1_epi8(9), ends = _mm_set1_epi8(char(length));
    for (size_t chunk = 0; chunk < kChunks; ++chunk)
    {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at) + chunk);
        const __m128i above = _mm_sub_epi8(bytes, zero);
        const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(above, nine), above);
        const __m128i places = _mm_add_epi8(_mm_set_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0),
                                            _mm_set1_epi8(char(16 * chunk)));
        const __m128i past = _mm_cmpgt_epi8(places, ends);
        const __m128i low = _mm_or_si128(_mm_and_si128(digit, zero), _mm_andnot_si128(digit, bytes));
        m_Low[chunk] = _mm_andnot_si128(past, low);
        m_Span[chunk] = _mm_or_si128(past, _mm_and_si128(digit, nine));
    }
    m_Length = uint8_t(length);
    m_Kind = event.kind;
    m_Phase = event.phase;
    m_HasTaps = count == 5;
    m_EveryByte = 0xFFFF;
}
