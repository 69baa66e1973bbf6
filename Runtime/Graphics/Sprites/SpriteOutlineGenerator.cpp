#include "Runtime/Graphics/Sprites/SpriteOutlineGenerator.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Base/CpuFeatures.h"
#include "Runtime/Graphics/Sprites/OutlineCostTree.h"
#include "Runtime/Graphics/Sprites/OutlineEdgeGrid.h"
#include "Runtime/Graphics/Sprites/OutlineEdgeList.h"
#include "Runtime/Graphics/Sprites/PolygonTessellator.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

// ---------------------------------------------------------------- masks

void OutlineMask::Resize(int w, int h)
{
    width = std::max(w, 0);
    height = std::max(h, 0);
    bitCount = width * height;
    wordCount = (bitCount + 31) / 32;
    // One spare word: GetThree reads two bytes from the byte of its first bit.
    bits.assign(size_t(wordCount) + 1, 0u);
}

namespace
{
// Whether (x, y) lies in a width x height grid: negative numbers compare as
// large unsigned ones. Its bit index is then never negative either.
bool InGrid(int x, int y, int width, int height) { return unsigned(x) < unsigned(width) && unsigned(y) < unsigned(height); }
unsigned BitIndex(int x, int y, int width) { return unsigned(x) + unsigned(y) * unsigned(width); }
} // namespace

bool OutlineMask::Get(int x, int y) const
{
    if (!InGrid(x, y, width, height))
        return false;
    const unsigned index = BitIndex(x, y, width);
    return (bits[index / 32] >> (index % 32)) & 1u;
}

void OutlineMask::Set(int x, int y)
{
    if (!InGrid(x, y, width, height))
        return;
    const unsigned index = BitIndex(x, y, width);
    bits[index / 32] |= 1u << (index % 32);
}

void OutlineMask::Toggle(int x, int y)
{
    if (!InGrid(x, y, width, height))
        return;
    const unsigned index = BitIndex(x, y, width);
    bits[index / 32] ^= 1u << (index % 32);
}

void OutlineMask::Clear(int x, int y)
{
    if (!InGrid(x, y, width, height))
        return;
    const unsigned index = BitIndex(x, y, width);
    bits[index / 32] &= ~(1u << (index % 32));
}

void OutlineMask::ToggleRow(int x0, int x1, int y)
{
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width);
    if (y < 0 || y >= height || x0 >= x1)
        return;
    // Bits from .. last, as a first and a last word mask with whole words between.
    const unsigned from = BitIndex(x0, y, width), last = BitIndex(x1, y, width) - 1;
    const unsigned firstWord = from / 32, lastWord = last / 32;
    const uint32_t firstMask = ~0u << (from % 32), lastMask = ~0u >> (31 - last % 32);
    if (firstWord == lastWord)
    {
        bits[firstWord] ^= firstMask & lastMask;
        return;
    }
    bits[firstWord] ^= firstMask;
    for (unsigned word = firstWord + 1; word < lastWord; ++word)
        bits[word] ^= ~0u;
    bits[lastWord] ^= lastMask;
}

unsigned OutlineMask::GetThreeAt(unsigned index) const
{
    RUVOV_ASSERT(index + 2 < unsigned(bitCount));
    // The words are little-endian, so bit i is bit i % 8 of byte i / 8.
    static_assert(std::endian::native == std::endian::little);
    uint16_t twoBytes;
    std::memcpy(&twoBytes, reinterpret_cast<const uint8_t*>(bits.data()) + index / 8, sizeof twoBytes);
    return unsigned(twoBytes >> (index % 8)) & 7u;
}

int OutlineMask::FindFirstSet(int fromWord) const
{
    for (int word = std::max(fromWord, 0); word < wordCount; ++word)
        if (bits[size_t(word)] != 0)
            return word * 32 + __builtin_ctz(bits[size_t(word)]);
    return -1;
}

namespace
{
// City-block distance of every pixel to the nearest solid one (solid: a
// byte per pixel), in two passes; far pixels hold width + height.
std::vector<unsigned> DistanceTransform(const std::vector<uint8_t>& solid, int w, int h)
{
    std::vector<unsigned> distance(size_t(w) * size_t(h));
    const unsigned far = unsigned(w + h);
    for (int y = 0; y < h; ++y)
    {
        unsigned* row = &distance[size_t(y) * size_t(w)];
        const unsigned* above = y > 0 ? row - w : nullptr;
        const uint8_t* solidRow = &solid[size_t(y) * size_t(w)];
        // The previous column's value stays in a register: the scan is one
        // dependency chain and must not wait on its own stores.
        unsigned left = far;
        for (int x = 0; x < w; ++x)
        {
            unsigned d = solidRow[x] ? 0u : far;
            if (above)
                d = std::min(d, above[x] + 1);
            d = std::min(d, left + 1);
            row[x] = d;
            left = d;
        }
    }
    for (int y = h - 1; y >= 0; --y)
    {
        unsigned* row = &distance[size_t(y) * size_t(w)];
        const unsigned* below = y < h - 1 ? row + w : nullptr;
        unsigned right = far;
        for (int x = w - 1; x >= 0; --x)
        {
            unsigned d = row[x];
            if (below)
                d = std::min(d, below[x] + 1);
            d = std::min(d, right + 1);
            row[x] = d;
            right = d;
        }
    }
    return distance;
}

// Pixels as bits, a row at a time, 64 to a word, bit x of a row in word
// x / 64; bits past the width stay clear. Each row has room for one bit
// more than the width (a row of mask corners), a clear word before and
// after it, and rows -1 and height are clear: neighbour reads need no edge
// tests. The mask's neighbourhood tests then take 64 pixels per operation.
class BitRows
{
public:
    BitRows(int width, int height)
        : m_Words(size_t(width) / 64 + 1), m_Stride(m_Words + 2), m_Width(width),
          m_Bits(m_Stride * (size_t(height) + 2))
    {
    }
    size_t Words() const { return m_Words; }
    // y from -1 to height; the row's words -1 and Words() are clear.
    uint64_t* Row(int y) { return m_Bits.data() + size_t(y + 1) * m_Stride + 1; }
    const uint64_t* Row(int y) const { return m_Bits.data() + size_t(y + 1) * m_Stride + 1; }

