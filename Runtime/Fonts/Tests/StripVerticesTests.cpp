// Camera-facing strip vertices.
#include "Runtime/Fonts/StripVertices.h"

#include <gtest/gtest.h>

namespace
{
struct Strip
{
    StripVertex vertices[8];
    MinMaxAABB bounds;
    LineParameters parameters;
    Strip()
    {
        parameters.vertices = vertices;
        parameters.bounds = &bounds;
    }
};

void ExpectAt(const StripVertex& v, float x, float y, float z)
{
    EXPECT_NEAR(v.position.x, x, 1e-4f);
    EXPECT_NEAR(v.position.y, y, 1e-4f);
    EXPECT_NEAR(v.position.z, z, 1e-4f);
}

const ColorRGBA32 kRed{255, 0, 0, 255};
const ColorRGBA32 kBlue{0, 0, 255, 255};
} // namespace

TEST(StripVertices, ThreePointExample)
{
    Strip strip;
    strip.parameters.startWidth = 1;
    strip.parameters.endWidth = 3;
    strip.parameters.m_StartColor = kRed;
    strip.parameters.m_EndColor = kBlue;
    const Vector3f points[] = {{0, 0, 10}, {1, 0, 10}, {2, 1, 10}};
    BuildStripVertices(strip.parameters, points, 3);
    const StripVertex* v = strip.vertices;
    ExpectAt(v[0], 0, 0.5f, 10);
    ExpectAt(v[1], 0, -0.5f, 10);
    ExpectAt(v[2], 0.2929f, 0.7071f, 10);
    ExpectAt(v[3], 1.7071f, -0.7071f, 10);
    ExpectAt(v[4], 0.9393f, 2.0607f, 10);
    ExpectAt(v[5], 3.0607f, -0.0607f, 10);
    EXPECT_EQ(v[0].color, kRed);
    EXPECT_EQ(v[2].color, (ColorRGBA32{128, 0, 128, 255}));
    EXPECT_EQ(v[5].color, kBlue);
    EXPECT_EQ(v[2].u, 0.5f);
    EXPECT_EQ(v[4].u, 1.0f);
    EXPECT_EQ(v[0].v, 1.0f);
    EXPECT_EQ(v[1].v, 0.0f);
    EXPECT_EQ(strip.bounds.m_Min, (Vector3f{0, 0, 10}));
    EXPECT_EQ(strip.bounds.m_Max, (Vector3f{2, 1, 10}));
}

TEST(StripVertices, SegmentAlongTheViewRayCollapses)
{
    Strip strip;
    const Vector3f points[] = {{0, 0, 5}, {0, 0, 10}};
    BuildStripVertices(strip.parameters, points, 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(std::isfinite(strip.vertices[i].position.x));
    ExpectAt(strip.vertices[0], 0, 0, 5);
    ExpectAt(strip.vertices[1], 0, 0, 5);
}

TEST(StripVertices, ScaleMovesPointsButNotTheWidth)
{
    Strip strip;
    strip.parameters.cameraMatrix[0] = 2;
    strip.parameters.cameraMatrix[5] = 2;
    strip.parameters.cameraMatrix[14] = 1;
    const Vector3f points[] = {{1, 0, 10}, {2, 0, 10}};
    BuildStripVertices(strip.parameters, points, 2);
    ExpectAt(strip.vertices[0], 2, 0.5f, 11);
    ExpectAt(strip.vertices[3], 4, -0.5f, 11); // the last point keeps the segment's direction
}

TEST(StripVertices, GradientEndsJustShortOfTheLastColour)
{
    Strip strip;
    const ColorRGBA32 gradient[5] = {{0, 0, 0, 0}, {10, 10, 10, 10}, {20, 20, 20, 20}, {0, 0, 0, 0},
                                     {255, 255, 255, 255}};
    strip.parameters.gradient = gradient;
    const Vector3f points[] = {{0, 0, 1}, {1, 0, 1}};
    BuildStripVertices(strip.parameters, points, 2);
    EXPECT_EQ(strip.vertices[0].color, gradient[0]);
    EXPECT_EQ(strip.vertices[2].color, (ColorRGBA32{254, 254, 254, 254}));
}
