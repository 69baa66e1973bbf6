/*
 * Feeds one long-lived shape holder a run of four-corner boxes and compares each answer with a
 * polygon built from scratch from the same corners. A null answer has to coincide with corners the
 * validity check refuses. Since the holder lives through the whole run, what it kept from one step
 * is put to the test by the next.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/KeptBoxShape2D.h"

namespace
{
using Corners = Vector2f[4];

// What a box's rebuild made before shapes were kept: the check, then the hull.
bool FreshShape(const Corners& corners, b2PolygonShape& out)
{
    if (!IsValidPolygon2D(corners, 4))
        return false;
    b2Vec2 vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = b2Vec2(corners[i].x, corners[i].y);
    // Starting from a default shape keeps anything an earlier use left in out from reaching the
    // comparison.
    out = b2PolygonShape();
    out.Set(vertices, 4);
    return true;
}

bool SameShape(const b2PolygonShape& a, const b2PolygonShape& b)
{
    // The counts are compared first, so the later byte counts fit both arrays. Bytes tell -0.0f
    // from 0.0f, which == would not.
    return a.m_count == b.m_count && a.m_radius == b.m_radius &&
           std::memcmp(&a.m_centroid, &b.m_centroid, sizeof a.m_centroid) == 0 &&
           std::memcmp(a.m_vertices, b.m_vertices, sizeof a.m_vertices[0] * a.m_count) == 0 &&
           std::memcmp(a.m_normals, b.m_normals, sizeof a.m_normals[0] * a.m_count) == 0;
}
} // namespace

// Every answer is the fresh build's, bit for bit, through repeats, changes
// of one corner, a change of zero's sign only, invalid corners and back.
TEST(KeptBoxShape2D, AnswersWhatAFreshBuildOfTheSameCornersGives)
{
    const Corners box = {{-0.5f, -0.25f}, {0.5f, -0.25f}, {0.5f, 0.25f}, {-0.5f, 0.25f}};
    const Corners moved = {{-0.5f, -0.25f}, {0.5f, -0.25f}, {0.5f, 0.25f}, {-0.5f, 0.3f}};
    const Corners zeros = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    const Corners signedZeros = {{-0.0f, 0.0f}, {1.0f, -0.0f}, {1.0f, 1.0f}, {-0.0f, 1.0f}};
    const Corners flat = {{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}, {3.0f, 0.0f}};
    const Corners tiny = {{0.0f, 0.0f}, {0.01f, 0.0f}, {0.01f, 0.01f}, {0.0f, 0.01f}};
    // Order matters: adjacent repeats ask for a kept answer, and box after flat asks for recovery
    // from a refusal.
    const Corners* sequence[] = {&box, &box, &moved, &box, &zeros, &signedZeros, &signedZeros, &flat,
                                 &flat, &box, &tiny, &box};
    KeptBoxShape2D kept;
    for (size_t step = 0; step < std::size(sequence); ++step)
    {
        SCOPED_TRACE(step);
        b2PolygonShape fresh;
        const bool valid = FreshShape(*sequence[step], fresh);
        const b2PolygonShape* answer = kept.ShapeOf(*sequence[step]);
        ASSERT_EQ(answer != nullptr, valid);
        if (valid)
        {
            EXPECT_TRUE(SameShape(*answer, fresh));
        }
    }
}