    // Row y from width bytes that are each 0 or 1.
    void PackRow(int y, const uint8_t* bytes)
    {
        uint64_t* row = Row(y);
        for (int x = 0; x < m_Width; x += 8)
        {
            uint64_t eight = 0;
            const int count = std::min(8, m_Width - x);
            std::memcpy(&eight, bytes + x, size_t(count));
            // Byte k's low bit to bit k of the top byte.
            row[size_t(x) / 64] |= ((eight * 0x0102040810204080ull) >> 56) << (x % 64);
        }
    }

private:
    size_t m_Words;
    size_t m_Stride;
    int m_Width;
    std::vector<uint64_t> m_Bits;
};

// The low count bits set (all of them from 64 on).
uint64_t LowBits(unsigned count) { return count >= 64 ? ~uint64_t(0) : (uint64_t(1) << count) - 1; }

// Bit x of the result is bit x - 1 of the row: the row moved one pixel right.
uint64_t ShiftedRight(const uint64_t* row, size_t word) { return row[word] << 1 | row[word - 1] >> 63; }
// Bit x of the result is bit x + 1: the row moved one pixel left.
uint64_t ShiftedLeft(const uint64_t* row, size_t word) { return row[word] >> 1 | row[word + 1] << 63; }

// Grows the solid pixels by one step of city-block distance: a pixel is
// solid when it or one of its four neighbours is. The same as the distance
// transform's "distance <= 1", without the distances.
BitRows DilateByOne(const BitRows& solid, int w, int h)
{
    BitRows grown(w, h);
    const size_t words = solid.Words();
    const uint64_t lastWordBits = LowBits(unsigned(w % 64)); // bits below the width
    for (int y = 0; y < h; ++y)
    {
        const uint64_t* row = solid.Row(y);
        const uint64_t* above = solid.Row(y - 1);
        const uint64_t* below = solid.Row(y + 1);
        uint64_t* out = grown.Row(y);
        for (size_t k = 0; k < words; ++k)
            out[k] = row[k] | ShiftedRight(row, k) | ShiftedLeft(row, k) | above[k] | below[k];
        out[words - 1] &= lastWordBits;
    }
    return grown;
}

// Writes bits in index order into a cleared mask, 64 at a time at any bit
// position; the mask's spare word takes the top half of the last store.
class MaskBitWriter
{
public:
    explicit MaskBitWriter(OutlineMask& mask) : m_Words(mask.bits.data()) {}
    // The low count bits of a row's words (nothing set above count).
    void PushRow(const uint64_t* words, size_t count)
    {
        for (size_t bit = 0; bit < count; bit += 64)
            Push(words[bit / 64], std::min<size_t>(64, count - bit));
    }

private:
    void Push(uint64_t bits, size_t count)
    {
        uint32_t* at = m_Words + m_Position / 32;
        const unsigned shift = unsigned(m_Position % 32);
        uint64_t low;
        std::memcpy(&low, at, sizeof low);
        low |= bits << shift;
        std::memcpy(at, &low, sizeof low);
        if (shift + count > 64)
            at[2] |= uint32_t(bits >> (64 - shift));
        m_Position += count;
    }

    uint32_t* m_Words;
    size_t m_Position = 0;
};

#if defined(__x86_64__)
// Bit i set when the alpha of RGBA pixel i of the 32 at rgba is above
// alphaThreshold (below 255): as unsigned words the pixels are then above
// the threshold's alpha with every other byte full.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i AlphaAbove8(const uint8_t* rgba, __m256i aboveBiased)
{
    const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rgba));
    return _mm256_cmpgt_epi32(_mm256_xor_si256(pixels, _mm256_set1_epi32(int(0x80000000u))), aboveBiased);
}

[[gnu::target("avx2"), gnu::always_inline]] inline uint32_t AlphaAboveBits32(const uint8_t* rgba, __m256i aboveBiased)
{
    // Packing works within 128-bit halves: groups of four pixels come out
    // as 0-3, 8-11, 16-19, 24-27, 4-7, 12-15, 20-23, 28-31.
    const __m256i packed =
        _mm256_packs_epi16(_mm256_packs_epi32(AlphaAbove8(rgba, aboveBiased), AlphaAbove8(rgba + 32, aboveBiased)),
                           _mm256_packs_epi32(AlphaAbove8(rgba + 64, aboveBiased), AlphaAbove8(rgba + 96, aboveBiased)));
    const __m256i ordered = _mm256_permutevar8x32_epi32(packed, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
    return uint32_t(_mm256_movemask_epi8(ordered));
}

// Row y's bits of SolidPixels without dilation, 32 pixels a step.
[[gnu::target("avx2")]] void AlphaRowBitsAVX2(const uint8_t* rgba, int w, unsigned alphaThreshold, uint64_t* row)
{
    const __m256i aboveBiased = _mm256_set1_epi32(int(((alphaThreshold << 24) | 0xFFFFFFu) ^ 0x80000000u));
    int x0 = 0;
    for (; x0 + 64 <= w; x0 += 64)
        row[size_t(x0) / 64] = uint64_t(AlphaAboveBits32(rgba + size_t(x0) * 4, aboveBiased)) |
                               uint64_t(AlphaAboveBits32(rgba + size_t(x0 + 32) * 4, aboveBiased)) << 32;
    if (x0 == w)
        return;
    uint64_t bits = 0;
    int i = 0;
    if (x0 + 32 <= w)
        bits = AlphaAboveBits32(rgba + size_t(x0) * 4, aboveBiased), i = 32;
    for (; x0 + i < w; ++i)
        bits |= uint64_t(rgba[size_t(x0 + i) * 4 + 3] > alphaThreshold) << i;
    row[size_t(x0) / 64] = bits;
}
#endif

// Bit i set when the alpha of RGBA pixel i of the 16 at rgba is above the
// threshold.
uint32_t AlphaAboveBits16(const uint8_t* rgba, uint8_t threshold)
{
#if defined(__SSE2__)
    const __m128i* in = reinterpret_cast<const __m128i*>(rgba);
    const __m128i a0 = _mm_srli_epi32(_mm_loadu_si128(in + 0), 24), a1 = _mm_srli_epi32(_mm_loadu_si128(in + 1), 24);
    const __m128i a2 = _mm_srli_epi32(_mm_loadu_si128(in + 2), 24), a3 = _mm_srli_epi32(_mm_loadu_si128(in + 3), 24);
    const __m128i alpha = _mm_packus_epi16(_mm_packs_epi32(a0, a1), _mm_packs_epi32(a2, a3));
    // Unsigned bytes compared as signed ones, both moved down by 128.
    const __m128i bias = _mm_set1_epi8(char(0x80));
    const __m128i above = _mm_cmpgt_epi8(_mm_xor_si128(alpha, bias), _mm_xor_si128(_mm_set1_epi8(char(threshold)), bias));
    return uint32_t(_mm_movemask_epi8(above));
#else
    uint32_t bits = 0;
    for (int i = 0; i < 16; ++i)
        bits |= uint32_t(rgba[i * 4 + 3] > threshold) << i;
    return bits;
#endif
}

// The solid pixels as bits: alpha above the threshold, grown by dilate.
BitRows SolidPixels(const uint8_t* pixels, int w, int h, unsigned alphaThreshold, unsigned dilate)
{
    if (dilate <= 1)
    {
        // Straight to bits, 64 pixels to a word.
        BitRows rows(w, h);
#if defined(__x86_64__)
        if (alphaThreshold < 255 && CpuHasAvx2())
        {
            for (int y = 0; y < h; ++y)
                AlphaRowBitsAVX2(pixels + size_t(y) * size_t(w) * 4, w, alphaThreshold, rows.Row(y));
            return dilate == 1 ? DilateByOne(rows, w, h) : rows;
        }
#endif
        for (int y = 0; y < h; ++y)
        {
            const uint8_t* rgba = pixels + size_t(y) * size_t(w) * 4;
            uint64_t* row = rows.Row(y);
            for (int x0 = 0; x0 < w; x0 += 64)
            {
                const int count = std::min(64, w - x0);
                uint64_t bits = 0;
                int i = 0;
                if (alphaThreshold < 255)
                    for (; i + 16 <= count; i += 16)
                        bits |= uint64_t(AlphaAboveBits16(rgba + size_t(x0 + i) * 4, uint8_t(alphaThreshold))) << i;
                for (; i < count; ++i)
                    bits |= uint64_t(rgba[size_t(x0 + i) * 4 + 3] > alphaThreshold) << i;
                row[size_t(x0) / 64] = bits;
            }
        }
        return dilate == 1 ? DilateByOne(rows, w, h) : rows;
    }
    std::vector<uint8_t> solid(size_t(w) * size_t(h));
    for (size_t i = 0; i < solid.size(); ++i)
        solid[i] = pixels[i * 4 + 3] > alphaThreshold;
    const std::vector<unsigned> distance = DistanceTransform(solid, w, h);
    for (size_t i = 0; i < solid.size(); ++i)
        solid[i] = distance[i] <= dilate;
    BitRows rows(w, h);
    for (int y = 0; y < h; ++y)
        rows.PackRow(y, &solid[size_t(y) * size_t(w)]);
    return rows;
}
} // namespace

