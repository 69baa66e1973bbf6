// The colours, sizes and sheet frames a draw uses: the particles' own values
// through the colour, size and texture-sheet modules.
#include "Runtime/Particles/ColorModules.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleRenderArrays.h"
#include "Runtime/Particles/SizeModules.h"
#include "Runtime/Particles/UVModule.h"
#include "Runtime/Particles/Tests/ParticleSystemTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// One particle per entry of `ages` (normalized, start lifetime 2), resting
// unless speeds are given along x.
void MakeRenderParticles(ParticleBuffer& particles, const std::vector<float>& ages, const std::vector<float>& speeds = {})
{
    // ASSERT_TRUE returns only from this helper; the calling test goes on even if the count could
    // not be set.
    ASSERT_TRUE(particles.SetCount(ages.size()));
    for (size_t i = 0; i < ages.size(); ++i)
    {
        particles.startLifetime[i] = 2;
        // `lifetime` is the time left, so age 0.25 leaves 1.5 of 2. Ages outside 0..1 are allowed:
        // 1.5 leaves -1, and -0.5 leaves 3, more than the start lifetime.
        particles.lifetime[i] = 2 - 2 * ages[i];
        // The speed is split evenly between the two velocities, so a module that read only one of
        // them would see half the speed and miss the expected values.
        particles.velocity[i] = Vector3f(i < speeds.size() ? speeds[i] * 0.5f : 0, 0, 0);
        particles.moduleVelocity[i] = Vector3f(i < speeds.size() ? speeds[i] * 0.5f : 0, 0, 0);
        // Different seeds give each particle its own random draw; the tests of random gradients
        // and rows rely on that.
        particles.randomSeed[i] = std::uint32_t(1000 + i);
        particles.size[i] = 2;
        particles.color[i] = ColorRGBA32{255, 255, 255, 255};
    }
}

// Black at time 0 to (200, 100, 0) at the end, opaque throughout.
void BlackToOrange(MinMaxGradient& gradient)
{
    // Fills only the maximum gradient. A test that picks between two gradients has to set
    // minGradient and the state itself.
    gradient.minMaxState = kMinMaxGradientGradient;
    GradientNEW& g = gradient.maxGradient;
    g.m_NumColorKeys = 2;
    g.m_NumAlphaKeys = 2;
    g.m_Keys[0] = ColorRGBA32{0, 0, 0, 255};
    // The alpha keys read their alpha from these same entries, which is why both have 255.
    g.m_Keys[1] = ColorRGBA32{200, 100, 0, 255};
    g.m_ColorTimes[0] = 0;
    // Key times are 16-bit fractions of the whole range, so 65535 stands for time 1.
    g.m_ColorTimes[1] = 65535;
    g.m_AlphaTimes[0] = 0;
    g.m_AlphaTimes[1] = 65535;
}

// A straight line from 0 at t = 0 to 1 at t = 1.
void Ramp(MinMaxCurve& curve)
{
    AnimationCurve line;
    Keyframe start(0, 0), end(1, 1);
    // With both slopes equal to the rise between the keys the curve is straight, so the expected
    // values can be worked out by plain proportion.
    start.inSlope = start.outSlope = end.inSlope = end.outSlope = 1;
    line.AddKey(start);
    line.AddKey(end);
    curve.GetMaxCurve() = line;
    curve.SetScalar(1);
    curve.SetState(kMinMaxCurve);
}
} // namespace

TEST(ParticleColorModules, GradientOverAgeMultipliesTheDrawnColour)
{
    ParticleBuffer particles;
    MakeRenderParticles(particles, {0.0f, 1.0f, 0.5f, 1.5f, -0.5f});
    ColorModule module;
    BlackToOrange(module.GetGradient());
    std::vector<ColorRGBA32> colors(5, ColorRGBA32{255, 255, 255, 255});
    // Other than white, to tell a product from a plain overwrite. The alpha follows the same rule:
    // 200 * 256 >> 8 = 200.
    colors[2] = ColorRGBA32{200, 200, 200, 200};
    // Each channel becomes c * (g + 1) >> 8. For white and g = 200 that is 255 * 201 >> 8 = 200,
    // so white takes the gradient's value without loss.
    module.Update(particles, colors.data(), 0, 5);
    EXPECT_EQ(colors[0], (ColorRGBA32{0, 0, 0, 255})) << "age 0: the first key";
    EXPECT_EQ(colors[1], (ColorRGBA32{200, 100, 0, 255})) << "white times g is g exactly";
    EXPECT_EQ(colors[3], (ColorRGBA32{200, 100, 0, 255})) << "older than 1: the last key";
    EXPECT_EQ(colors[4], (ColorRGBA32{0, 0, 0, 255})) << "negative age: the first key";
    // Half way the gradient is (100, 50, 0): 200 * 101 >> 8 = 78, 200 * 51 >> 8 = 39.
    EXPECT_EQ(colors[2], (ColorRGBA32{78, 39, 0, 200}));
    EXPECT_EQ(particles.color[2], (ColorRGBA32{255, 255, 255, 255})) << "the particle's own colour stays";
}

