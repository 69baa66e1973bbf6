// The legacy renderer's corners, texture coordinates, sheet table, sort,
// size limit, bounds and visibility, without a device.
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/Legacy/Tests/LegacyParticleTestSupport.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
void ExpectCornerNear(const Vector3f& actual, const Vector3f& expected, const char* what = "")
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// Place fills the emitter's own particle array by hand and Quads runs the renderer over it with
// `frame`, so a test prepares particles, settings and frame first and calls Quads last.
class ParticleRendererTest : public LegacyParticleTest
{
protected:
    void SetUp() override
    {
        LegacyParticleTest::SetUp();
        emitter = MakeEmitter<EllipsoidParticleEmitter>();
        emitter->GetSettings().emit = false;
        renderer = Add<ParticleRenderer>(*emitter->GetGameObjectPtr());
        // Identity view, sizes limited to 10 at depth -10.
        frame.sizeDepthFactor = -1;
    }

    // Appends a particle at full energy. The returned reference points into the array, so use it
    // before the next Place, whose push_back may move the records.
    Particle& Place(Vector3f position, float size = 2, Vector3f velocity = {0, 0, 0}, float rotation = 0)
    {
        Particle p;
        p.position = position;
        p.size = size;
        p.velocity = velocity;
        p.rotation = rotation;
        p.energy = p.startEnergy = 1;
        p.color = ColorRGBA32{10, 20, 30, 40};
        emitter->GetParticles().push_back(p);
        return emitter->GetParticles().back();
    }
    // Particle i owns vertices 4 * i to 4 * i + 3. The buffer is new on each call, so a test can
    // change a mode and call this again.
    std::vector<LegacyParticleVertex> Quads()
    {
        std::vector<LegacyParticleVertex> out(emitter->GetParticles().size() * 4);
        renderer->WriteQuads(frame, emitter->GetParticles().data(), emitter->GetParticles().size(), out.data());
        return out;
    }

    EllipsoidParticleEmitter* emitter = nullptr;
    ParticleRenderer* renderer = nullptr;
    ParticleRenderer::QuadFrame frame;
};

TEST_F(ParticleRendererTest, ABillboardIsASquareAroundTheParticle)
{
    Place({1, 2, -10});
    const auto q = Quads();
    ExpectCornerNear(q[0].position, {0, 3, -10});
    ExpectCornerNear(q[1].position, {2, 3, -10});
    ExpectCornerNear(q[2].position, {2, 1, -10});
    ExpectCornerNear(q[3].position, {0, 1, -10});
    const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(q[k].u, u[k]);
        EXPECT_EQ(q[k].v, v[k]);
        EXPECT_EQ(q[k].normal, Vector3f(0, 0, 1));
        EXPECT_EQ(q[k].color, (ColorRGBA32{10, 20, 30, 40}));
    }
}

TEST_F(ParticleRendererTest, SizesAreLimitedByDepth)
{
    Place({0, 0, -1}, 4); // limit 1 at depth -1
    // In perspective the limit is sizeDepthFactor * depth = -1 * -1 = 1, so size 4 is cut to 1 and
    // the corner lies half of that, 0.5, from the centre.
    frame.orthographic = false;
    auto q = Quads();
    ExpectCornerNear(q[1].position, {0.5f, 0.5f, -1});
    frame.orthographic = true;
    // In the orthographic case sizeConstant alone is the limit: size 4 is cut to 3, half of which
    // is 1.5. The depth no longer matters.
    frame.sizeConstant = 3;
    q = Quads();
    ExpectCornerNear(q[1].position, {1.5f, 1.5f, -1});
}