void BuildOutlineMask(OutlineMask& mask, const uint8_t* pixels, int width, int height, unsigned alphaThreshold,
                      unsigned dilate)
{
    const int w = std::max(width, 0), h = std::max(height, 0);
    const BitRows solid = SolidPixels(pixels, w, h, alphaThreshold, dilate);

    // Corner (x, y) is set when any of the pixels (x - 1 .. x, y - 1 .. y)
    // is: the rows below and above joined, then with their right shift.
    // Rows -1 and h of the solid pixels are clear, and bits past the width
    // too, so the corner row's bit w comes from pixel w - 1 alone.
    mask.Resize(w + 1, h + 1);
    MaskBitWriter writer(mask);
    const size_t words = solid.Words();
    std::vector<uint64_t> joined(words + 1), corners(words);
    for (int y = 0; y <= h; ++y)
    {
        const uint64_t* above = solid.Row(y - 1);
        const uint64_t* row = solid.Row(y);
        // joined[0] stays clear: the word before the row.
        for (size_t k = 0; k < words; ++k)
            joined[k + 1] = above[k] | row[k];
        for (size_t k = 0; k < words; ++k)
            corners[k] = joined[k + 1] | ShiftedRight(joined.data() + 1, k);
        writer.PushRow(corners.data(), size_t(w) + 1);
    }
}

// ---------------------------------------------------------------- tracing

int OutlineDirectionCode(float ax, float ay, float bx, float by)
{
    static constexpr int kTable[9] = {0, 1, 2, 7, -1, 3, 6, 5, 4};
    const float dx = ax - bx, dy = ay - by;
    const int row = dx > 0 ? 7 : (dx < 0 ? 1 : 4);
    const int column = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    const int index = row - column;
    return index >= 0 && index < 9 ? kTable[index] : -1; // NaN deltas classify as zero: index 4
}

namespace
{
constexpr int kStepX[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int kStepY[8] = {0, -1, -1, -1, 0, 1, 1, 1};

using GridPoint = SpriteOutlineGenerator::TracePoint;

// OutlineDirectionCode of two grid points, in whole numbers: their
// differences have the signs the float ones have.
int DirectionCode(GridPoint a, GridPoint b)
{
    static constexpr int kTable[9] = {0, 1, 2, 7, -1, 3, 6, 5, 4};
    const int dx = a.x - b.x, dy = a.y - b.y;
    const int row = dx > 0 ? 7 : (dx < 0 ? 1 : 4);
    const int column = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    return kTable[row - column];
}

// The eight neighbours of p as bits, bit k set when the point one step k
// away is: three bits of each row at once away from the grid's border.
unsigned NeighbourBits(const OutlineMask& work, GridPoint p)
{
    if (p.x >= 1 && p.y >= 1 && p.x + 1 < work.width && p.y + 1 < work.height)
    {
        const unsigned first = BitIndex(p.x - 1, p.y - 1, work.width), rowBits = unsigned(work.width);
        const unsigned above = work.GetThreeAt(first);
        const unsigned row = work.GetThreeAt(first + rowBits);
        const unsigned below = work.GetThreeAt(first + 2 * rowBits);
        // Steps 1-3 above from the left, 0 and 4 beside, 7-5 below from the left.
        return (row & 1u) | above << 1 | (row & 4u) << 2 | (below & 4u) << 3 | (below & 2u) << 5 | (below & 1u) << 7;
    }
    unsigned bits = 0;
    for (int k = 0; k < 8; ++k)
        bits |= unsigned(work.Get(p.x + kStepX[k], p.y + kStepY[k])) << k;
    return bits;
}

// The step to the first set neighbour of current, searching the steps from
// direction code d (of the step that came to current) on, in step order; -1
// when no neighbour is set.
int NextBoundaryStep(const OutlineMask& work, GridPoint current, int d)
{
    const unsigned neighbours = NeighbourBits(work, current);
    if (neighbours == 0)
        return -1;
    const unsigned fromD = (neighbours >> d | neighbours << (8 - d)) & 0xFFu;
    return (d + __builtin_ctz(fromD)) & 7;
}

// DirectionCode(p, p + step k) is (k + 5) % 8: each step's code follows
// from the step itself.
constexpr int CodeAfterStep(int step) { return (step + 5) & 7; }

OutlineVertex VertexAt(float x, float y)
{
    OutlineVertex v;
    v.x = x;
    v.y = y;
    return v;
}

float Cross(float ux, float uy, float vx, float vy) { return ux * vy - uy * vx; }
} // namespace

bool SpriteOutlineGenerator::TraceNextContour(std::vector<Vector2f>& vertices, int32_t& sign, float& area)
{
    // The boundary is walked as grid points, handed on as plain points once it
    // is closed.
    std::vector<TracePoint>& points = m_TracePoints;
    // Every trace clears at least its start point; the budget bounds masks
    // whose toggles keep turning points back on.
    while (m_TraceBudget-- > 0)
    {
        // Erasing a traced region toggles only rows from its first point on,
        // and on that row only from the point rightwards: no bit before it
        // is set again, so the next search starts at its word.
        const int first = m_WorkMask.FindFirstSet(m_TraceScanWord);
        if (first < 0)
            return false;
        m_TraceScanWord = first / 32;
        const GridPoint start{first % m_WorkMask.width, first / m_WorkMask.width};
        sign = m_SolidMask.Get(start.x, start.y) ? kOutlineOuter : kOutlineHole;
        area = 0;
        points.clear();
        // The search starts as if the trace came from the point left of start.
        int code = DirectionCode({start.x - 1, start.y}, start);
        GridPoint current = start;
        // A boundary visits each grid point from at most eight directions.
        const size_t maxVertices = size_t(m_WorkMask.bitCount) * 8 + 8;
        while (points.size() < maxVertices)
        {
            points.push_back(current);
            const int step = NextBoundaryStep(m_WorkMask, current, code);
            if (step < 0)
                break;
            const GridPoint next{current.x + kStepX[step], current.y + kStepY[step]};
            area += float(current.x * next.y - next.x * current.y) * 0.5f;
            if (next == start)
                break;
            code = CodeAfterStep(step);
            current = next;
        }
        EraseTracedRegion(points);
        if (std::fabs(area) < 4.0f)
            continue;
        if ((sign == kOutlineOuter && area < 0) || (sign == kOutlineHole && area > 0))
            std::reverse(points.begin(), points.end());
        area = std::fabs(area);
        vertices.resize(points.size());
        for (size_t i = 0; i < points.size(); ++i)
            vertices[i] = {float(points[i].x), float(points[i].y)};
        return true;
    }
    return false;
}

void SpriteOutlineGenerator::EraseTracedRegion(const std::vector<TracePoint>& points)
{
    if (points.empty())
        return;
    const int xRef = points.front().x;
    int prevY = points.back().y;
    size_t i = 0;
    while (i < points.size())
    {
        const int y = points[i].y;
        size_t runEnd = i;
        size_t j = i + 1;
        for (; j < points.size() && points[j].y == y; ++j)
        {
            const int dir = DirectionCode(points[runEnd], points[j]);
            if ((dir == 1 && prevY < y) || (dir == 5 && prevY > y))
                runEnd = j;
        }
        const int endX = points[runEnd].x;
        const int from = std::min(xRef, endX), to = std::max(xRef, endX);
        // Toggling twice (the outline touched this row and turned back) leaves it as it was.
        const bool turnedBack = j < points.size() && prevY != y && points[j].y == prevY;
        if (!turnedBack)
            m_WorkMask.ToggleRow(from, to, y);
        prevY = y;
        i = j;
    }
    for (const TracePoint& p : points)
        m_WorkMask.Clear(p.x, p.y);
}

// ---------------------------------------------------------------- contours

namespace
{
// Neighbours around a closed contour, for i < n: without a division, which
// the inner loops would otherwise pay per vertex.
size_t Prev(size_t i, size_t n) { return i == 0 ? n - 1 : i - 1; }
size_t Next(size_t i, size_t n) { return i + 1 == n ? 0 : i + 1; }

// c's normal from its neighbours p and q (any of them may be c itself).
void ComputeVertexNormal(const OutlineVertex& p, OutlineVertex& c, const OutlineVertex& q)
{
    float nax = 0, nay = 0, nbx = 0, nby = 0;
    const float la = std::sqrt((p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y));
    if (la > 1e-5f)
    {
        nax = -(p.y - c.y) / la;
        nay = (p.x - c.x) / la;
    }
    const float lb = std::sqrt((c.x - q.x) * (c.x - q.x) + (c.y - q.y) * (c.y - q.y));
    if (lb > 1e-5f)
    {
        nbx = -(c.y - q.y) / lb;
        nby = (c.x - q.x) / lb;
    }
    const float sx = nax + nbx, sy = nay + nby;
    const float l = std::sqrt(sx * sx + sy * sy);
    c.nx = l > 1e-5f ? sx / l : 0.0f;
    c.ny = l > 1e-5f ? sy / l : 0.0f;
}

// An index unrolled at most once past the end of a contour of n, back in it:
// without the division a modulo would cost.
size_t Wrap(size_t i, size_t n) { return i >= n ? i - n : i; }

// A contour's points twice over, as coordinate lists: point k of an index
// unrolled past the end is entry k. Three spare entries let the search
// read four at a time.
struct UnrolledPoints
{
    std::vector<float> x, y;