TEST(ParticleColorModules, ProductsAndOneKeyTables)
{
    ParticleBuffer particles;
    MakeRenderParticles(particles, {0.3f});
    ColorModule module;
    MinMaxGradient& gradient = module.GetGradient();
    gradient.minMaxState = kMinMaxGradientColor;
    // Three special factors: 200 * 128 >> 8 = 100, 200 * 256 >> 8 = 200 and 200 * 1 >> 8 = 0.
    gradient.maxColor = ColorRGBA32{127, 255, 0, 255};
    ColorRGBA32 color{200, 200, 200, 200};
    module.Update(particles, &color, 0, 1);
    EXPECT_EQ(color, (ColorRGBA32{100, 200, 0, 200})) << "127 halves 200, 255 keeps it, 0 clears it";

    // One colour and one alpha key at the same time: a one-entry table, white.
    BlackToOrange(gradient);
    // With one key of each kind the gradient counts as white, not as the black of its first key,
    // so the colour must come through unchanged.
    gradient.maxGradient.m_NumColorKeys = 1;
    gradient.maxGradient.m_NumAlphaKeys = 1;
    color = ColorRGBA32{10, 20, 30, 40};
    module.Update(particles, &color, 0, 1);
    EXPECT_EQ(color, (ColorRGBA32{10, 20, 30, 40}));
    // The same rule with two one-key gradients: mixing white with white must leave the colour
    // alone whatever byte the particle draws.
    gradient.minMaxState = kMinMaxGradientRandomBetweenGradients;
    gradient.minGradient = gradient.maxGradient;
    module.Update(particles, &color, 0, 1);
    EXPECT_EQ(color, (ColorRGBA32{10, 20, 30, 40}));
}

TEST(ParticleColorModules, RandomBetweenGradientsStopsShortOfTheMax)
{
    // Min all black, max all white: the particle's byte b gives b out of 256.
    ParticleBuffer particles;
    // All ages are equal, so any difference between the colours must come from the seeds.
    std::vector<float> ages(64, 0.5f);
    MakeRenderParticles(particles, ages);
    ColorModule module;
    MinMaxGradient& gradient = module.GetGradient();
    BlackToOrange(gradient);
    gradient.maxGradient.m_Keys[0] = gradient.maxGradient.m_Keys[1] = ColorRGBA32{255, 255, 255, 255};
    // Copying first gives the minimum the same key counts and times; only its two colours are then
    // replaced.
    gradient.minGradient = gradient.maxGradient;
    gradient.minGradient.m_Keys[0] = gradient.minGradient.m_Keys[1] = ColorRGBA32{0, 0, 0, 255};
    gradient.minMaxState = kMinMaxGradientRandomBetweenGradients;
    std::vector<ColorRGBA32> colors(64, ColorRGBA32{255, 255, 255, 255});
    module.Update(particles, colors.data(), 0, 64);
    bool varied = false;
    for (const ColorRGBA32& c : colors)
    {
        // The largest byte gives 255 * 255 / 256, just over 254, so full white is out of reach.
        EXPECT_LT(c.r, 255) << "at most 255/256 of the way";
        varied = varied || c.r != colors[0].r;
    }
    EXPECT_TRUE(varied) << "each particle draws its own byte";

    // Equal seeds, equal bytes.
    particles.randomSeed[1] = particles.randomSeed[0];
    std::vector<ColorRGBA32> again(64, ColorRGBA32{255, 255, 255, 255});
    // Only the first two particles are updated, as only their seeds were made equal.
    module.Update(particles, again.data(), 0, 2);
    EXPECT_EQ(again[0], again[1]);
}

