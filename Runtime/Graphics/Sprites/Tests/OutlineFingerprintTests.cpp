// Every bit the outline generator produces, over 400 seeded pictures and six
// settings, folded into one fingerprint per setting. The fingerprints were
// taken when this test was written; a faster generator must keep them: any
// change of a vertex, a normal, a cost, a removal order or a triangle shows.
#include <gtest/gtest.h>

#include "Runtime/Graphics/Sprites/SpriteOutlineGenerator.h"
#include "Runtime/Graphics/Sprites/Testing/AlphaPictures.h"

#include <cstring>
#include <random>

namespace
{
struct Fingerprint
{
    uint64_t value = 0xcbf29ce484222325ull;

    void Add(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i)
            value = (value ^ bytes[i]) * 0x100000001b3ull;
    }
    void Add(float f) { Add(&f, sizeof f); }
    void Add(int32_t i) { Add(&i, sizeof i); }
};

struct Setting
{
    float reduction;
    unsigned threshold;
    bool holes;
    unsigned dilate;
    float offset;
    int mode;
};

// Blobs with holes, sparse noise and blocky patterns, 8 to 127 pixels a side.
AlphaPicture SeededPicture(std::mt19937& random, int round)
{
    const int width = 8 + int(random() % 120), height = 8 + int(random() % 120);
    AlphaPicture picture(width, height);
    const int style = round % 4;
    if (style < 2)
    {
        const int blobs = 1 + int(random() % 4);
        for (int b = 0; b < blobs; ++b)
        {
            const float cx = float(random() % unsigned(width)), cy = float(random() % unsigned(height));
            const float r = 2.0f + float(random() % unsigned(std::max(width, height) / 2 + 1));
            picture.FillCircle(cx, cy, r, uint8_t(128 + random() % 128));
            if (style == 1)
                picture.FillCircle(cx + float(random() % 9) - 4, cy, r * 0.4f, 0);
        }
    }
    else if (style == 2)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (random() % 100 < 30)
                    picture.SetAlpha(x, y, uint8_t(random()));
    }
    else
    {
        const unsigned a = 2 + random() % 9, b = 50 + random() % 400;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const unsigned i = unsigned(y * width + x);
                if (((i / a) ^ (i / b)) % 3 == 0)
                    picture.SetAlpha(x, y, 255);
            }
    }
    return picture;
}

void AddOutput(Fingerprint& print, const SpriteOutlineGenerator& generator)
{
    for (const OutlineContour& contour : generator.GetContours())
    {
        print.Add(contour.sign);
        print.Add(contour.area);
        print.Add(contour.xmin), print.Add(contour.ymin), print.Add(contour.xmax), print.Add(contour.ymax);
        print.Add(int32_t(contour.vertices.size()));
        for (const OutlineVertex& v : contour.vertices)
            print.Add(&v, sizeof v);
    }
    std::vector<Vector2f> vertices;
    std::vector<int32_t> indices;
    generator.Triangulate(vertices, indices);
    print.Add(int32_t(vertices.size()));
    for (const Vector2f& v : vertices)
        print.Add(v.x), print.Add(v.y);
    print.Add(int32_t(indices.size()));
    if (!indices.empty())
        print.Add(indices.data(), indices.size() * sizeof(int32_t));
    Rectf bounds;
    if (generator.GetBoundingRect(bounds))
        print.Add(bounds.x), print.Add(bounds.y), print.Add(bounds.width), print.Add(bounds.height);
}
} // namespace

TEST(OutlineFingerprintTest, SeededPicturesGiveTheFirstWrittenOutputs)
{
    const Setting settings[] = {
        {-1.0f, 0, true, 1, 1.0f, 1},  // the sprite's render mesh
        {0.75f, 0, true, 1, 1.0f, 1},  // a collider
        {0.3f, 100, true, 0, 0.0f, 1}, // light reduction, no offset
        {0.9f, 0, false, 3, 2.0f, 1},  // heavy reduction, wide dilation
        {0.5f, 0, true, 0, 1.0f, 0},   // farthest-point refinement
        {0.0f, 200, true, 2, 0.5f, 1}, // no reduction, high threshold
    };
    const uint64_t expected[] = {
        277999151905145140ull,  18061692398981224033ull, 7904989911905697325ull,
        5469910494709568091ull, 4717929996721073456ull,  10063847981810234653ull,
    };
    for (size_t s = 0; s < std::size(settings); ++s)
    {
        const Setting& setting = settings[s];
        std::mt19937 random(7);
        Fingerprint print;
        for (int round = 0; round < 400; ++round)
        {
            const AlphaPicture picture = SeededPicture(random, round);
            SpriteOutlineGenerator generator;
            generator.Generate(picture.pixels.data(), picture.width, picture.height, setting.reduction,
                               setting.threshold, setting.holes, setting.dilate, setting.offset, setting.mode);
            AddOutput(print, generator);
        }
        EXPECT_EQ(print.value, expected[s]) << "setting " << s;
    }
}

namespace
{
// A comb of teeth of seeded heights along the top of a bar, with a row of
// square holes: contours of a thousand vertices and more, simplified with
// the edge list and, past its limit, the grid of edges.
AlphaPicture SeededComb(std::mt19937& random, int width)
{
    AlphaPicture picture(width, 160);
    picture.FillRect(0, 100, width, 160, 255);
    for (int x = 0; x + 2 <= width; x += 2)
        picture.FillRect(x, 100 - int(random() % 90), x + 2, 100, 255);
    for (int x = 8; x + 6 <= width; x += 12)
        picture.FillRect(x, 130, x + 4 + int(random() % 3), 136, 0);
    return picture;
}
} // namespace

TEST(OutlineFingerprintTest, LargeContoursGiveTheFirstWrittenOutputs)
{
    const Setting settings[] = {
        {0.75f, 0, true, 1, 1.0f, 1},
        {0.3f, 0, true, 0, 0.0f, 1},
        {0.95f, 0, true, 2, 2.0f, 1},
    };
    const uint64_t expected[] = {86665642546861209ull, 10347306008593921980ull, 15191878386532022931ull};
    for (size_t s = 0; s < std::size(settings); ++s)
    {
        const Setting& setting = settings[s];
        std::mt19937 random(11);
        Fingerprint print;
        size_t largest = 0;
        for (int width : {700, 1100, 1500, 5600})
        {
            const AlphaPicture picture = SeededComb(random, width);
            SpriteOutlineGenerator generator;
            generator.Generate(picture.pixels.data(), picture.width, picture.height, setting.reduction,
                               setting.threshold, setting.holes, setting.dilate, setting.offset, setting.mode);
            for (const OutlineContour& contour : generator.GetContours())
                largest = std::max(largest, contour.saved.size());
            AddOutput(print, generator);
        }
        EXPECT_GT(largest, 4200u) << "no contour past the edge list's limit, setting " << s;
        EXPECT_EQ(print.value, expected[s]) << "setting " << s;
    }
}