    explicit UnrolledPoints(const std::vector<Vector2f>& v)
    {
        const size_t n = v.size();
        x.resize(2 * n + 3);
        y.resize(2 * n + 3);
        for (size_t k = 0; k < n; ++k)
        {
            x[k] = x[k + n] = v[k].x;
            y[k] = y[k + n] = v[k].y;
        }
    }
};

// The first k in [a, b] at the greatest distance factor h from the chord
// f l, and that h (-1 and a when none is above -1).
std::pair<float, size_t> FarthestFromChord(const UnrolledPoints& points, size_t a, size_t b, Vector2f f, Vector2f l)
{
    float best = -1;
    size_t bestIndex = a;
#if defined(__SSE2__)
    // Each lane keeps its own first greatest value; the first of the lanes'
    // greatest is then the first overall. The lanes compute h as below.
    const __m128 fx = _mm_set1_ps(f.x), fy = _mm_set1_ps(f.y);
    const __m128 acrossY = _mm_set1_ps(f.y - l.y), acrossX = _mm_set1_ps(l.x - f.x);
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    __m128 laneBest = _mm_set1_ps(-1.0f);
    __m128i laneIndex = _mm_set1_epi32(int32_t(a));
    __m128i index = _mm_setr_epi32(int32_t(a), int32_t(a + 1), int32_t(a + 2), int32_t(a + 3));
    const __m128i last = _mm_set1_epi32(int32_t(b));
    for (size_t k = a; k <= b; k += 4)
    {
        const __m128 px = _mm_loadu_ps(&points.x[k]), py = _mm_loadu_ps(&points.y[k]);
        __m128 h = _mm_and_ps(
            _mm_add_ps(_mm_mul_ps(acrossY, _mm_sub_ps(px, fx)), _mm_mul_ps(acrossX, _mm_sub_ps(py, fy))), magnitude);
        // Entries past b take part as -1, which is never greater.
        const __m128 past = _mm_castsi128_ps(_mm_cmpgt_epi32(index, last));
        h = _mm_or_ps(_mm_and_ps(past, _mm_set1_ps(-1.0f)), _mm_andnot_ps(past, h));
        const __m128 greater = _mm_cmpgt_ps(h, laneBest);
        laneBest = _mm_or_ps(_mm_and_ps(greater, h), _mm_andnot_ps(greater, laneBest));
        const __m128i take = _mm_castps_si128(greater);
        laneIndex = _mm_or_si128(_mm_and_si128(take, index), _mm_andnot_si128(take, laneIndex));
        index = _mm_add_epi32(index, _mm_set1_epi32(4));
    }
    alignas(16) float values[4];
    alignas(16) int32_t indices[4];
    _mm_store_ps(values, laneBest);
    _mm_store_si128(reinterpret_cast<__m128i*>(indices), laneIndex);
    for (int lane = 0; lane < 4; ++lane)
        if (values[lane] > best || (values[lane] == best && size_t(indices[lane]) < bestIndex))
            best = values[lane], bestIndex = size_t(indices[lane]);
#else
    for (size_t k = a; k <= b; ++k)
    {
        const float h = std::fabs((f.y - l.y) * (points.x[k] - f.x) + (l.x - f.x) * (points.y[k] - f.y));
        if (h > best)
            best = h, bestIndex = k;
    }
#endif
    return {best, bestIndex};
}

// Keeps the vertices that stay more than about half a pixel off the chord
// between first and last (indices below 2n, unrolled past the end).
// pending is the caller's buffer, left empty.
void SplitRun(const UnrolledPoints& points, size_t n, size_t first, size_t last, std::vector<size_t>& kept,
              std::vector<std::pair<size_t, size_t>>& pending)
{
    pending.assign(1, {first, last});
    while (!pending.empty())
    {
        const auto [a, b] = pending.back();
        pending.pop_back();
        if (b <= a + 1)
        {
            kept.push_back(Wrap(b, n));
            continue;
        }
        const Vector2f f{points.x[a], points.y[a]};
        const Vector2f l{points.x[b], points.y[b]};
        const auto [best, bestIndex] = FarthestFromChord(points, a, b, f, l);
        if (best > std::max(std::fabs(f.y - l.y), std::fabs(l.x - f.x)) * 0.5f)
        {
            pending.push_back({bestIndex, b});
            pending.push_back({a, bestIndex});
        }
        else
            kept.push_back(Wrap(b, n));
    }
}

// Whether three or more bits are set: two of them cleared leave some.
bool HasThreeBitsOrMore(uint8_t bits)
{
    bits &= uint8_t(bits - 1);
    bits &= uint8_t(bits - 1);
    return bits != 0;
}

// The traced vertices straightened into `out`; the trace keeps its buffer.
void StraightenContour(const std::vector<Vector2f>& v, std::vector<OutlineVertex>& out, float offset)
{
    const size_t n = v.size();
    out.clear();
    if (n < 3)
    {
        for (const Vector2f& point : v)
            out.push_back(VertexAt(point.x, point.y));
        return;
    }
    std::vector<size_t> breaks{0};
    int firstCode = -1;
    uint8_t seen = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const Vector2f a = v[i], b = v[Next(i, n)];
        const int code = OutlineDirectionCode(a.x, a.y, b.x, b.y);
        if (code < 0)
            continue;
        const bool near = firstCode < 0 || code == firstCode || code == (firstCode + 1) % 8 ||
                          code == (firstCode + 7) % 8;
        if (firstCode >= 0)
            seen |= uint8_t(1u << code);
        if (firstCode >= 0 && (!near || HasThreeBitsOrMore(seen)))
        {
            if (i != breaks.back())
                breaks.push_back(i);
            firstCode = -1;
        }
        if (firstCode < 0)
        {
            firstCode = code;
            seen = uint8_t(1u << code);
        }
    }
    std::vector<size_t> kept;
    std::vector<std::pair<size_t, size_t>> pending;
    const UnrolledPoints points(v);
    for (size_t k = 0; k < breaks.size(); ++k)
    {
        const size_t last = k + 1 < breaks.size() ? breaks[k + 1] : breaks[0] + n;
        SplitRun(points, n, breaks[k], last, kept, pending);
    }
    out.reserve(kept.size());
    for (size_t index : kept)
        out.push_back(VertexAt(v[index].x, v[index].y));
    for (size_t i = 0; i < out.size(); ++i)
        ComputeVertexNormal(out[Prev(i, out.size())], out[i], out[Next(i, out.size())]);
    for (OutlineVertex& vertex : out)
    {
        vertex.x += offset * vertex.nx;
        vertex.y += offset * vertex.ny;
    }
}
} // namespace

