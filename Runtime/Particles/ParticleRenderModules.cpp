// The draw-time work of the colour, size and texture-sheet modules, and the
// system's filling of a draw's arrays through them.
#include "Runtime/Core/Math/Rand.h"
#include "Runtime/Particles/ColorModules.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleCurveForms.h"
#include "Runtime/Particles/ParticleRenderArrays.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/SeededRandom01.h"
#include "Runtime/Particles/SizeModules.h"
#include "Runtime/Particles/UVModule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// Each use adds its own constant to the particle's seed, so one particle draws separate numbers
// for colour, size, frame and row. The unsigned sum may wrap, which is harmless. Changing a
// constant changes the look of existing effects.
constexpr std::uint32_t kColorSeedOffset = 0x591bc05cu;
constexpr std::uint32_t kColorBySpeedSeedOffset = 0x40eb95e4u;
constexpr std::uint32_t kSizeSeedOffset = 0x8D2C8431u;
constexpr std::uint32_t kSizeBySpeedSeedOffset = 0xF3857F6Fu;
constexpr std::uint32_t kFrameSeedOffset = 0x13740583u;
constexpr std::uint32_t kRowSeedOffset = 0xAF502044u;

// The lowest byte is red and the highest alpha: 0x80FF0010 gives 16, 0, 255, 128.
ColorRGBA32 Unpack(std::uint32_t v)
{
    return ColorRGBA32{std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}

// a + ((c - a) * f >> 8) per channel, the shift rounding down; f in 0..256.
ColorRGBA32 MixColors(ColorRGBA32 a, ColorRGBA32 c, int f)
{
    // The ints are signed, so a falling channel works too: from 10 to 7 at f = 128, -384 >> 8 is
    // -2 and the result is 8. Only f = 256 reaches y exactly.
    auto mix = [f](int x, int y) { return std::uint8_t(x + (((y - x) * f) >> 8)); };
    return ColorRGBA32{mix(a.r, c.r), mix(a.g, c.g), mix(a.b, c.b), mix(a.a, c.a)};
}

// ((g + 1) * c) >> 8 per channel: 255 keeps the channel, 0 clears it.
ColorRGBA32 MultiplyColors(ColorRGBA32 c, ColorRGBA32 g)
{
    auto mul = [](int x, int y) { return std::uint8_t(((y + 1) * x) >> 8); };
    return ColorRGBA32{mul(c.r, g.r), mul(c.g, g.g), mul(c.b, g.b), mul(c.a, g.a)};
}

// Finds the pair of neighbouring keys around time16 and mixes their colours. The key times must
// ascend. Fewer than two keys give white, which MultiplyColors treats as no change.
ColorRGBA32 EvaluateTable(const OptimizedGradient& table, std::uint32_t time16)
{
    const int n = std::clamp(table.keyCount, 0, OptimizedGradient::kMaxEntries);
    if (n < 2)
        return ColorRGBA32{255, 255, 255, 255};
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    time16 = std::clamp(time16, table.times[0], std::max(table.times[0], table.times[n - 1]));
    int j = 1;
    // Stopping at n - 1 keeps j on a real key, with j - 1 as its left neighbour.
    while (j < n - 1 && table.times[j] < time16)
        ++j;
    // The product is fixed point with 16 fraction bits: a distance of 16384 times an inverse span
    // of 512, shifted down, is 128, half way to key j. The cap of 256 below stops rounding from
    // overshooting that key.
    const std::uint32_t f = ((time16 - std::min(time16, table.times[j - 1])) * table.invSpans[j]) >> 16;
    return MixColors(Unpack(table.colors[j - 1]), Unpack(table.colors[j]), int(std::min<std::uint32_t>(f, 256)));
}

// A fresh generator per call makes the byte depend on the seed alone, not on the order or number
// of particles drawn.
std::uint8_t RandomByte(std::uint32_t seed, std::uint32_t offset)
{
    Rand random(seed + offset);
    return std::uint8_t((random.Get() >> 15) & 0xff);
}

// The module gradient's colour at a time for a particle's random byte.
ColorRGBA32 GradientColor(const MinMaxGradient& gradient, const OptimizedGradient tables[2], std::uint32_t time16,
                          std::uint8_t randomByte)
{
    switch (gradient.minMaxState)
    {
    case kMinMaxGradientGradient:
        return EvaluateTable(tables[0], time16);
    case kMinMaxGradientRandomBetweenGradients:
        // Byte 0 gives the colour of tables[1], and higher bytes lean towards tables[0].
        return MixColors(EvaluateTable(tables[1], time16), EvaluateTable(tables[0], time16), randomByte);
    default:
        // The remaining modes do not read the tables.
        return gradient.Evaluate(time16, randomByte);
    }
}

// The speed mapped onto [0, 1] by scale and offset; NaN reads as 0.
float MappedSpeed(const ParticleBuffer& particles, size_t i, float scale, float offset)
{
    const float v = Magnitude(particles.velocity[i] + particles.moduleVelocity[i]) * scale + offset;
    return v > 0.0f ? std::min(v, 1.0f) : 0.0f;
}

// Written so that NaN fails the comparison and becomes 0 as well.
float NonNegative(float v) { return v > 0.0f ? v : 0.0f; }
} // namespace

