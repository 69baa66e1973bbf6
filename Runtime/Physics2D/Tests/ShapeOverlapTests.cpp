/*
 * Compares ShapesOverlap and PlaceShape with Box2D's own b2TestOverlap and ComputeAABB, so the
 * expected answers come from the library and not from constants. The random tests draw polygons
 * and poses from one generator passed by reference, which means that an added or removed draw
 * changes every later case. Half of the random pairs are then moved to the edge of touching, where
 * a wrong decision is most likely to show. Fixed tables cover limits such as NaN and infinite
 * positions, and the remaining shape types.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "Runtime/Physics2D/ShapeOverlap2D.h"

namespace
{
// Half of the results are plain boxes, a quarter are four-cornered shapes near to a box, and a
// quarter have corners spread around a circle.
b2PolygonShape RandomPolygon(std::mt19937& random)
{
    std::uniform_real_distribution<float> size(0.05f, 2.0f);
    b2PolygonShape polygon;
    const unsigned kind = random() % 4;
    if (kind == 2)
    {
        // Four corners of a turned, sheared or slightly bent box, as colliders make them.
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f), angle(-3.0f, 3.0f);
        // About half of these shapes have no shear and two thirds have no bend, so true rectangles
        // occur here too.
        const float hx = size(random), hy = size(random), shear = random() % 2 ? 0.5f * unit(random) : 0.0f;
        const float bend = random() % 3 == 0 ? 1e-3f * unit(random) : 0.0f;
        const b2Rot turn(angle(random));
        const b2Vec2 offset(unit(random), unit(random));
        // Shear slides the top and bottom sides in opposite directions: with hx, hy = 1 and shear
        // = 0.5 the bottom runs from -1.5 to 0.5 and the top from -0.5 to 1.5. Bend moves a single
        // corner by at most 0.001, which leaves the left and right sides not quite parallel.
        const b2Vec2 local[4] = {{-hx - shear * hy, -hy}, {hx - shear * hy, -hy}, {hx + shear * hy + bend, hy}, {-hx + shear * hy, hy}};
        b2Vec2 corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = b2Mul(turn, local[i]) + offset;
        polygon.Set(corners, 4);
        return polygon;
    }
    if (kind < 2)
    {
        std::uniform_real_distribution<float> offset(-1.0f, 1.0f), angle(-3.0f, 3.0f);
        // C++ leaves the order in which arguments are evaluated open, so another compiler may
        // build other boxes from the same seed. The tests allow for this because they ask the
        // library about each case.
        polygon.SetAsBox(size(random), size(random), b2Vec2(offset(random), offset(random)), angle(random));
        return polygon;
    }
    // Corners around a circle, at jittered angles and distances: convex and never degenerate.
    b2Vec2 points[b2_maxPolygonVertices];
    // Gives 3 corners up to the library's maximum: with a maximum of 8, the remainder is 0 to 5
    // and the count 3 to 8.
    const int count = 3 + int(random() % (b2_maxPolygonVertices - 2));
    const float radius = size(random);
    std::uniform_real_distribution<float> jitter(0.0f, 0.6f), reach(0.5f, 1.0f);
    for (int i = 0; i < count; ++i)
    {
        // A jitter below 1 keeps each corner in its own slice, so the angles always ascend. With 4
        // corners, corner i lies between 90 * i and 90 * i + 54 degrees.
        const float angle = 6.2831853f * (float(i) + jitter(random)) / float(count);
        points[i].Set(radius * reach(random) * std::cos(angle), radius * reach(random) * std::sin(angle));
    }
    // Set builds the convex hull, and points inside it are dropped, so the polygon can end up with
    // fewer corners than count.
    polygon.Set(points, count);
    return polygon;
}

b2Transform RandomPose(std::mt19937& random, float reach)
{
    // The angles go slightly past half a turn either way, so every direction can occur.
    std::uniform_real_distribution<float> position(-reach, reach), angle(-3.2f, 3.2f);
    return b2Transform(b2Vec2(position(random), position(random)), b2Rot(angle(random)));
}

// Moves b along the line between the two poses until the pair sits at the
// edge of touching, then by a small random amount either way: most pairs
// land where the decision is closest.
void PlaceNearContact(std::mt19937& random, const b2Shape& a, const b2Transform& xfA, const b2Shape& b, b2Transform& xfB)
{
    b2Vec2 direction = xfB.p - xfA.p;
    // Two poses at the same place give no direction to move along, so the x axis is used.
    if (direction.Normalize() < b2_epsilon)
        direction.Set(1.0f, 0.0f);
    // Bisection: the distance tried replaces `inside` when the pair overlaps and `outside` when it
    // does not. Thirty halvings shrink the 8 units to about 7.5e-9, which is finer than a float
    // can resolve near 1.
    float inside = 0.0f, outside = 8.0f;
    for (int i = 0; i < 30; ++i)
    {
        const float middle = 0.5f * (inside + outside);
        xfB.p = xfA.p + middle * direction;
        (b2TestOverlap(&a, 0, &b, 0, xfA, xfB) ? inside : outside) = middle;
    }
    std::uniform_real_distribution<float> jitter(-0.03f, 0.03f);
    // The factor is 0, 1 or 2, so about a third of the pairs stay exactly at the distance found
    // and the others move by up to 0.03 or 0.06.
    xfB.p = xfA.p + (outside + jitter(random) * float(random() % 3)) * direction;
}
} // namespace

// Polygons of every size, shape and turn, near and far, far from the
// origin or not: always the library's own answer.
TEST(ShapeOverlap2D, PolygonPairsGetTheExactTestsAnswer)
{
    std::mt19937 random(7);
    int overlapping = 0, apart = 0;
    for (int i = 0; i < 40000; ++i)
    {
        const b2PolygonShape a = RandomPolygon(random), b = RandomPolygon(random);
        // Every fourth pair may lie thousands of units out, where neighbouring floats are up to
        // about 0.0005 apart and rounding matters most.
        const float reach = i % 4 == 3 ? 5000.0f : 6.0f;
        const b2Transform xfA = RandomPose(random, reach);
        // The second pose is drawn around the first and then shifted by it, so the pair stays
        // close together even far from the origin.
        b2Transform xfB = RandomPose(random, 3.0f);
        xfB.p += xfA.p;
        if (i % 2)
            PlaceNearContact(random, a, xfA, b, xfB);
        const bool expected = b2TestOverlap(&a, 0, &b, 0, xfA, xfB);
        ASSERT_EQ(expected, ShapesOverlap(a, xfA, b, xfB)) << i;
        (expected ? overlapping : apart) += 1;
    }
    // Both answers must occur often, or agreement with the library would prove little.
    EXPECT_GT(overlapping, 10000);
    EXPECT_GT(apart, 10000);
}

// A placed box's bounds are the library's tight box bit for bit: they pick
// the fixtures a sensor meets.
TEST(ShapeOverlap2D, PlacedBoundsAreTheLibrarysBox)
{
    std::mt19937 random(11);
    int boxes = 0;
    for (int i = 0; i < 4000; ++i)
    {
        const b2PolygonShape shape = RandomPolygon(random);
        const b2Transform xf = RandomPose(random, i % 2 ? 5000.0f : 6.0f);
        const PlacedShape2D placed = PlaceShape(shape, xf);
        // The box flag means four corners and not right angles: sheared and bent shapes have it as
        // well.
        ASSERT_EQ(shape.m_count == 4, placed.box) << i;
        if (!placed.box)
            continue;
        b2AABB expected;
        shape.ComputeAABB(&expected, xf, 0);
        // Compares bits and not values, so even 0.0 against -0.0 would fail.
        ASSERT_EQ(0, std::memcmp(&expected, &placed.bounds, sizeof expected)) << i;
        ++boxes;
    }
    EXPECT_GT(boxes, 1000);
}

struct OverlapCase
{
    const char* name;
    b2Vec2 positionB;
    float angleB;
};

// Boxes 1 wide with the library's skin: touching up to 1.02 apart.
TEST(ShapeOverlap2D, EdgeCasesGetTheExactTestsAnswer)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // In the corner case the gap is 0.01 on each axis, about 0.014 in all and within the 0.02 of
    // both skins. In the side case a box turned by 45 degrees reaches 0.707 from its centre, so
    // its corner is at 1.2 - 0.707 = 0.493, just inside the side at 0.5.
    const OverlapCase cases[] = {
        {"same place", {0, 0}, 0},
        {"sides flush", {1.0f, 0}, 0},
        {"skins just touching", {1.0199f, 0}, 0},
        {"skins just apart", {1.0201f, 0}, 0},
        {"corner to corner", {1.01f, 1.01f}, 0},
        {"corner into a side", {1.2f, 0.3f}, 0.785398f},
        {"far apart", {50.0f, -3.0f}, 1.0f},
        {"NaN position", {nan, 0}, 0},
        {"NaN angle", {0.5f, 0}, nan},
        {"infinite position", {inf, 0}, 0},
        {"huge but finite", {3e38f, 3e38f}, 0},
    };
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    const b2Transform xfA(b2Vec2(0, 0), b2Rot(0));
    for (const OverlapCase& c : cases)
    {
        const b2Transform xfB(c.positionB, b2Rot(c.angleB));
        // Both orders are asked, so the unusual pose is met as the first and as the second
        // argument.
        EXPECT_EQ(b2TestOverlap(&box, 0, &box, 0, xfA, xfB), ShapesOverlap(box, xfA, box, xfB)) << c.name;
        EXPECT_EQ(b2TestOverlap(&box, 0, &box, 0, xfB, xfA), ShapesOverlap(box, xfB, box, xfA)) << c.name;
    }
}

// Circles and edges, and shapes of several children, take the exact test.
TEST(ShapeOverlap2D, OtherShapesGetTheExactTestsAnswer)
{
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(-1, 0), b2Vec2(1, 0));
    const b2Vec2 points[] = {{-3, 2}, {-1, 0}, {1, 0}, {3, 2}};
    b2ChainShape chain;
    // Four points make three segments, each a child of its own; the last two arguments are the
    // neighbouring points before and after the chain.
    chain.CreateChain(points, 4, points[0], points[3]);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    const b2Shape* shapes[] = {&circle, &edge, &chain, &box};
    const b2Transform origin(b2Vec2(0, 0), b2Rot(0));
    // Pairs each shape with every other and itself, in both orders.
    for (const b2Shape* a : shapes)
        for (const b2Shape* b : shapes)
            for (float x : {0.0f, 0.6f, 0.99f, 1.05f, 2.5f})
            {
                const b2Transform xfB(b2Vec2(x, 0.45f), b2Rot(0.3f));
                bool expected = false;
                // A shape with several children overlaps as soon as one pair of children does, so
                // the library is asked for each pair until one answers yes.
                for (int i = 0; i < a->GetChildCount(); ++i)
                    for (int j = 0; j < b->GetChildCount(); ++j)
                        expected = expected || b2TestOverlap(a, i, b, j, origin, xfB);
                EXPECT_EQ(expected, ShapesOverlap(*a, origin, *b, xfB)) << a->GetType() << " " << b->GetType() << " " << x;
            }
}
