// Quad corners, normals and sheet coordinates against hand-computed values,
// one particle at a time, with the view at the origin looking along -z.
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleQuadGeometry.h"
#include "Runtime/Particles/ParticleRenderArrays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>

namespace
{
constexpr float kHalfPi = 1.5707964f;
// The value is 1 / sqrt(2), the sine and cosine of 45 degrees: how far a corner reaches along each
// axis when half the diagonal is 1.
constexpr float kRoot2 = 0.70710677f;

// One row of the table: the particle, the settings that vary and the quad expected from them. Rows
// are filled in declaration order, so a new field fits best at the end with a default, as normal0
// has.
struct QuadCase
{
    const char* name;
    int mode;
    float normalDirection;
    Vector3f position, velocity;
    float rotation, size;
    // The expected corners treat depthFactor * z + constant as a ceiling on the size: factor 0
    // with constant 100 leaves a size of 2 alone, while -0.05 at z = -10 caps it at 0.5.
    float depthFactor, constant;
    Vector3f corners[4];
    std::optional<Vector3f> normal0 = std::nullopt;
};

// Runs one particle through GenerateQuads with identity matrices, so world and view space
// coincide. All four vertices go to `out`. A negative sheetFrame means no sheet, which takes both
// the null frame pointer and the false flag handed to MakeParticleQuadParams.
ParticleQuadVertex OneQuad(const QuadCase& c, ParticleQuadVertex out[4], int tilesX = 1, int tilesY = 1,
                           float sheetFrame = -1)
{
    ParticleBuffer particles;
    // The count must be set before element 0 is written. ASSERT_TRUE can't be used in a function
    // that returns a value, so a failure is recorded here and the run goes on.
    EXPECT_TRUE(particles.SetCount(1));
    particles.position[0] = c.position;
    particles.velocity[0] = c.velocity;
    particles.rotation[0] = c.rotation;
    ColorRGBA32 color{10, 20, 30, 40};
    float size = c.size;
    // `arrays` holds the addresses of two locals and a parameter, so it must not be kept beyond
    // this call.
    ParticleRenderArrays arrays{&color, &size, sheetFrame >= 0 ? &sheetFrame : nullptr, 1};
    // Settings not assigned below keep their defaults, so changing a default can move the corners
    // expected in the table.
    ParticleQuadSettings settings;
    settings.renderMode = c.mode;
    settings.normalDirection = c.normalDirection;
    Matrix4x4f identity;
    identity.SetIdentity();
    const ParticleQuadParams params = MakeParticleQuadParams(identity, identity, {0, 0, 0}, settings, tilesX, tilesY,
                                                             c.depthFactor, c.constant, sheetFrame >= 0);
    GenerateQuads(params, particles, arrays, out, 0, 1);
    return out[0];
}

void ExpectNear(const Vector3f& a, const Vector3f& b, const std::string& what)
{
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}
} // namespace

