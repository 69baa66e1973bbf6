// Light probes: weights inside a tetrahedron, the walk into an outer cell
// past the hull (cubic and quadratic roots), the renderer's remembered cell,
// and loaded data that does not fit being refused whole.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Base/Testing/SavedFuzzInputs.h"
#include "Runtime/Effects/Fuzz/LightProbesFuzzBody.h"
#include "Runtime/Effects/LightProbes.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Probes at the origin and on the three unit axes. Cell 0 is the inner
// tetrahedron (corner 3 the origin, so its matrix is the identity); cell 1
// the outer cell beyond the face x + y + z = 1, extended along the face
// normal: t is (x + y + z - 1) / sqrt(3), the distance from the face.
// Probe k has every coefficient j equal to 100 k + j.
class LightProbesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Probes = static_cast<LightProbes*>(Object::Produce(LightProbes::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Probes->m_BakedPositions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        const float r = 1.0f / std::sqrt(3.0f);
        m_Probes->m_HullRays = {{0, 0, 0}, {r, r, r}, {r, r, r}, {r, r, r}};
        m_Probes->m_BakedCoefficients.resize(4);
        for (int k = 0; k < 4; ++k)
            for (int j = 0; j < kProbeCoefficientFloats; ++j)
                m_Probes->m_BakedCoefficients[std::size_t(k)].sh[j] = float(100 * k + j);
        Tetrahedron inner;
        inner.indices[0] = 1;
        inner.indices[1] = 2;
        inner.indices[2] = 3;
        inner.indices[3] = 0;
        inner.neighbors[0] = inner.neighbors[1] = inner.neighbors[2] = -1;
        inner.neighbors[3] = 1;
        inner.matrix.Get(0, 0) = inner.matrix.Get(1, 1) = inner.matrix.Get(2, 2) = 1;
        Tetrahedron outer;
        outer.indices[0] = 1;
        outer.indices[1] = 3;
        outer.indices[2] = 2;
        outer.indices[3] = -2; // quadratic: a = 0, b = 1, c = -(x + y + z - 1) / sqrt(3)
        outer.neighbors[0] = outer.neighbors[1] = outer.neighbors[2] = -1;
        outer.neighbors[3] = 0;
        outer.matrix.Get(1, 3) = 1;
        outer.matrix.Get(2, 0) = outer.matrix.Get(2, 1) = outer.matrix.Get(2, 2) = -r;
        outer.matrix.Get(2, 3) = r;
        m_Probes->m_Tetrahedra = {inner, outer};
    }
    void TearDown() override { DestroySingleObject(m_Probes); }

    LightProbes* m_Probes = nullptr;
};

TEST_F(LightProbesTest, SamplesBlendTheCellsProbesByBarycentricWeights)
{
    struct Case
    {
        Vector3f position;
        float weights[4];
        int cell;
    };
    const float third = 1.0f / 3.0f;
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0, 1}, 0},                     // at corner 3: that probe alone
        {{0.25f, 0.25f, 0.25f}, {0.25f, 0.25f, 0.25f, 0.25f}, 0}, // the centroid
        {{0.5f, 0.25f, 0}, {0.5f, 0.25f, 0, 0.25f}, 0},   // on a face: one weight 0
        {{1, 1, 1}, {third, third, third, 0}, 1},         // past the hull on the face's normal
    };
    for (const Case& c : cases)
    {
        float sh[kProbeCoefficientFloats], weights[4], t = 0;
        int cell = -1;
        m_Probes->SampleAtPosition(c.position, nullptr, sh, cell, weights, t);
        ASSERT_EQ(cell, c.cell) << c.position.x;
        const Tetrahedron& found = m_Probes->m_Tetrahedra[std::size_t(cell)];
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(weights[i], c.weights[i], 1e-5f) << c.position.x << " weight " << i;
        for (int j = 0; j < kProbeCoefficientFloats; j += 13)
        {
            float expected = 0;
            for (int i = 0; i < (found.IsOuter() ? 3 : 4); ++i)
                expected += c.weights[i] * float(100 * found.indices[i] + j);
            EXPECT_NEAR(sh[j], expected, 1e-3f) << c.position.x << " coefficient " << j;
        }
    }
}

TEST_F(LightProbesTest, OuterCellsFindTheirDistanceFromTheFace)
{
    float weights[4], t = 0;
    ComputeOuterCellWeights(m_Probes->m_BakedPositions, m_Probes->m_HullRays, {1, 1, 1}, m_Probes->m_Tetrahedra[1],
                            weights, t);
    EXPECT_NEAR(t, 2.0f / std::sqrt(3.0f), 1e-5f);
    // From the inner side the cell only sends the walk back through neighbour 3.
    ComputeOuterCellWeights(m_Probes->m_BakedPositions, m_Probes->m_HullRays, {0.1f, 0.1f, 0.1f},
                            m_Probes->m_Tetrahedra[1], weights, t);
    EXPECT_EQ(weights[3], -1.0f);
    EXPECT_EQ(weights[0], 0.0f);

    // A cubic cell: t^3 - 8 = 0 has the real root 2.
    Tetrahedron cubic = m_Probes->m_Tetrahedra[1];
    cubic.indices[3] = -1;
    cubic.matrix = Matrix3x4f();
    cubic.matrix.Get(2, 3) = -8;
    ComputeOuterCellWeights(m_Probes->m_BakedPositions, m_Probes->m_HullRays, {1, 1, 1}, cubic, weights, t);
    EXPECT_NEAR(t, 2.0f, 1e-5f);
    // t^3 - 3t = 0 (three real roots: the trigonometric branch) gives sqrt(3).
    cubic.matrix.Get(1, 3) = -3;
    cubic.matrix.Get(2, 3) = 0;
    ComputeOuterCellWeights(m_Probes->m_BakedPositions, m_Probes->m_HullRays, {1, 1, 1}, cubic, weights, t);
    EXPECT_NEAR(t, std::sqrt(3.0f), 1e-5f);
}