// Tints colours already in the array, so the caller must fill them first. The index i is the
// particle's own index, not one relative to first. The tables are built once for the whole range.
void ColorModule::Update(const ParticleBuffer& particles, ColorRGBA32* colors, size_t first, size_t end) const
{
    OptimizedGradient tables[2];
    gradient.BuildLookupTables(tables);
    for (size_t i = first; i < end; ++i)
    {
        const std::uint32_t time16 = GradientTime16(NormalizedAge(particles, i));
        const ColorRGBA32 g = GradientColor(gradient, tables, time16, RandomByte(particles.randomSeed[i], kColorSeedOffset));
        colors[i] = MultiplyColors(colors[i], g);
    }
}

void ColorBySpeedModule::Update(const ParticleBuffer& particles, ColorRGBA32* colors, size_t first, size_t end) const
{
    // Speeds from range.x to range.y map onto 0 to 1, so the two ends must differ. A range of 2 to
    // 6 gives scale 0.25 and offset -0.5, and speed 4 then reads the gradient at 0.5.
    const float scale = 1.0f / (range.y - range.x);
    const float offset = -range.x * scale;
    OptimizedGradient tables[2];
    gradient.BuildLookupTables(tables);
    for (size_t i = first; i < end; ++i)
    {
        const std::uint32_t time16 = GradientTime16(MappedSpeed(particles, i, scale, offset));
        const ColorRGBA32 g =
            GradientColor(gradient, tables, time16, RandomByte(particles.randomSeed[i], kColorBySpeedSeedOffset));
        colors[i] = MultiplyColors(colors[i], g);
    }
}

void SizeModule::Update(const ParticleBuffer& particles, float* sizes, size_t first, size_t end) const
{
    for (size_t i = first; i < end; ++i)
    {
        // The number is the same every frame, so only the particle's age moves its size along the
        // curve.
        const float r = SeededRandom01(particles.randomSeed[i] + kSizeSeedOffset);
        sizes[i] *= NonNegative(curve.Evaluate(NormalizedAge(particles, i), r));
    }
}

// Works as SizeModule does, but reads the curve at the mapped speed instead of the age.
void SizeBySpeedModule::Update(const ParticleBuffer& particles, float* sizes, size_t first, size_t end) const
{
    const float scale = 1.0f / (range.y - range.x);
    const float offset = -range.x * scale;
    for (size_t i = first; i < end; ++i)
    {
        const float r = SeededRandom01(particles.randomSeed[i] + kSizeBySpeedSeedOffset);
        sizes[i] *= NonNegative(curve.Evaluate(MappedSpeed(particles, i, scale, offset), r));
    }
}