OutlineContour::OutlineContour(const std::vector<Vector2f>& traced, int w, int h, int32_t contourSign,
                               float contourArea, float offset)
    : width(w), height(h), sign(contourSign), area(contourArea)
{
    StraightenContour(traced, vertices, offset);
    xmin = ymin = FLT_MAX;
    xmax = ymax = FLT_MIN;
    for (const OutlineVertex& v : vertices)
    {
        xmin = std::min(xmin, v.x);
        ymin = std::min(ymin, v.y);
        xmax = std::max(xmax, v.x);
        ymax = std::max(ymax, v.y);
    }
    xmin = std::clamp(xmin, 0.0f, float(width));
    xmax = std::clamp(xmax, 0.0f, float(width));
    ymin = std::clamp(ymin, 0.0f, float(height));
    ymax = std::clamp(ymax, 0.0f, float(height));
    saved = vertices;
}

// ---------------------------------------------------------------- simplification

namespace
{
void ComputeConvexity(const OutlineVertex& p, OutlineVertex& c, const OutlineVertex& q)
{
    const float cross = (q.x - p.x) * (c.y - p.y) - (q.y - p.y) * (c.x - p.x);
    if (cross > 0)
        c.convexity = 1;
    else if (cross == 0)
        c.convexity = (p.y - q.y < 0 || (p.y == q.y && q.x - p.x < 0)) ? 1 : -1;
    else
        c.convexity = -1;
}

void ComputeShortcutCost(const OutlineVertex& p, OutlineVertex& c, const OutlineVertex& q)
{
    const float cross = (q.x - p.x) * (c.y - p.y) - (q.y - p.y) * (c.x - p.x);
    c.cost = cross >= 0 ? cross : -1.0f;
    c.neighbourOffset = 0;
}

// Within ten float steps of 0 or of 1 (a step there: the smallest
// denormal, and the distance from 1 to the next float up).
constexpr float kTenStepsFromZero = 10.0f * std::numeric_limits<float>::denorm_min();
constexpr float kTenStepsFromOne = 10.0f * std::numeric_limits<float>::epsilon();
bool NearlyZero(float a) { return std::fabs(a) <= kTenStepsFromZero; }
bool NearlyOne(float a) { return std::fabs(a - 1.0f) <= kTenStepsFromOne; }

// The cost of removing concave vertex c by moving its neighbours p and q
// along their normals until they meet the lines through pp p and q qq; n is
// the contour's vertex count.
void ComputeOffsetCost(const OutlineVertex& pp, const OutlineVertex& p, OutlineVertex& c, const OutlineVertex& q,
                       const OutlineVertex& qq, size_t n)
{
    c.cost = -1;
    c.neighbourOffset = 0;
    if (n < 5)
        return;
    const float dot = p.nx * q.nx + p.ny * q.ny;
    if (dot < 0 || NearlyZero(dot) || NearlyOne(dot))
        return;
    const float A = p.ny * q.nx - q.ny * p.nx;
    const float B = (q.nx - p.nx) * (c.y - p.y) - (q.ny - p.ny) * (c.x - p.x) + p.ny * (p.x - q.x) - p.nx * (p.y - q.y);
    const float C = (p.x - q.x) * (c.y - p.y) - (p.y - q.y) * (c.x - p.x);
    float l;
    if (std::fabs(A) < 1e-5f)
    {
        if (std::fabs(B) <= 1e-5f)
            return;
        l = C / B;
    }
    else
    {
        const float discriminant = B * B - 4 * A * C;
        if (discriminant < 0)
            return;
        const float root = std::sqrt(discriminant);
        const float r1 = (B + root) * 0.5f / A, r2 = (B - root) * 0.5f / A;
        l = (r1 > 0 && r2 > 0) ? std::min(r1, r2) : std::max(r1, r2);
    }
    if (!(l >= 0))
        return;
    const float px = p.x + l * p.nx, py = p.y + l * p.ny;
    const float qx = q.x + l * q.nx, qy = q.y + l * q.ny;
    c.cost = Cross(px - pp.x, py - pp.y, p.x - pp.x, p.y - pp.y) + Cross(c.x - px, c.y - py, p.x - px, p.y - py) +
             Cross(qx - c.x, qy - c.y, q.x - c.x, q.y - c.y) + Cross(qq.x - qx, qq.y - qy, q.x - qx, q.y - qy);
    c.neighbourOffset = l;
}

// Farthest-point refinement.
struct SplitCandidate
{
    int32_t from, to, farthest, count;
};
static_assert(sizeof(SplitCandidate) == 16);

float DistanceSquared(const OutlineVertex& a, const OutlineVertex& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

int FarthestVertexFrom(const std::vector<OutlineVertex>& v, int from)
{
    int best = 0;
    float bestDistance = -1;
    for (size_t i = 0; i < v.size(); ++i)
    {
        const float d = DistanceSquared(v[i], v[size_t(from)]);
        if (d >= bestDistance)
            bestDistance = d, best = int(i);
    }
    return best;
}

float DistanceToSegment(const OutlineVertex& p, const OutlineVertex& a, const OutlineVertex& b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    float t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0.0f;
    if (t <= 0)
        return std::sqrt(DistanceSquared(p, a));
    if (t >= 1)
        return std::sqrt(DistanceSquared(p, b));
    const float x = a.x + t * dx - p.x, y = a.y + t * dy - p.y;
    return std::sqrt(x * x + y * y);
}

SplitCandidate MakeSplitCandidate(const std::vector<OutlineVertex>& v, int from, int to)
{
    SplitCandidate candidate{from, to, -1, 0};
    if (from == to)
        return candidate;
    float best = -1;
    const int n = int(v.size());
    for (int i = from; i != to; i = (i + 1) % n)
    {
        ++candidate.count;
        const float d = DistanceToSegment(v[size_t(i)], v[size_t(from)], v[size_t(to)]);
        if (d >= best)
            best = d, candidate.farthest = i;
    }
    return candidate;
}

// A max-heap on the chain vertex count, two children per node.
class SplitHeap
{
public:
    bool Empty() const { return m_Items.empty(); }
    void Push(const SplitCandidate& candidate)
    {
        if (candidate.farthest < 0)
            return;
        m_Items.push_back(candidate);
        size_t i = m_Items.size() - 1;
        while (i > 0 && m_Items[(i - 1) / 2].count < m_Items[i].count)
        {
            std::swap(m_Items[(i - 1) / 2], m_Items[i]);
            i = (i - 1) / 2;
        }
    }
    SplitCandidate Pop()
    {
        const SplitCandidate top = m_Items.front();
        m_Items.front() = m_Items.back();
        m_Items.pop_back();
        size_t i = 0;
        for (;;)
        {
            const size_t left = 2 * i + 1, right = left + 1;
            if (left >= m_Items.size())
                break;
            size_t child = left;
            if (right < m_Items.size() && !(m_Items[right].count < m_Items[left].count))
                child = right;
            if (!(m_Items[i].count < m_Items[child].count))
                break;
            std::swap(m_Items[i], m_Items[child]);
            i = child;
        }
        return top;
    }

private:
    std::vector<SplitCandidate> m_Items;
};

void RefineFarthestPoints(std::vector<OutlineVertex>& v, int target)
{
    std::vector<bool> marked(v.size(), false);
    const int a = FarthestVertexFrom(v, 0);
    const int b = FarthestVertexFrom(v, a);
    marked[size_t(a)] = marked[size_t(b)] = true;
    SplitHeap heap;
    heap.Push(MakeSplitCandidate(v, a, b));
    heap.Push(MakeSplitCandidate(v, b, a));
    for (int step = 0; step < std::max(target, 4) - 2 && !heap.Empty(); ++step)
    {
        const SplitCandidate top = heap.Pop();
        marked[size_t(top.farthest)] = true;
        heap.Push(MakeSplitCandidate(v, top.from, top.farthest));
        heap.Push(MakeSplitCandidate(v, top.farthest, top.to));
    }
    std::vector<OutlineVertex> kept;
    for (size_t i = 0; i < v.size(); ++i)
        if (marked[i])
            kept.push_back(v[i]);
    v = std::move(kept);
}

enum ClipSide
{
    kClipLeft = 1,
    kClipRight = 2,
    kClipTop = 4,
    kClipBottom = 8,
};

bool InsideBound(const OutlineVertex& v, int side, float bound)
{
    switch (side)
    {
    case kClipLeft: return v.x >= bound;
    case kClipRight: return v.x <= bound;
    case kClipBottom: return v.y >= bound;
    default: return v.y <= bound;
    }
}

OutlineVertex IntersectWithBound(const OutlineVertex& a, const OutlineVertex& b, int side, float bound)
{
    const float m = (b.y - a.y) / (b.x - a.x);
    const double k = double(a.y) - double(a.x) * double(m);
    if (side == kClipLeft || side == kClipRight)
        return VertexAt(bound, float(k + double(m) * double(bound)));
    if (std::isinf(m) || std::isnan(m))
        return VertexAt(a.x, bound);
    return VertexAt(float((double(bound) - k) / double(m)), bound);
}

void ClipContourToBound(std::vector<OutlineVertex>& v, int side, float bound)
{
    std::vector<OutlineVertex> out;
    out.reserve(v.size() + 4);
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i)
    {
        const OutlineVertex& current = v[i];
        const OutlineVertex& next = v[Next(i, n)];
        const bool currentInside = InsideBound(current, side, bound);
        const bool nextInside = InsideBound(next, side, bound);
        if (currentInside && nextInside)
            out.push_back(next);
        else if (currentInside)
            out.push_back(IntersectWithBound(current, next, side, bound));
        else if (nextInside)
        {
            out.push_back(IntersectWithBound(next, current, side, bound));
            out.push_back(next);
        }
    }
    v = std::move(out);
}

void ClipContourToBounds(OutlineContour& contour)
{
    // With every vertex inside, each of the four passes only starts the
    // contour one vertex later.
    const bool inside = std::all_of(contour.vertices.begin(), contour.vertices.end(), [&](const OutlineVertex& v) {
        return InsideBound(v, kClipLeft, contour.xmin) && InsideBound(v, kClipRight, contour.xmax) &&
               InsideBound(v, kClipBottom, contour.ymin) && InsideBound(v, kClipTop, contour.ymax);
    });
    if (inside)
    {
        std::vector<OutlineVertex>& v = contour.vertices;
        if (!v.empty())
            std::rotate(v.begin(), v.begin() + std::ptrdiff_t(4 % v.size()), v.end());
        return;
    }
    ClipContourToBound(contour.vertices, kClipLeft, contour.xmin);
    ClipContourToBound(contour.vertices, kClipRight, contour.xmax);
    ClipContourToBound(contour.vertices, kClipBottom, contour.ymin);
    ClipContourToBound(contour.vertices, kClipTop, contour.ymax);
}

bool PointNearSegment(const OutlineVertex& p, const OutlineVertex& a, const OutlineVertex& b)
{
    return DistanceToSegment(p, a, b) <= 1e-4f;
}
} // namespace