TEST_F(LightProbesTest, TheWalkStartsFromTheGivenCellOrCellZero)
{
    float weights[4], t = 0;
    int steps = -1;
    int cell = 1; // the right cell already: no step
    m_Probes->LocateTetrahedron({1, 1, 1}, cell, weights, t, steps);
    EXPECT_EQ(cell, 1);
    EXPECT_EQ(steps, 0);
    cell = 7; // past the count: from cell 0, one step outwards
    m_Probes->LocateTetrahedron({1, 1, 1}, cell, weights, t, steps);
    EXPECT_EQ(cell, 1);
    EXPECT_EQ(steps, 1);
}

TEST_F(LightProbesTest, WithoutTetrahedraEverySampleIsZero)
{
    m_Probes->m_Tetrahedra.clear();
    float sh[kProbeCoefficientFloats], weights[4] = {1, 1, 1, 1}, t = 0;
    int cell = 0;
    m_Probes->SampleAtPosition({0.2f, 0.2f, 0.2f}, nullptr, sh, cell, weights, t);
    EXPECT_EQ(cell, -1);
    for (float w : weights)
        EXPECT_EQ(w, 0.0f);
    for (float c : sh)
        EXPECT_EQ(c, 0.0f);
}

TEST_F(LightProbesTest, LoadedDataThatDoesNotFitIsRefusedNamingTheAsset)
{
    m_Probes->SetName("Baked probes");
    struct Case
    {
        const char* what;
        void (*spoil)(LightProbes&);
        const char* message;
    };
    const Case cases[] = {
        {"index past the probes", [](LightProbes& p) { p.m_Tetrahedra[0].indices[2] = 4; }, "names probe 4 of 4"},
        {"negative inner index", [](LightProbes& p) { p.m_Tetrahedra[0].indices[0] = -3; }, "names probe -3"},
        {"no tetrahedra", [](LightProbes& p) { p.m_Tetrahedra.clear(); }, "no tetrahedra"},
        {"NaN position",
         [](LightProbes& p) { p.m_BakedPositions[2].y = std::numeric_limits<float>::quiet_NaN(); }, "not a number"},
        {"short coefficients", [](LightProbes& p) { p.m_BakedCoefficients.pop_back(); }, "counts differ"},
    };
    for (const Case& c : cases)
    {
        SetUp();
        m_Probes->SetName("Baked probes");
        c.spoil(*m_Probes);
        const Bytes bytes = WriteObject(*m_Probes);
        auto* loaded =
            static_cast<LightProbes*>(Object::Produce(LightProbes::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        LogCapture log;
        ReadObject(*loaded, bytes);
        EXPECT_NE(log.Text().find("Light probes 'Baked probes' are refused"), std::string::npos) << c.what << log.Text();
        EXPECT_NE(log.Text().find(c.message), std::string::npos) << c.what << log.Text();
        EXPECT_TRUE(loaded->IsEmpty()) << c.what;
        EXPECT_TRUE(loaded->m_BakedPositions.empty()) << c.what;
        float sh[kProbeCoefficientFloats], weights[4], t = 0;
        int cell = -1;
        loaded->SampleAtPosition({0.2f, 0.2f, 0.2f}, nullptr, sh, cell, weights, t);
        EXPECT_EQ(cell, -1) << c.what;
        DestroySingleObject(loaded);
        TearDown();
    }
    SetUp();
}

TEST_F(LightProbesTest, SoundDataSurvivesTheStoredForm)
{
    const Bytes bytes = WriteObject(*m_Probes);
    // Name, then four counted arrays: 4 x 12, 4 x 108, 2 x 80 and 4 x 12 bytes.
    auto* loaded =
        static_cast<LightProbes*>(Object::Produce(LightProbes::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    LogCapture log;
    const ReadResult read = ReadObject(*loaded, bytes);
    EXPECT_FALSE(read.outOfBounds);
    EXPECT_EQ(read.end, bytes.size());
    EXPECT_EQ(bytes.size(), 4 + 4 + 4 * 12 + 4 + 4 * 108 + 4 + 2 * 80 + 4 + 4 * 12);
    EXPECT_EQ(log.Text(), "");
    ASSERT_EQ(loaded->m_Tetrahedra.size(), 2u);
    EXPECT_EQ(loaded->m_Tetrahedra[1].indices[3], -2);
    EXPECT_FLOAT_EQ(loaded->m_Tetrahedra[1].matrix.Get(2, 3), m_Probes->m_Tetrahedra[1].matrix.Get(2, 3));
    EXPECT_FLOAT_EQ(loaded->m_BakedCoefficients[3].sh[26], 326.0f);
    DestroySingleObject(loaded);
}
TEST_F(LightProbesTest, DamagedAndSavedInputsAreReadSafely)
{
    const Bytes seed = WriteObject(*m_Probes);
    LogCapture quiet;
    for (std::size_t word = 0; word < seed.size() / 4; ++word)
        for (std::uint32_t value : {0u, 1u, 4u, 0x7F800000u, 0xFFFFFFFFu, 0x7FC00000u, 0x80000000u})
        {
            Bytes damaged = seed;
            std::memcpy(damaged.data() + 4 * word, &value, 4);
            FuzzLightProbesInput(damaged.data(), damaged.size());
        }
    for (std::size_t length = 0; length < seed.size(); length += 7)
        FuzzLightProbesInput(seed.data(), length);
    ReplaySavedFuzzInputs(PROBE_FUZZ_CRASHES_DIR, &FuzzLightProbesInput);
}
} // namespace
