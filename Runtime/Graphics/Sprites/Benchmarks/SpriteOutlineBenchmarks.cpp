// Outline and triangulation of a 256 x 256 sprite with two holes, with the
// collider settings (detail 0.25), against the tessellator alone on the
// generator's final contours.
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Graphics/Sprites/PolygonTessellator.h"
#include "Runtime/Graphics/Sprites/SpriteOutlineGenerator.h"
#include "Runtime/Graphics/Sprites/Testing/AlphaPictures.h"

#include <benchmark/benchmark.h>

namespace
{
// Built once, on the first call, and shared by both benchmarks.
const AlphaPicture& TwoHoleSprite()
{
    static const AlphaPicture picture = [] {
        // The engine's heaps as the player starts them: without this the
        // generator's allocations go to the start-up fallback heap and its lock.
        InitializeMemory();
        AlphaPicture p(256, 256);
        p.FillCircle(128, 128, 120, 255);
        p.FillCircle(80, 128, 34, 0);
        p.FillCircle(176, 128, 34, 0);
        return p;
    }();
    return picture;
}

void GenerateLikeASprite(SpriteOutlineGenerator& generator)
{
    const AlphaPicture& p = TwoHoleSprite();
    // 0.75 is the tolerance for detail 0.25 (1 - 0.25), the same conversion GenerateSpriteOutline
    // applies before it calls the generator.
    generator.Generate(p.pixels.data(), p.width, p.height, 0.75f, 0, true, 1, 1.0f, 1);
}

void BM_OutlineAndTriangulate(benchmark::State& state)
{
    std::vector<Vector2f> vertices;
    std::vector<int32_t> indices;
    for (auto _ : state)
    {
        // A new generator each round, so the time covers its construction and destruction as well
        // as the work.
        SpriteOutlineGenerator generator;
        GenerateLikeASprite(generator);
        generator.Triangulate(vertices, indices);
        benchmark::DoNotOptimize(indices.data());
    }
    state.counters["contours"] = 0;
    // The loop's generators are gone by now, so one more untimed run supplies the contour count.
    SpriteOutlineGenerator generator;
    GenerateLikeASprite(generator);
    state.counters["contours"] = generator.GetPathCount();
    // indices lives outside the loop and still holds the last mesh; three entries make one
    // triangle.
    state.counters["triangles"] = double(indices.size() / 3);
}
BENCHMARK(BM_OutlineAndTriangulate);

void BM_TessellateFinalContoursOnly(benchmark::State& state)
{
    // Outline generation happens ahead of the loop, so only tessellation is timed.
    SpriteOutlineGenerator generator;
    GenerateLikeASprite(generator);
    std::vector<std::vector<OutlineVertex>> contours;
    for (const OutlineContour& contour : generator.GetContours())
    {
        contours.push_back(contour.vertices);
        // Works on the copy just pushed, leaving the generator's own contour as it was.
        RemoveCollinearVertices(contours.back());
    }
    std::vector<Vector2f> corners;
    for (auto _ : state)
    {
        // clear() keeps the capacity, so later rounds can reuse the buffer, while the tessellator
        // is new each time because contours are added to it.
        corners.clear();
        PolygonTessellator tessellator;
        for (const std::vector<OutlineVertex>& contour : contours)
            tessellator.AddContour(&contour[0].x, int(contour.size()), sizeof(OutlineVertex));
        tessellator.TessellateNonZero(corners);
        benchmark::DoNotOptimize(corners.data());
    }
    size_t vertices = 0;
    for (const auto& contour : contours)
        vertices += contour.size();
    state.counters["vertices"] = double(vertices);
}
BENCHMARK(BM_TessellateFinalContoursOnly);
} // namespace