// The switch to the rotated formula lasts for the rest of the WriteQuads call. The first and third
// particles are equal, yet their corners differ because the one between them is rotated, so the
// array order affects the result.
TEST_F(ParticleRendererTest, RotatedFormsTakeOverFromTheFirstRotatedParticle)
{
    renderer->GetSettings().stretchParticles = kLegacyHorizontalBillboard;
    frame.planeA = {1, 0, 0};
    frame.planeB = {0, 0, 1};
    Place({0, 0, -10}, 2, {}, 0);
    Place({0, 0, -10}, 2, {}, 0.5f);
    Place({0, 0, -10}, 2, {}, 0);
    const auto q = Quads();
    ExpectCornerNear(q[0].position, {-1, 0, -9}, "unrotated plane: h (B - A)");
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    ExpectCornerNear(q[4].position, {c, 0, -10 + s}, "rotated plane: h (c A + s B)");
    ExpectCornerNear(q[8].position, {1, 0, -10}, "still rotated at rotation 0: h A");
}

TEST_F(ParticleRendererTest, RotatedBillboardTurnsTheCorners)
{
    Place({0, 0, -10}, 2, {}, 1.5707964f);
    // Positive rotation turns the square clockwise on screen: C0, at (-1, 1) without rotation,
    // ends at (1, 1), and the other corners each move on one place in the same way.
    const auto q = Quads();
    // A quarter turn: C0 = h (s - c, s + c) = (1, 1).
    ExpectCornerNear(q[0].position, {1, 1, -10});
    ExpectCornerNear(q[1].position, {1, -1, -10});
    ExpectCornerNear(q[2].position, {-1, -1, -10});
    ExpectCornerNear(q[3].position, {-1, 1, -10});
}

TEST_F(ParticleRendererTest, StretchedQuadsRunAlongTheVelocity)
{
    renderer->GetSettings().lengthScale = 2;
    renderer->GetSettings().velocityScale = 0.5f;
    Place({0, 0, -10}, 1, {2, 0, 0});
    for (auto [mode, tailX] : {std::pair{kLegacyStretched, -3.0f}, std::pair{kLegacyStretchedForward, 3.0f}})
    {
        renderer->GetSettings().stretchParticles = mode;
        const auto q = Quads();
        // k = 0.5 + 2 * 1 / 2 = 1.5, so the other end is 3 units along or back.
        EXPECT_NEAR(q[1].position.x, tailX, 1e-5f) << mode;
        // The side offset is half of size 1. Its sign is left open here; the next check only asks
        // that corners 0 and 3 lie on opposite sides.
        EXPECT_NEAR(std::fabs(q[0].position.y), 0.5f, 1e-5f) << mode;
        EXPECT_NEAR(q[0].position.y, -q[3].position.y, 1e-5f) << mode;
    }
}

// A zero velocity gives neither a direction nor a length to stretch along, so the corners must
// meet at the particle as finite numbers, not as the result of dividing by the speed.
TEST_F(ParticleRendererTest, StretchedAtRestCollapsesToAPoint)
{
    renderer->GetSettings().stretchParticles = kLegacyStretched;
    Place({1, 1, -10}, 1);
    const auto q = Quads();
    for (int k = 0; k < 4; ++k)
        ExpectCornerNear(q[k].position, {1, 1, -10});
}

TEST_F(ParticleRendererTest, StretchedForwardTowardsTheCameraUsesTheScreenX)
{
    renderer->GetSettings().stretchParticles = kLegacyStretchedForward;
    // The velocity lies along the view axis, so its screen part is zero although the speed is not.
    // Without a replacement direction the quad would have no side vector.
    Place({0, 0, -10}, 2, {0, 0, 1});
    const auto q = Quads();
    // The direction (1, 0) gives the side vector (0, h).
    ExpectCornerNear(q[0].position, {0, 1, -10});
    ExpectCornerNear(q[3].position, {0, -1, -10});
}

TEST_F(ParticleRendererTest, AnUnknownModeDrawsNothingVisible)
{
    renderer->GetSettings().stretchParticles = 9;
    Place({1, 2, -10});
    for (const LegacyParticleVertex& v : Quads())
        EXPECT_EQ(v.position, Vector3f(0, 0, 0));
}

TEST_F(ParticleRendererTest, TheSheetTableRunsFromTheTopRow)
{
    renderer->GetSettings().uvAnimation = UVAnimation{2, 2, 1};
    renderer->BuildUVRects();
    const auto& rects = renderer->GetUVRects();
    ASSERT_EQ(rects.size(), 4u);
    // Each entry is the lower left corner in u and v, then the width and height. With two rows the
    // top one starts at v = 0.5, and it is listed first, left to right.
    const Vector4f expected[4] = {{0, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 0.5f, 0.5f}, {0.5f, 0, 0.5f, 0.5f}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rects[std::size_t(i)], expected[i]) << i;
}