TEST(ParticleColorModules, ColourBySpeedMapsTheRange)
{
    ParticleBuffer particles;
    // All ages are 0, so a module that used age in place of speed would draw all three black.
    MakeRenderParticles(particles, {0, 0, 0}, {0.0f, 20.0f, 5.0f});
    ColorBySpeedModule module;
    BlackToOrange(module.GetGradient());
    // Speed 5 in 0..10 is time 0.5, which gives (100, 50, 0). Speed 20 is held at time 1.
    module.SetRange(Vector2f(0, 10));
    std::vector<ColorRGBA32> colors(3, ColorRGBA32{255, 255, 255, 255});
    module.Update(particles, colors.data(), 0, 3);
    EXPECT_EQ(colors[0], (ColorRGBA32{0, 0, 0, 255})) << "at rest: time 0";
    EXPECT_EQ(colors[1], (ColorRGBA32{200, 100, 0, 255})) << "above the range: the end";
    EXPECT_EQ(colors[2], (ColorRGBA32{100, 50, 0, 255})) << "half way through the range";

    // Equal ends would make the width of the range zero and the mapping divide by it. SetRange
    // lowers the start by 0.001 to keep a width.
    module.SetRange(Vector2f(2, 2));
    EXPECT_FLOAT_EQ(module.GetRange().x, 1.999f);
    EXPECT_EQ(module.GetRange().y, 2.0f);
    // The colours still hold the previous results and are multiplied again, so only the alpha,
    // opaque throughout, is checked.
    module.Update(particles, colors.data(), 0, 3);
    for (const ColorRGBA32& c : colors)
        EXPECT_EQ(c.a, 255) << "the mapping stays finite";
}

TEST(ParticleSizeModules, FactorsOverAgeAndSpeedAccumulateAndNeverGoNegative)
{
    ParticleBuffer particles;
    MakeRenderParticles(particles, {0.25f, 0.75f}, {5.0f, 20.0f});
    SizeModule overAge;
    SizeBySpeedModule bySpeed;
    struct Case
    {
        const char* name;
        float ageScalar, speedScalar; // NaN: a ramp curve instead of a constant
        float want0, want1;           // drawn sizes of particle sizes 2
    };
    // NaN marks a ramp because no constant factor in the table can be mistaken for it. It doesn't
    // equal even itself, hence the isnan tests.
    const float ramp = std::numeric_limits<float>::quiet_NaN();
    // The sizes start at 2 and both factors multiply: "both" gives 2 * 2 * 3 = 12. Over age the
    // ramp gives 2 * 0.25 and 2 * 0.75; by speed it gives 2 * 0.5 and, above the range, 2 * 1. A
    // negative factor ends at 0.
    for (const Case& c : {Case{"half", 0.5f, 1, 1, 1}, Case{"both", 2, 3, 12, 12}, Case{"negative", -1, 1, 0, 0},
                          Case{"over age", ramp, 1, 0.5f, 1.5f}, Case{"by speed", 1, ramp, 1, 2}})
    {
        if (std::isnan(c.ageScalar))
            Ramp(overAge.GetCurve());
        else
        {
            // The modules are shared by all cases, so the state must be put back to a constant
            // after a case that used the ramp.
            overAge.GetCurve().SetState(kMinMaxScalar);
            overAge.GetCurve().SetScalar(c.ageScalar);
        }
        if (std::isnan(c.speedScalar))
            Ramp(bySpeed.GetCurve());
        else
        {
            bySpeed.GetCurve().SetState(kMinMaxScalar);
            bySpeed.GetCurve().SetScalar(c.speedScalar);
        }
        bySpeed.SetRange(Vector2f(0, 10));
        // Fresh for each case, since both updates multiply the array in place and the second works
        // on the result of the first.
        float sizes[2] = {2, 2};
        overAge.Update(particles, sizes, 0, 2);
        bySpeed.Update(particles, sizes, 0, 2);
        EXPECT_NEAR(sizes[0], c.want0, 1e-4f) << c.name;
        EXPECT_NEAR(sizes[1], c.want1, 1e-4f) << c.name;
    }
}

