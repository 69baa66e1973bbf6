#pragma once
// Compares runs of 16-byte words by or-ing their differences, so a long
// compare has one branch at its end.
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__SSE2__)
using WordDifference = __m128i;
inline WordDifference NoWordDifference() { return _mm_setzero_si128(); }
// `kept` is 16-byte aligned, so it is read as part of the xor.
[[gnu::always_inline]] inline WordDifference AddWordDifference(WordDifference d, const void* a, const void* kept)
{
    const __m128i x = _mm_loadu_si128(static_cast<const __m128i*>(a));
    const __m128i y = _mm_load_si128(static_cast<const __m128i*>(kept));
    return _mm_or_si128(d, _mm_xor_si128(x, y));
}
inline bool NoDifferenceIn(WordDifference d)
{
    return _mm_movemask_epi8(_mm_cmpeq_epi8(d, _mm_setzero_si128())) == 0xFFFF;
}
#else
using WordDifference = bool;
inline WordDifference NoWordDifference() { return false; }
inline WordDifference AddWordDifference(WordDifference d, const void* a, const void* kept)
{
    return d || std::memcmp(a, kept, 16) != 0;
}
inline bool NoDifferenceIn(WordDifference d) { return !d; }
#endif
