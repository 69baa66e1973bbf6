#pragma once
// The shape of a plain touch or accel line: its characters with every digit
// left open. Recorded files repeat a few shapes with other digits, so a line
// of a known shape is checked in three 16-byte compares and its numbers are
// joined from the digits at their known places, eight at a time.
#include "Platform/Application/RecordedInput.h"

#include <emmintrin.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

class RecordedLineShape
{
public:
    // The bytes a shape compares, loadable from the first character of every
    // line given to Read; longer lines take no shape.
    static constexpr size_t kWindow = 48;

    // Takes the shape of the line [at, stop), which the straight reader read
    // to `event` and which ends at `stop` (its newline or "#"). A line too
    // long for the window, or with a number too long for one word, leaves
    // no shape.
    void Learn(const char* at, const char* stop, const RecordedInputEvent& event);

    // Where the line at `at` ends (as the straight reader would leave it)
    // when it has this shape and its finger is in range, the event filled
    // as that reader fills it; null otherwise, the event untouched.
    [[gnu::always_inline]] const char* Read(const char* at, RecordedInputEvent& event) const
    {
        if (!Matches(at))
            return nullptr;
        const uint32_t frame = WholeNumber(at, m_Places[0]);
        if (m_Kind == RecordedInputKind::Accel)
        {
            event.kind = RecordedInputKind::Accel;
            event.frame = frame;
            event.x = Decimal(at, m_Places[1]);
            event.y = Decimal(at, m_Places[2]);
            event.z = Decimal(at, m_Places[3]);
            return at + m_Length;
        }
        const uint32_t finger = WholeNumber(at, m_Places[1]);
        if (finger > uint32_t(kMaxRecordedFinger))
            return nullptr;
        event.kind = RecordedInputKind::Touch;
        event.phase = m_Phase;
        event.frame = frame;
        event.finger = int16_t(finger);
        event.x = Decimal(at, m_Places[2]);
        event.y = Decimal(at, m_Places[3]);
        if (m_HasTaps)
            event.taps = int32_t(WholeNumber(at, m_Places[4]));
        return at + m_Length;
    }

private:
    static constexpr size_t kChunks = kWindow / 16;
    static constexpr uint64_t kZeros = 0x3030303030303030u;

    // Where a number's characters are, after its sign, and how to join them:
    // the word loaded there keeps its low bytes (the digits before a point)
    // moved up one byte and its high bytes (after the point), so the point
    // becomes a leading zero; `shift` then drops the bytes past the number.
    struct Place
    {
        uint64_t lowBytes = ~uint64_t(0);
        uint64_t highBytes = 0;
        double scale = 1;  // 10^-fractionDigits, negative for a "-"
        uint8_t offset = 0;
        uint8_t shift = 0;
        bool wide = false;  // more than four characters once joined
    };

    // Every byte of the window is within [low, low + span]: a digit place
    // takes 0-9, a fixed character itself, a byte past the line's end any.
    [[gnu::always_inline]] bool Matches(const char* at) const
    {
        __m128i inShape = _mm_set1_epi8(-1);
        for (size_t chunk = 0; chunk < kChunks; ++chunk)
        {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * chunk));
            const __m128i above = _mm_sub_epi8(bytes, m_Low[chunk]);
            inShape = _mm_and_si128(inShape, _mm_cmpeq_epi8(_mm_min_epu8(above, m_Span[chunk]), above));
        }
        return _mm_movemask_epi8(inShape) == m_EveryByte;
    }

    static uint64_t LoadWord(const char* at)
    {
        uint64_t word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }

    // The digit values of a number, the first (most significant) in the
    // lowest byte, `shift` dropping the bytes past its last, joined pairwise
    // into one number: in the low half of a word for up to four digits,
    // in the whole word for up to eight.
    [[gnu::always_inline]] static uint32_t JoinDigits(uint64_t digits, const Place& place)
    {
        if (!place.wide)
        {
            const uint32_t low = uint32_t(digits) << place.shift;
            return ((((low * (10 * 256 + 1)) >> 8) & 0x00FF00FFu) * (100 * 65536 + 1)) >> 16;
        }
        digits <<= place.shift;
        digits = (digits * (10 * 256 + 1)) >> 8 & 0x00FF00FF00FF00FFu;
        digits = (digits * (100 * 65536 + 1)) >> 16 & 0x0000FFFF0000FFFFu;
        return uint32_t((digits * (10000 * (uint64_t(1) << 32) + 1)) >> 32);
    }

    [[gnu::always_inline]] static uint32_t WholeNumber(const char* at, const Place& place)
    {
        return JoinDigits(LoadWord(at + place.offset) - kZeros, place);
    }

    // The digits times 10^-fractionDigits, signed: at most seven digits,
    // exact in a float, so the rounded product is the general conversion's
    // value (and a negative one its negation).
    [[gnu::always_inline]] static float Decimal(const char* at, const Place& place)
    {
        const uint64_t word = LoadWord(at + place.offset);
        const uint64_t joined = ((word & place.lowBytes) << 8 | (word & place.highBytes)) - (kZeros << 8);
        return float(double(JoinDigits(joined, place)) * place.scale);
    }

    // The number starting at `offset` (its sign included) of the line
    // `length` bytes long; false when it does not fit one word.
    static bool PlaceOf(const char* at, size_t& offset, size_t length, bool decimal, Place& place);

    __m128i m_Low[kChunks] = {};
    __m128i m_Span[kChunks] = {};
    int m_EveryByte = 0x10000;  // the compare mask of a line in shape; out of reach while no shape is known
    std::array<Place, 5> m_Places{};
    uint8_t m_Length = 0;
    RecordedInputKind m_Kind = RecordedInputKind::Touch;
    int8_t m_Phase = 0;
    bool m_HasTaps = false;
};