// Overwrites the frames rather than scaling them, so the array needs no earlier contents.
void UVModule::FillSheetFrames(const ParticleBuffer& particles, float* sheetFrames, size_t first, size_t end) const
{
    const float c = cycles;
    auto progress = [&](size_t i) {
        const float r = SeededRandom01(particles.randomSeed[i] + kFrameSeedOffset);
        const float cv = c * frameOverTime.Evaluate(NormalizedAge(particles, i), r);
        // Keeps the fraction, so each whole cycle starts the sheet again: 3 cycles at a curve
        // value of 0.5 give 1.5, hence 0.5.
        return cv - std::floor(cv);
    };
    // Type 0 runs through the whole sheet; other types stay within one row.
    if (animationType == 0)
    {
        for (size_t i = first; i < end; ++i)
            sheetFrames[i] = progress(i);
        return;
    }
    // One row's share of the sheet: 4 by 8 tiles give 4 / 32 = 0.125.
    const float rowFraction = float(tilesX) * (1.0f / float(tilesX * tilesY));
    if (!randomRow)
    {
        // With 8 rows, row 3 starts at 0.375 and ends at 0.5, so a progress of 0.5 lands on
        // 0.4375.
        const float rowStart = rowFraction * std::floor(float(tilesY) * (rowFraction * float(rowIndex)));
        const float rowEnd = rowStart + rowFraction;
        for (size_t i = first; i < end; ++i)
        {
            const float f = progress(i);
            sheetFrames[i] = rowEnd * f + rowStart * (1.0f - f);
        }
        return;
    }
    // The row has a seed offset of its own, so a particle keeps its row for life, independent of
    // its frame number.
    for (size_t i = first; i < end; ++i)
    {
        const float f = progress(i);
        const float row = std::floor(float(tilesY) * SeededRandom01(particles.randomSeed[i] + kRowSeedOffset));
        const float rowStart = rowFraction * row;
        sheetFrames[i] = (1.0f - f) * rowStart + f * (rowStart + rowFraction);
    }
}

bool ParticleSystem::HasSheetAnimation() const { return m_UVModule->GetEnabled(); }

// Main and staging buffers are checked separately, so repeated calls leave existing axes alone.
void ParticleSystem::EnableRotationAxes()
{
    if (!m_Particles.HasRotationAxis())
        m_Particles.EnableRotationAxis();
    if (!m_Staging.HasRotationAxis())
        m_Staging.EnableRotationAxis();
}

// The stored values are copied first because the modules multiply in place; the particles stay
// unchanged and repeated draws do not compound. The arrays are indexed by particle, so they must
// reach end, not just end - first.
void ParticleSystem::FillRenderData(ParticleRenderArrays& arrays, size_t first, size_t end) const
{
    std::copy(m_Particles.color.begin() + first, m_Particles.color.begin() + end, arrays.color + first);
    std::copy(m_Particles.size.begin() + first, m_Particles.size.begin() + end, arrays.size + first);
    if (m_ColorModule->GetEnabled())
        m_ColorModule->Update(m_Particles, arrays.color, first, end);
    if (m_ColorBySpeedModule->GetEnabled())
        m_ColorBySpeedModule->Update(m_Particles, arrays.color, first, end);
    if (m_SizeModule->GetEnabled())
        m_SizeModule->Update(m_Particles, arrays.size, first, end);
    if (m_SizeBySpeedModule->GetEnabled())
        m_SizeBySpeedModule->Update(m_Particles, arrays.size, first, end);
    if (arrays.sheetFrame == nullptr)
        return;
    // A supplied array is filled even with the module off, so the renderer never reads unset
    // frames.
    if (m_UVModule->GetEnabled())
        m_UVModule->FillSheetFrames(m_Particles, arrays.sheetFrame, first, end);
    else
        std::fill(arrays.sheetFrame + first, arrays.sheetFrame + end, 0.0f);
}
