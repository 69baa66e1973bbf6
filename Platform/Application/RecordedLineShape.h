#pragma once
// The shape of a plain touch or accel line: its characters with every digit
// left open. Recorded files repeat a few shapes with other digits, so a line
// of a known shape is checked in three 16-byte compares and its numbers are
// joined from the digits at their known places, two numbers at a time.
#include "Platform/Application/RecordedInput.h"

#include <emmintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// 256 bytes apart in an array, so that a line's kind picks its shape by a
// shift.
class alignas(256) RecordedLineShape
{
public:
    // The bytes a shape compares, loadable from the first character of every
    // line given to Read; longer lines take no shape.
    static constexpr size_t kWindow = 48;

    // Takes the shape of the line [at, stop), which the straight reader read
    // to `event` and which ends at `stop` (its newline or "#"). A line too
    // long for the window, or with a number too long for one word, leaves
    // no shape. While shapes go unused (in files whose lines keep changing
    // shape) only every kPatience-th line is taken, so such files pay little
    // for the shapes.
    void Learn(const char* at, const char* stop, const RecordedInputEvent& event)
    {
        if (m_Hits == 0 && ++m_Unused < kPatience)
            return;
        m_Hits = 0;
        m_Unused = 0;
        Take(at, stop, event);
    }

    // Where the line at `at` ends (as the straight reader would leave it)
    // when it has this shape and its finger is in range, the event filled
    // as that reader fills it; null otherwise, the event untouched.
    [[gnu::always_inline]] const char* Read(const char* at, RecordedInputEvent& event)
    {
        if (!Matches(at))
            return nullptr;
        ++m_Hits;
        // x and y, then the frame with the finger or z.
        const __m128i xy = Join(at, 0);
        const __m128i second = Join(at, 1);
        const uint32_t frame = uint32_t(_mm_cvtsi128_si32(second));
        const uint32_t fingerOrZ = uint32_t(_mm_cvtsi128_si32(_mm_shuffle_epi32(second, 2)));
        if (m_Kind == RecordedInputKind::Touch && fingerOrZ > uint32_t(kMaxRecordedFinger))
            return nullptr;
        const __m128d scaled = _mm_mul_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(xy, 8)), m_Scales);
        static_assert(offsetof(RecordedInputEvent, y) == offsetof(RecordedInputEvent, x) + sizeof(float));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(&event.x), _mm_castps_si128(_mm_cvtpd_ps(scaled)));
        event.kind = m_Kind;
        event.frame = frame;
        if (m_Kind == RecordedInputKind::Accel)
        {
            event.z = float(double(fingerOrZ) * m_ScaleZ);
            return at + m_Length;
        }
        event.phase = m_Phase;
        event.finger = int16_t(fingerOrZ);
        if (m_HasTaps)
            event.taps = _mm_cvtsi128_si32(Join(at, 2));
        return at + m_Length;
    }

private:
    static constexpr size_t kChunks = kWindow / 16;
    static constexpr size_t kPairs = 3;
    static constexpr uint32_t kPatience = 8;

    void Take(const char* at, const char* stop, const RecordedInputEvent& event);

    // Every byte of the window is within [low, low + span]: a digit place
    // takes 0-9, a fixed character itself, a byte past the line's end any.
    [[gnu::always_inline]] bool Matches(const char* at) const
    {
        const __m128i* const bytes = reinterpret_cast<const __m128i*>(at);
        const __m128i above0 = _mm_sub_epi8(_mm_loadu_si128(bytes), m_Low[0]);
        const __m128i above1 = _mm_sub_epi8(_mm_loadu_si128(bytes + 1), m_Low[1]);
        const __m128i above2 = _mm_sub_epi8(_mm_loadu_si128(bytes + 2), m_Low[2]);
        const __m128i in0 = _mm_cmpeq_epi8(_mm_min_epu8(above0, m_Span[0]), above0);
        const __m128i in1 = _mm_cmpeq_epi8(_mm_min_epu8(above1, m_Span[1]), above1);
        const __m128i in2 = _mm_cmpeq_epi8(_mm_min_epu8(above2, m_Span[2]), above2);
        return _mm_movemask_epi8(_mm_and_si128(_mm_and_si128(in0, in1), in2)) == m_EveryByte;
    }

    // Two numbers, each from the word that ends with its last character:
    // the low four bits of each digit, those before a point moved up one
    // byte (the point's place becomes a leading zero), every other byte
    // cleared, then joined pairwise, each number into its 64-bit half.
    [[gnu::always_inline]] __m128i Join(const char* at, size_t pair) const
    {
        const __m128i words = _mm_set_epi64x(Word(at + m_Ends[pair][1]), Word(at + m_Ends[pair][0]));
        const __m128i digits = _mm_or_si128(_mm_slli_epi64(_mm_and_si128(words, m_BeforePoint[pair]), 8),
                                            _mm_and_si128(words, m_Digits[pair]));
        // (first * 2561) >> 8 of a 16-bit lane is 10 * first + second: the
        // product's high byte, where no low byte below 10 carries. The empty
        // asm keeps the one multiply, which the compiler would otherwise
        // spell as four shifts and adds.
        __m128i pairWeights = _mm_set1_epi16(10 * 256 + 1);
        asm("" : "+x"(pairWeights));
        const __m128i pairs = _mm_srli_epi16(_mm_mullo_epi16(digits, pairWeights), 8);
        const __m128i quads = _mm_madd_epi16(pairs, _mm_set1_epi32(100 | (1 << 16)));
        return _mm_add_epi64(_mm_mul_epu32(quads, _mm_set1_epi64x(10000)), _mm_srli_epi64(quads, 32));
    }

    // The eight bytes ending at `end`.
    static int64_t Word(const char* end)
    {
        int64_t word;
        std::memcpy(&word, end - 8, sizeof word);
        return word;
    }

    struct Number
    {
        uint8_t end = 0;  // one past its last character
        uint8_t characters = 0;  // after the sign
        uint8_t point = 0xFF;  // the point's place among them
        bool negative = false;
    };
    // The number starting at `offset` (its sign included) of the line
    // `length` bytes long.
    static Number NumberAt(const char* at, size_t& offset, size_t length);
    // The masks that join a number from the word ending with it, and its
    // scale; false when it does not fit one word or a whole number has a
    // sign or point (which the straight reader refuses).
    static bool Place(const Number& number, bool decimal, uint64_t& beforePoint, uint64_t& digits, double& scale);

    __m128i m_Low[kChunks] = {};
    __m128i m_Span[kChunks] = {};
    __m128i m_BeforePoint[kPairs] = {};
    __m128i m_Digits[kPairs] = {};
    __m128d m_Scales = {};  // x's and y's 10^-fraction digits, negative for a "-"
    double m_ScaleZ = 0;
    std::array<std::array<uint8_t, 2>, kPairs> m_Ends{};
    int m_EveryByte = 0x10000;  // the compare mask of a line in shape; out of reach while no shape is known
    uint8_t m_Length = 0;
    RecordedInputKind m_Kind = RecordedInputKind::Touch;
    int8_t m_Phase = 0;
    bool m_HasTaps = false;
    uint32_t m_Hits = 0;  // lines read through the shape since it was taken
    uint32_t m_Unused = kPatience - 1;  // lines not taken since; the first line is
};