TEST(ParticleQuadGeometry, CornersAndNormals)
{
    const Vector3f p(0, 0, -10);
    // The limit -0.05 * -10 = 0.5 gives corners 0.25 from the centre. At z = 10 it is -0.5, and
    // the negative size carries each corner to the opposite side. Horizontal and vertical quads
    // take size 2 as their diagonal, so corners lie 0.7071 out on each axis, not 1. A stretched
    // quad starts at the particle and trails against its velocity.
    const QuadCase cases[] = {
        {"billboard: a square of side size", kParticleBillboard, 1, p, {}, 0, 2, 0, 100,
         {{-1, 1, -10}, {1, 1, -10}, {1, -1, -10}, {-1, -1, -10}}, Vector3f(0, 0, 1)},
        {"billboard turned a quarter", kParticleBillboard, 1, p, {}, kHalfPi, 2, 0, 100,
         {{1, 1, -10}, {1, -1, -10}, {-1, -1, -10}, {-1, 1, -10}}},
        {"size limited at its depth", kParticleBillboard, 1, p, {}, 0, 2, -0.05f, 0,
         {{-0.25f, 0.25f, -10}, {0.25f, 0.25f, -10}, {0.25f, -0.25f, -10}, {-0.25f, -0.25f, -10}}},
        {"behind a perspective camera: mirrored", kParticleBillboard, 1, {0, 0, 10}, {}, 0, 2, -0.05f, 0,
         {{0.25f, -0.25f, 10}, {-0.25f, -0.25f, 10}, {-0.25f, 0.25f, 10}, {0.25f, 0.25f, 10}}},
        {"normals in the plane", kParticleBillboard, 0, p, {}, 0, 2, 0, 100,
         {{-1, 1, -10}, {1, 1, -10}, {1, -1, -10}, {-1, -1, -10}}, Vector3f(-kRoot2, kRoot2, 0)},
        {"normals half way", kParticleBillboard, 0.5f, p, {}, 0, 2, 0, 100,
         {{-1, 1, -10}, {1, 1, -10}, {1, -1, -10}, {-1, -1, -10}}, Vector3f(-0.5f, 0.5f, kRoot2)},
        {"stretched twice its size", kParticleStretched, 1, p, {2, 0, 0}, 0, 1, 0, 100,
         {{0, -0.5f, -10}, {-2, -0.5f, -10}, {-2, 0.5f, -10}, {0, 0.5f, -10}}},
        {"stretched at rest: no length", kParticleStretched, 1, p, {}, 0, 1, 0, 100,
         {{0.5f, 0, -10}, {0.5f, 0, -10}, {-0.5f, 0, -10}, {-0.5f, 0, -10}}},
        {"horizontal: in the ground plane", kParticleHorizontal, 1, p, {}, 0, 2, 0, 100,
         {{-kRoot2, 0, -10 + kRoot2}, {kRoot2, 0, -10 + kRoot2}, {kRoot2, 0, -10 - kRoot2}, {-kRoot2, 0, -10 - kRoot2}},
         Vector3f(0, 1, 0)},
        {"vertical: upright", kParticleVertical, 1, p, {}, 0, 2, 0, 100,
         {{kRoot2, kRoot2, -10}, {-kRoot2, kRoot2, -10}, {-kRoot2, -kRoot2, -10}, {kRoot2, -kRoot2, -10}},
         Vector3f(0, 0, 1)},
    };
    for (const QuadCase& c : cases)
    {
        ParticleQuadVertex quad[4];
        OneQuad(c, quad);
        for (int k = 0; k < 4; ++k)
            ExpectNear(quad[k].position, c.corners[k], std::string(c.name) + ", corner " + std::to_string(k));
        if (c.normal0)
            ExpectNear(quad[0].normal, *c.normal0, std::string(c.name) + ", normal 0");
        // Four different channel values, so two swapped channels would show.
        EXPECT_EQ(quad[2].color, (ColorRGBA32{10, 20, 30, 40})) << c.name;
    }
}

TEST(ParticleQuadGeometry, SheetCoordinatesOfTwoFrames)
{
    const QuadCase c{"sheet", kParticleBillboard, 1, {0, 0, -10}, {}, 0, 2, 0, 100, {}};
    struct Case
    {
        float frame;
        Vector2f uv0, uv2;
        Vector4f tangent0;
    };
    // Frame 0.3 of 2 x 2 tiles is 0.3 * 4 = 1.2: tile 1 is column 1 of the top row, where v starts
    // at 1. The tangent holds the next tile's corner in x and y and the blend in z. Frame 1.0
    // gives tile 4, column 0 of row 2, so v starts at 1 - 2 * 0.5 = 0.
    const Case cases[] = {
        {-1, {0, 1}, {1, 0}, {0, 1, 0, 0}},             // no sheet: the whole texture
        {0.3f, {0.5f, 1}, {1, 0.5f}, {0, 0.5f, 0.2f, 0}}, // tile 1, blending 0.2 towards tile 2
        {1.0f, {0, 0}, {0.5f, -0.5f}, {0.5f, 0, 0, 0}},   // one past the last: a row beyond the sheet
    };
    for (const Case& s : cases)
    {
        ParticleQuadVertex quad[4];
        OneQuad(c, quad, 2, 2, s.frame);
        EXPECT_NEAR(quad[0].uv.x, s.uv0.x, 1e-6f) << s.frame;
        EXPECT_NEAR(quad[0].uv.y, s.uv0.y, 1e-6f) << s.frame;
        EXPECT_NEAR(quad[2].uv.x, s.uv2.x, 1e-6f) << s.frame;
        EXPECT_NEAR(quad[2].uv.y, s.uv2.y, 1e-6f) << s.frame;
        EXPECT_NEAR(quad[0].tangent.x, s.tangent0.x, 1e-6f) << s.frame;
        EXPECT_NEAR(quad[0].tangent.y, s.tangent0.y, 1e-6f) << s.frame;
        EXPECT_NEAR(quad[0].tangent.z, s.tangent0.z, 1e-5f) << s.frame;
    }
}

TEST(ParticleQuadGeometry, ModesOutsideTheQuadsWriteNothing)
{
    for (int mode : {4, 5, -1})
    {
        const QuadCase c{"other", mode, 1, {0, 0, -10}, {}, 0, 2, 0, 100, {}};
        ParticleQuadVertex quad[4];
        // A known pattern in every byte lets the loop below notice any write, padding included.
        std::memset(static_cast<void*>(quad), 0xab, sizeof(quad));
        OneQuad(c, quad);
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(quad);
        // ASSERT stops at the first changed byte; EXPECT could report one failure for each byte of
        // the four vertices.
        for (size_t i = 0; i < sizeof(quad); ++i)
            ASSERT_EQ(bytes[i], 0xab) << mode;
    }
}