namespace
{
// The box a crossing test looks in: the segment's, a pixel wider each way.
struct SegmentBox
{
    Vector2f low, high;
    SegmentBox() = default;
    SegmentBox(Vector2f a, Vector2f b)
        : low{std::min(a.x, b.x) - 1, std::min(a.y, b.y) - 1}, high{std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1}
    {
    }
};

// Edges wholly a pixel or more off the segment's box cannot cross it
// (rounding moves a crossing by far less): both their ends lie beyond the
// same side. NaNs lie beyond no side.
bool EdgeNearBox(Vector2f p, Vector2f q, const SegmentBox& box)
{
    return !((p.x < box.low.x && q.x < box.low.x) || (p.y < box.low.y && q.y < box.low.y) ||
             (p.x > box.high.x && q.x > box.high.x) || (p.y > box.high.y && q.y > box.high.y));
}

// The exact crossing test of edge p q with segment a b, for an edge near it.
bool EdgeCrossesSegment(Vector2f p, Vector2f q, Vector2f a, Vector2f b)
{
    if (p == a || q == b || p == b || q == a)
        return false;
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float ex = q.x - p.x, ey = q.y - p.y;
    const float den = dx * ey - dy * ex;
    if (std::fabs(den) < 1e-5f)
        return false;
    const double ua = double((a.y - p.y) * ex - (a.x - p.x) * ey) / double(den);
    const double ub = double(dx * (a.y - p.y) - dy * (a.x - p.x)) / double(den);
    return ua >= 0 && ua <= 1 && ub >= 0 && ub <= 1;
}

Vector2f PositionOf(const OutlineVertex& v) { return {v.x, v.y}; }

// Simplification by growing the outline (mode 1): the cheapest vertex is
// removed, a concave one by moving its neighbours outward, until the target
// count is reached or no removal keeps the contour from crossing itself.
// Vertices keep their numbers while it runs: a removed one is unlinked from
// the ring, and the edge index (an OutlineEdgeList or, for large contours,
// an OutlineEdgeGrid) and the cost tree follow each change.
template <typename EdgeIndex>
class GrowthSimplification
{
public:
    explicit GrowthSimplification(OutlineContour& contour)
        : m_Contour(contour), m_V(contour.vertices), m_Count(contour.vertices.size()), m_Prev(t_Scratch.prev),
          m_Next(t_Scratch.next), m_Removed(t_Scratch.removed), m_Edges(t_Scratch.edges), m_Costs(t_Scratch.costs)
    {
        m_Removed.clear();
        const int32_t n = int32_t(m_Count);
        m_Prev.resize(m_Count);
        m_Next.resize(m_Count);
        for (int32_t i = 0; i < n; ++i)
        {
            m_Prev[size_t(i)] = i == 0 ? n - 1 : i - 1;
            m_Next[size_t(i)] = i + 1 == n ? 0 : i + 1;
        }
        if constexpr (std::is_same_v<EdgeIndex, OutlineEdgeGrid>)
        {
            Vector2f low{FLT_MAX, FLT_MAX}, high{-FLT_MAX, -FLT_MAX};
            for (const OutlineVertex& v : m_V)
            {
                low = {std::min(low.x, v.x), std::min(low.y, v.y)};
                high = {std::max(high.x, v.x), std::max(high.y, v.y)};
            }
            m_Edges.Reset(low, high, n);
        }
        else
            m_Edges.Reset(n);
        for (int32_t i = 0; i < n; ++i)
            PlaceEdge(i);
        m_Costs.Reset(n);
    }