TEST(ParticleSheetFrames, WholeSheetSingleRowAndRandomRow)
{
    ParticleBuffer particles;
    MakeRenderParticles(particles, {0.1f, 0.6f});
    UVModule module;
    struct Case
    {
        const char* name;
        int tilesX, tilesY, type, row;
        float cycles, curve;
        bool randomRow;
        float want;
    };
    // A frame is a fraction of the whole sheet. Two cycles of 0.5 make 1, which wraps to 0. Row 1
    // of 2 gives (1 + 0.25) / 2 = 0.625. Row 9 is held at row 3 of 4: (3 + 0.5) / 4 = 0.875.
    for (const Case& c : {Case{"whole sheet", 4, 4, 0, 0, 1, 0.5f, false, 0.5f},
                          Case{"two cycles wrap", 4, 4, 0, 0, 2, 0.5f, false, 0.0f},
                          Case{"row 1 of 4x2", 4, 2, 1, 1, 1, 0.25f, false, 0.625f},
                          Case{"row 9 clamps to the last", 4, 4, 1, 9, 1, 0.5f, false, 0.875f},
                          Case{"no tiles count as one", 0, 0, 0, 0, 1, 0.5f, false, 0.5f}})
    {
        module.SetSheet(c.tilesX, c.tilesY, c.type, c.row, c.cycles, c.randomRow);
        module.GetFrameOverTime().SetState(kMinMaxScalar);
        module.GetFrameOverTime().SetScalar(c.curve);
        // Starting at -1, which no case expects, shows up a slot that was never written.
        float frames[2] = {-1, -1};
        module.FillSheetFrames(particles, frames, 0, 2);
        EXPECT_FLOAT_EQ(frames[0], c.want) << c.name;
        EXPECT_FLOAT_EQ(frames[1], c.want) << c.name;
    }

    // Random rows: each particle starts a row of its own, a quarter in.
    std::vector<float> ages(32, 0.5f);
    MakeRenderParticles(particles, ages);
    module.SetSheet(2, 4, 1, 0, 1, true);
    // The curve is still a constant from the loop above. With four rows, 0.5 lies 0.5 / 4 = 0.125
    // past the start of a row.
    module.GetFrameOverTime().SetScalar(0.5f);
    std::vector<float> frames(32);
    module.FillSheetFrames(particles, frames.data(), 0, 32);
    bool varied = false;
    for (float f : frames)
    {
        const float rowStart = f - 0.125f;
        // What remains must be a whole number of rows: frame 0.375 starts at 0.25, row 1.
        // Comparing with the nearest whole number accepts any row, as the draw itself is not
        // predicted.
        EXPECT_NEAR(rowStart / 0.25f, std::round(rowStart / 0.25f), 1e-5f) << f;
        varied = varied || f != frames[0];
    }
    EXPECT_TRUE(varied);
}

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class ParticleRenderDataTest : public ParticleSystemTest
{
};

TEST_F(ParticleRenderDataTest, FillRenderDataRunsOnlyTheEnabledModules)
{
    ParticleSystem* system = MakeSystem();
    ParticleBuffer& particles = system->GetParticles();
    // Particles are written straight into the system's buffer, so the values are known exactly and
    // no emission or simulation is involved.
    ASSERT_TRUE(particles.SetCount(2));
    for (size_t i = 0; i < 2; ++i)
    {
        particles.startLifetime[i] = 1;
        particles.lifetime[i] = 0.5f;
        particles.size[i] = 3;
        particles.color[i] = ColorRGBA32{255, 255, 255, 255};
    }
    ColorRGBA32 colors[2];
    float sizes[2];
    // Neither 0 nor a valid frame, so the zeroing expected below can't pass by accident.
    float frames[2] = {7, 7};
    ParticleRenderArrays arrays{colors, sizes, frames, 2};
    // With the modules still disabled, the draw values are plain copies of the particle's own
    // colour and size.
    system->FillRenderData(arrays, 0, 2);
    EXPECT_EQ(colors[0], (ColorRGBA32{255, 255, 255, 255}));
    EXPECT_EQ(sizes[1], 3.0f);
    EXPECT_EQ(frames[0], 0.0f) << "a disabled sheet module zeroes the frames";

    system->GetSizeModule().SetEnabled(true);
    system->GetSizeModule().GetCurve().SetState(kMinMaxScalar);
    system->GetSizeModule().GetCurve().SetScalar(0.5f);
    system->GetColorModule().SetEnabled(true);
    system->GetColorModule().GetGradient().minMaxState = kMinMaxGradientColor;
    system->GetColorModule().GetGradient().maxColor = ColorRGBA32{127, 127, 127, 255};
    system->GetUVModule().SetEnabled(true);
    system->GetUVModule().SetSheet(4, 4, 0, 0, 1, false);
    system->GetUVModule().GetFrameOverTime().SetState(kMinMaxScalar);
    system->GetUVModule().GetFrameOverTime().SetScalar(0.25f);
    // The range is half open and indexes the arrays directly: only slot 1 is filled, while slot 0
    // keeps what the first call wrote.
    system->FillRenderData(arrays, 1, 2);
    EXPECT_EQ(sizes[0], 3.0f) << "outside the range";
    // 3 * 0.5; the second call starts again from the particle's size, not from the earlier result
    // in the array.
    EXPECT_EQ(sizes[1], 1.5f);
    // White takes the factor without loss: 255 * 128 >> 8 = 127.
    EXPECT_EQ(colors[1], (ColorRGBA32{127, 127, 127, 255}));
    EXPECT_EQ(frames[1], 0.25f);
    EXPECT_EQ(particles.size[1], 3.0f) << "the particle keeps its own size";
}
