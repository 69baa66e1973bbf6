#include "Platform/Application/RecordedLineShape.h"

namespace
{
bool IsDigit(char c) { return unsigned(c - '0') < 10; }
bool IsNumberCharacter(char c) { return IsDigit(c) || c == '-' || c == '.'; }

// The low `count` bytes of a word.
uint64_t LowBytes(size_t count) { return count >= 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * count)) - 1; }
} // namespace

bool RecordedLineShape::PlaceOf(const char* at, size_t& offset, size_t length, bool decimal, Place& place)
{
    static constexpr double kReciprocals[8] = {1, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7};
    place = Place{};
    const bool negative = at[offset] == '-';
    offset += negative;
    const size_t first = offset;
    size_t point = 8;
    for (; offset < length && IsNumberCharacter(at[offset]); ++offset)
        if (at[offset] == '.')
            point = offset - first;
    const size_t characters = offset - first;
    place.offset = uint8_t(first);
    // Whole numbers are digits only (the straight reader takes no sign); in
    // a decimal the point becomes the leading zero, or without one a zero
    // is put first.
    size_t joined = characters;
    if (!decimal && (negative || point != 8))
        return false;
    if (decimal && point == 8)
        ++joined;
    if (joined > 8)
        return false;
    if (decimal && point != 8)
    {
        place.lowBytes = LowBytes(point);
        place.highBytes = ~LowBytes(point + 1);
    }
    if (decimal)
    {
        const size_t fractionDigits = point == 8 ? 0 : characters - point - 1;
        place.scale = negative ? -kReciprocals[fractionDigits] : kReciprocals[fractionDigits];
    }
    place.wide = joined > 4;
    place.shift = uint8_t(8 * ((place.wide ? 8 : 4) - joined));
    return true;
}

void RecordedLineShape::Learn(const char* at, const char* stop, const RecordedInputEvent& event)
{
    m_EveryByte = 0x10000;
    const size_t length = size_t(stop - at);
    if (length >= kWindow)
        return;
    // The numbers after the kind word, in their fields' order; the phase
    // word between them is fixed characters.
    const bool touch = event.kind == RecordedInputKind::Touch;
    size_t count = 0;
    for (size_t offset = 5; offset < length;)
    {
        if (!IsNumberCharacter(at[offset]))
        {
            ++offset;
            continue;
        }
        if (count == m_Places.size())
            return;
        const bool decimal = touch ? count == 2 || count == 3 : count != 0;
        if (!PlaceOf(at, offset, length, decimal, m_Places[count++]))
            return;
    }
    if (count != 4 && !(touch && count == 5))
        return;
    std::array<uint8_t, kWindow> low{}, span{};
    for (size_t i = 0; i < kWindow; ++i)
    {
        if (i > length)
            span[i] = 0xFF;
        else if (i < length && IsDigit(at[i]))
            low[i] = '0', span[i] = 9;
        else
            low[i] = uint8_t(at[i]);
    }
    for (size_t chunk = 0; chunk < kChunks; ++chunk)
    {
        m_Low[chunk] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(low.data() + 16 * chunk));
        m_Span[chunk] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(span.data() + 16 * chunk));
    }
    m_Length = uint8_t(length);
    m_Kind = event.kind;
    m_Phase = event.phase;
    m_HasTaps = count == 5;
    m_EveryByte = 0xFFFF;
}