    void Run(size_t target)
    {
        std::vector<int32_t>& changed = m_Contour.changed;
        for (size_t i = 0; i < m_Count; ++i)
            changed.push_back(int32_t(i));
        for (bool first = true;; first = false)
        {
            const size_t count = m_Count;
            for (int32_t index : changed)
            {
                OutlineVertex& c = m_V[size_t(index)];
                const OutlineVertex& p = m_V[size_t(m_Prev[size_t(index)])];
                const OutlineVertex& q = m_V[size_t(m_Next[size_t(index)])];
                ComputeVertexNormal(p, c, q);
                ComputeConvexity(p, c, q);
            }
            for (int32_t index : changed)
            {
                ComputeCost(index);
                const OutlineVertex& c = m_V[size_t(index)];
                if (first)
                    m_Costs.SetQuietly(index, c.cost + c.error, c.cost >= 0);
                else
                    m_Costs.Set(index, c.cost + c.error, c.cost >= 0);
            }
            if (first)
                m_Costs.Rebuild();
            changed.clear();
            if (!RemoveCheapestVertex() || count <= target)
                break;
        }
        changed.clear();
        Compact();
    }

private:
    size_t Prev(int32_t i) const { return size_t(m_Prev[size_t(i)]); }
    size_t Next(int32_t i) const { return size_t(m_Next[size_t(i)]); }

    void ComputeCost(int32_t i)
    {
        OutlineVertex& c = m_V[size_t(i)];
        const size_t ip = Prev(i), iq = Next(i);
        if (c.convexity < 1)
            ComputeOffsetCost(m_V[Prev(int32_t(ip))], m_V[ip], c, m_V[iq], m_V[Next(int32_t(iq))], m_Count);
        else
            ComputeShortcutCost(m_V[ip], c, m_V[iq]);
    }

    void PlaceEdge(int32_t i) { m_Edges.Place(i, PositionOf(m_V[size_t(i)]), PositionOf(m_V[Next(i)])); }

    // Whether a segment of the path through points[0 .. count - 1] crosses
    // an edge other than those in skip: one pass over the edges near the
    // whole path.
    template <int count>
    bool PathCrossesContour(const Vector2f (&points)[count], const int32_t (&skip)[4])
    {
        // The boxes' union; a NaN bound (a segment that crosses nothing) is
        // left out of it.
        SegmentBox boxes[count - 1];
        Vector2f low{FLT_MAX, FLT_MAX}, high{-FLT_MAX, -FLT_MAX};
        for (int k = 0; k + 1 < count; ++k)
        {
            boxes[k] = SegmentBox(points[k], points[k + 1]);
            low = {std::min(low.x, boxes[k].low.x), std::min(low.y, boxes[k].low.y)};
            high = {std::max(high.x, boxes[k].high.x), std::max(high.y, boxes[k].high.y)};
        }
        return m_Edges.AnyNear(low, high, [&](int32_t edge) {
            if (edge == skip[0] || edge == skip[1] || edge == skip[2] || edge == skip[3])
                return false;
            const Vector2f p = PositionOf(m_V[size_t(edge)]), q = PositionOf(m_V[Next(edge)]);
            for (int k = 0; k + 1 < count; ++k)
                if (EdgeNearBox(p, q, boxes[k]) && EdgeCrossesSegment(p, q, points[k], points[k + 1]))
                    return true;
            return false;
        });
    }

    // Removes the cheapest vertex whose removal crosses no edge; those that
    // would are marked unremovable until their neighbourhood changes.
    bool RemoveCheapestVertex()
    {
        const size_t n = m_Count;
        if (n < 5)
            return false;
        for (size_t attempt = 0; attempt < n; ++attempt)
        {
            const int found = m_Costs.Cheapest();
            if (found < 0)
                return false;
            const int32_t i = int32_t(found);
            const int32_t ip = int32_t(Prev(i)), iq = int32_t(Next(i));
            const int32_t ipp = int32_t(Prev(ip)), iqq = int32_t(Next(iq));
            OutlineVertex& c = m_V[size_t(i)];
            OutlineVertex& p = m_V[size_t(ip)];
            OutlineVertex& q = m_V[size_t(iq)];
            if (c.convexity < 1)
            {
                const float l = c.neighbourOffset;
                const Vector2f moved1{p.x + l * p.nx, p.y + l * p.ny};
                const Vector2f moved2{q.x + l * q.nx, q.y + l * q.ny};
                const Vector2f path[4] = {PositionOf(m_V[size_t(ipp)]), moved1, moved2, PositionOf(m_V[size_t(iqq)])};
                if (PathCrossesContour(path, {-1, -1, -1, -1}))
                {
                    MarkUnremovable(i);
                    continue;
                }
                p.x = moved1.x, p.y = moved1.y;
                q.x = moved2.x, q.y = moved2.y;
                MarkChanged(ipp), MarkChanged(ip), MarkChanged(iq), MarkChanged(iqq);
                Unlink(i);
                PlaceEdge(ipp);
                PlaceEdge(iq);
            }
            else
            {
                // The four edges that end at p or q share an end with the
                // shortcut, which the crossing test never counts.
                const Vector2f path[2] = {PositionOf(p), PositionOf(q)};
                if (PathCrossesContour(path, {ipp, ip, i, iq}))
                {
                    MarkUnremovable(i);
                    continue;
                }
                MarkChanged(ip), MarkChanged(iq);
                Unlink(i);
            }
            p.error += c.cost;
            q.error += c.cost;
            return true;
        }
        return false;
    }

    void MarkChanged(int32_t i) { m_Contour.changed.push_back(i); }

    void MarkUnremovable(int32_t i)
    {
        m_V[size_t(i)].cost = -1;
        m_Costs.Set(i, 0, false);
    }

    // Takes vertex i out of the ring; the edge before it now ends at the
    // vertex after it.
    void Unlink(int32_t i)
    {
        const int32_t ip = m_Prev[size_t(i)], iq = m_Next[size_t(i)];
        m_Next[size_t(ip)] = iq;
        m_Prev[size_t(iq)] = ip;
        m_Edges.Remove(i);
        m_Costs.Set(i, 0, false);
        m_Removed.push_back(i);
        PlaceEdge(ip);
        --m_Count;
    }

    // The kept vertices in their order, packed to the front.
    void Compact()
    {
        if (m_Removed.empty())
            return;
        std::vector<bool> removed(m_V.size(), false);
        for (int32_t i : m_Removed)
            removed[size_t(i)] = true;
        size_t out = 0;
        for (size_t i = 0; i < m_V.size(); ++i)
            if (!removed[i])
                m_V[out++] = m_V[i];
        m_V.resize(out);
    }

    // The working structures, kept by each thread for its next contour.
    struct Scratch
    {
        std::vector<int32_t> prev, next, removed;
        EdgeIndex edges;
        OutlineCostTree costs;
    };
    static thread_local Scratch t_Scratch;

    OutlineContour& m_Contour;
    std::vector<OutlineVertex>& m_V;
    size_t m_Count; // vertices still in the ring
    std::vector<int32_t>& m_Prev;
    std::vector<int32_t>& m_Next;
    std::vector<int32_t>& m_Removed;
    EdgeIndex& m_Edges;
    OutlineCostTree& m_Costs;
};

template <typename EdgeIndex>
thread_local typename GrowthSimplification<EdgeIndex>::Scratch GrowthSimplification<EdgeIndex>::t_Scratch;

// Up to this many vertices the blocked list of edge boxes answers crossing
// tests faster than the grid, whose upkeep costs more per removal (measured
// on contours of 300 to 4,000 vertices).
constexpr size_t kEdgeListLimit = 4096;
} // namespace