TEST_F(ParticleRendererTest, SheetsWithoutATableUseThePlainCoordinates)
{
    struct Case
    {
        std::int32_t x, y;
        std::int32_t xAfter, yAfter;
    };
    // One tile, tiles of 0 or less (set to 1), and a product past any table.
    for (const Case& c : {Case{1, 1, 1, 1}, Case{0, -4, 1, 1}, Case{65536, 65536, 65536, 65536}})
    {
        // 65536 * 65536 is 2^32, too large for a 32-bit product. That case keeps its tile counts
        // and just gets no table, whereas counts below 1 are written back as 1.
        renderer->GetSettings().uvAnimation = UVAnimation{c.x, c.y, 1};
        renderer->BuildUVRects();
        EXPECT_TRUE(renderer->GetUVRects().empty()) << c.x << " x " << c.y;
        EXPECT_EQ(renderer->GetSettings().uvAnimation.xTile, c.xAfter);
        EXPECT_EQ(renderer->GetSettings().uvAnimation.yTile, c.yAfter);
    }
    emitter->GetParticles().resize(0);
    Place({0, 0, -10});
    // The settings still hold the last case's 65536 x 65536 tiles, so this quad is written with an
    // empty table and C0 keeps the plain v of 1.
    EXPECT_EQ(Quads()[0].v, 1.0f);
}

struct SheetCase
{
    const char* name;
    float energy, startEnergy, cycles;
    float u0, v0; // C0 of the rectangle shown
};

class SheetIndexTest : public ParticleRendererTest, public testing::WithParamInterface<SheetCase>
{
};

TEST_P(SheetIndexTest, ShowsTheRectangleOfItsLifeSoFar)
{
    const SheetCase& c = GetParam();
    renderer->GetSettings().uvAnimation = UVAnimation{2, 2, c.cycles};
    renderer->BuildUVRects();
    Particle& p = Place({0, 0, -10});
    p.energy = c.energy;
    p.startEnergy = c.startEnergy;
    const auto q = Quads();
    EXPECT_FLOAT_EQ(q[0].u, c.u0);
    EXPECT_FLOAT_EQ(q[0].v, c.v0);
}

// Rectangles 0..3 have C0 at (0, 1), (0.5, 1), (0, 0.5), (0.5, 0.5).
INSTANTIATE_TEST_SUITE_P(Cases, SheetIndexTest,
                         testing::Values(SheetCase{"Newborn", 1, 1, 1, 0, 1},
                                         SheetCase{"QuarterGone", 0.7f, 1, 1, 0.5f, 1},
                                         SheetCase{"NearlyDead", 0.1f, 1, 1, 0.5f, 0.5f},
                                         SheetCase{"DeadWrapsToTheFirst", 0, 1, 1, 0, 1},
                                         SheetCase{"TwoCyclesRunTwice", 0.3f, 1, 2, 0.5f, 1},
                                         SheetCase{"MoreThanItsStartIsNewborn", 2, 1, 1, 0, 1},
                                         SheetCase{"NaNEnergyIsDead", std::numeric_limits<float>::quiet_NaN(), 1, 1, 0, 1},
                                         SheetCase{"ZeroStartEnergy", 1, 0, 1, 0, 1},
                                         SheetCase{"HugeCyclesStayInTheTable", 0.5f, 1, 1e30f, 0, 1}),
                         [](const testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

TEST_F(ParticleRendererTest, SortingOrdersFarthestFirstStablyAndKeepsTheOrder)
{
    // View depth is z here: farthest is the most negative.
    const float depths[] = {-2, -5, -1, -5, -3};
    // x carries the creation index, so the order after sorting can be read back from the
    // positions.
    for (int i = 0; i < 5; ++i)
        Place({float(i), 0, depths[i]});
    ParticleArray& particles = emitter->GetParticles();
    renderer->SortByDepth(Matrix4x4f(), particles.data(), particles.size());
    const float order[] = {1, 3, 4, 0, 2}; // the two at -5 keep their order
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(particles[std::size_t(i)].position.x, order[i]) << i;
}

TEST_F(ParticleRendererTest, BoundsPadTheParticleBoxAndFollowTheSpace)
{
    Transform* transform = emitter->GetGameObjectPtr()->GetTransform();
    transform->SetPosition({10, 0, 0});
    LegacyEmitterState& state = emitter->GetEmitterState();
    state.bounds = MinMaxAABB();
    state.bounds.Encapsulate({1, 1, 1});
    state.bounds.Encapsulate({3, 1, 1});
    state.grownMaxSize = 2;
    // This is half the diagonal of a square with side 2, about 1.414, the farthest a billboard's
    // corner gets from its particle at any rotation.
    const float pad = 2 * 0.70710677f;
    for (bool world : {true, false})
    {
        state.worldSpace = world;
        renderer->BoundsChanged();
        renderer->UpdateTransformInfo();
        const TransformInfo& info = renderer->GetTransformInfo();
        const AABB& own = world ? info.worldAABB : info.localAABB;
        const AABB& other = world ? info.localAABB : info.worldAABB;
        ExpectCornerNear(own.m_Center, {2, 1, 1});
        ExpectCornerNear(own.m_Extent, {1 + pad, pad, pad});
        // The other box goes through the transform at x = 10: world to local gives 2 - 10 = -8,
        // and local to world gives 2 + 10 = 12.
        ExpectCornerNear(other.m_Center, world ? Vector3f(-8, 1, 1) : Vector3f(12, 1, 1));
    }
}

TEST_F(ParticleRendererTest, StretchedBoundsReachTheTails)
{
    renderer->GetSettings().stretchParticles = kLegacyStretched;
    renderer->GetSettings().lengthScale = 2;
    Place({0, 0, 0}, 1, {1, 0, 0});
    LegacyEmitterState& state = emitter->GetEmitterState();
    state.worldSpace = true;
    state.bounds = MinMaxAABB();
    state.bounds.Encapsulate({0, 0, 0});
    // With no padding and a single point as the particle box, the whole extent comes from the
    // tail: size 1 times lengthScale 2 reaches 2 units against the velocity.
    state.grownMaxSize = 0;
    renderer->BoundsChanged();
    renderer->UpdateTransformInfo();
    const AABB& box = renderer->GetTransformInfo().worldAABB;
    EXPECT_NEAR(box.m_Center.x - box.m_Extent.x, -2.0f, 1e-5f) << "the tail 2 sizes back";
    EXPECT_NEAR(box.m_Center.x + box.m_Extent.x, 0.0f, 1e-5f);
}

TEST_F(ParticleRendererTest, VisibleExactlyWhileTheEmitterHasParticles)
{
    renderer->UpdateRenderer();
    EXPECT_FALSE(renderer->GetVisible());
    Place({0, 0, 0});
    renderer->UpdateRenderer();
    EXPECT_TRUE(renderer->GetVisible());
    // Emptying the array is the only change made here; UpdateRenderer is what brings the visible
    // flag into line.
    emitter->GetParticles().resize(0);
    renderer->UpdateRenderer();
    EXPECT_FALSE(renderer->GetVisible());
}
} // namespace

namespace
{
// Nothing was ever encapsulated, so the emitter's box is still the inverted, infinite empty one.
// It must not reach the transform info, and grownMaxSize 1 must not pad it either: the extent
// stays 0.
TEST_F(ParticleRendererTest, AnEmitterThatNeverHadParticlesGivesAnEmptyBoxAtTheOrigin)
{
    emitter->GetEmitterState().grownMaxSize = 1;
    renderer->BoundsChanged();
    renderer->UpdateTransformInfo();
    const AABB& box = renderer->GetTransformInfo().worldAABB;
    EXPECT_EQ(box.m_Center, Vector3f(0, 0, 0));
    EXPECT_EQ(box.m_Extent, Vector3f(0, 0, 0));
}
} // namespace