bool SegmentCrossesContour(const std::vector<OutlineVertex>& contour, Vector2f a, Vector2f b)
{
    const SegmentBox box(a, b);
    const size_t n = contour.size();
    for (size_t i = 0; i < n; ++i)
    {
        const Vector2f p = PositionOf(contour[i]), q = PositionOf(contour[Next(i, n)]);
        if (EdgeNearBox(p, q, box) && EdgeCrossesSegment(p, q, a, b))
            return true;
    }
    return false;
}

void SimplifyContour(OutlineContour& contour, float reduction, int mode)
{
    contour.vertices = contour.saved;
    contour.changed.clear();
    const size_t n = contour.vertices.size();
    const float kept = 1.0f - std::clamp(reduction, 0.0f, 1.0f); // NaN clamps to NaN: treated as 0 below
    int target = int(float(n) * (std::isnan(kept) ? 1.0f : kept));
    if (n >= 5)
    {
        if (mode == 1 && n <= kEdgeListLimit)
            GrowthSimplification<OutlineEdgeList>(contour).Run(size_t(std::max(target, 5)));
        else if (mode == 1)
            GrowthSimplification<OutlineEdgeGrid>(contour).Run(size_t(std::max(target, 5)));
        else
            RefineFarthestPoints(contour.vertices, target);
    }
    // Every contour stays within the sprite's rectangle grown by the offset:
    // simplification of a hole or a thin shape can move a vertex past it.
    ClipContourToBounds(contour);
}

float ComputeAutoReduction(const std::vector<OutlineContour>& contours, float signedAreaSum)
{
    float budget = 0;
    for (const OutlineContour& contour : contours)
        budget += contour.sign == kOutlineHole ? 2.0f : float(contour.vertices.size()) - 2.0f;
    if (!(budget > 0))
        return 0.0f;
    constexpr float kAreaPerVertex = 5.0f / 12288.0f;
    return std::clamp(1.0f - kAreaPerVertex * signedAreaSum / budget, 0.0f, 1.0f);
}

void RemoveCollinearVertices(std::vector<OutlineVertex>& v)
{
    size_t k = 0;
    while (k + 2 < v.size())
    {
        if (PointNearSegment(v[k + 1], v[k], v[k + 2]))
            v.erase(v.begin() + std::ptrdiff_t(k + 1));
        else
            ++k;
    }
    if (v.size() >= 3 && PointNearSegment(v[0], v.back(), v[1]))
        v.erase(v.begin());
    if (v.size() >= 3 && PointNearSegment(v.back(), v[v.size() - 2], v[0]))
        v.pop_back();
}

// ---------------------------------------------------------------- the generator

namespace
{
// Points in the order they were added, searched four at a time for the
// first within 1e-5 of a point on both axes. The lists stay a multiple of
// four long, filled up with NaN, which is near nothing.
class NearPointList
{
public:
    void Add(Vector2f p)
    {
        if (m_Count % 4 == 0)
        {
            m_X.resize(m_Count + 4, std::numeric_limits<float>::quiet_NaN());
            m_Y.resize(m_Count + 4, std::numeric_limits<float>::quiet_NaN());
        }
        m_X[m_Count] = p.x;
        m_Y[m_Count] = p.y;
        ++m_Count;
    }

    // The first such point's index, or the count.
    size_t FindNear(Vector2f p) const
    {
#if defined(__SSE2__)
        const __m128 x = _mm_set1_ps(p.x), y = _mm_set1_ps(p.y);
        const __m128 tolerance = _mm_set1_ps(1e-5f), magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
        for (size_t i = 0; i < m_Count; i += 4)
        {
            const __m128 dx = _mm_and_ps(_mm_sub_ps(_mm_loadu_ps(&m_X[i]), x), magnitude);
            const __m128 dy = _mm_and_ps(_mm_sub_ps(_mm_loadu_ps(&m_Y[i]), y), magnitude);
            const int near = _mm_movemask_ps(_mm_and_ps(_mm_cmple_ps(dx, tolerance), _mm_cmple_ps(dy, tolerance)));
            if (near != 0)
                return i + size_t(__builtin_ctz(unsigned(near)));
        }
#else
        for (size_t i = 0; i < m_Count; ++i)
            if (std::fabs(m_X[i] - p.x) <= 1e-5f && std::fabs(m_Y[i] - p.y) <= 1e-5f)
                return i;
#endif
        return m_Count;
    }

private:
    std::vector<float> m_X, m_Y;
    size_t m_Count = 0;
};
} // namespace

void SpriteOutlineGenerator::Generate(const uint8_t* pixels, int width, int height, float reduction,
                                      unsigned alphaThreshold, bool detectHoles, unsigned dilate, float offset,
                                      int mode)
{
    m_Contours.clear();
    width = std::max(width, 0);
    height = std::max(height, 0);
    BuildOutlineMask(m_SolidMask, pixels, width, height, alphaThreshold, dilate);
    m_WorkMask = m_SolidMask;
    m_TraceBudget = m_WorkMask.bitCount + 1;
    m_TraceScanWord = 0;

    float signedAreaSum = 0;
    std::vector<Vector2f> traced;
    int32_t sign = kOutlineOuter;
    float area = 0;
    while (TraceNextContour(traced, sign, area))
    {
        if (sign == kOutlineHole && !detectHoles)
            continue;
        if (sign == kOutlineHole && reduction < 0 && area < float(width) * float(height) * 0.25f)
            continue;
        m_Contours.emplace_back(traced, width, height, sign, area, offset);
        signedAreaSum += sign == kOutlineOuter ? area : -area;
    }
    if (reduction < 0)
        reduction = ComputeAutoReduction(m_Contours, signedAreaSum);
    for (OutlineContour& contour : m_Contours)
    {
        SimplifyContour(contour, reduction, mode);
        for (OutlineVertex& v : contour.vertices)
        {
            v.x = std::floor(v.x + 0.5f);
            v.y = std::floor(v.y + 0.5f);
        }
    }
}

void SpriteOutlineGenerator::GetPath(int index, OutlineContour& out) const
{
    out = m_Contours[size_t(index)];
    RemoveCollinearVertices(out.vertices);
}

void SpriteOutlineGenerator::Triangulate(std::vector<Vector2f>& vertices, std::vector<int32_t>& indices) const
{
    if (m_Contours.empty())
        return;
    vertices.clear();
    indices.clear();
    PolygonTessellator tessellator;
    for (const OutlineContour& contour : m_Contours)
    {
        std::vector<OutlineVertex> copy = contour.vertices;
        RemoveCollinearVertices(copy);
        if (!copy.empty())
            tessellator.AddContour(&copy[0].x, int(copy.size()), sizeof(OutlineVertex));
    }
    std::vector<Vector2f> corners;
    if (!tessellator.TessellateNonZero(corners))
        return;
    NearPointList kept;
    for (const Vector2f& corner : corners)
    {
        const size_t found = kept.FindNear(corner);
        if (found == vertices.size())
        {
            vertices.push_back(corner);
            kept.Add(corner);
        }
        indices.push_back(int32_t(found));
    }
    for (Vector2f& v : vertices)
    {
        v.x = std::floor(v.x + 0.5f);
        v.y = std::floor(v.y + 0.5f);
    }
}

bool SpriteOutlineGenerator::GetBoundingRect(Rectf& rect) const
{
    if (m_Contours.empty())
        return false;
    float xmin = FLT_MAX, ymin = FLT_MAX, xmax = -FLT_MAX, ymax = -FLT_MAX;
    for (const OutlineContour& contour : m_Contours)
    {
        xmin = std::min(xmin, contour.xmin);
        ymin = std::min(ymin, contour.ymin);
        xmax = std::max(xmax, contour.xmax);
        ymax = std::max(ymax, contour.ymax);
    }
    rect = {xmin, ymin, xmax - xmin, ymax - ymin};
    return true;
}
