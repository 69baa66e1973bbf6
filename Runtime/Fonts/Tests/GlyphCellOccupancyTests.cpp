#include "Runtime/Fonts/GlyphCellOccupancy.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
struct Cell
{
    int x, y, width, height;
};

bool Overlaps(const Cell& u, const Cell& r)
{
    return u.x + u.width > r.x && u.y + u.height > r.y && u.x < r.x + r.width && u.y < r.y + r.height;
}
} // namespace

// Cells packed without overlap across word edges and past the map's first
// size; every query answers as comparing it with each cell does.
TEST(GlyphCellOccupancy, AnswersAsComparingWithEveryCell)
{
    std::mt19937 random(11);
    GlyphCellOccupancy occupancy;
    std::vector<Cell> cells;
    auto freeByList = [&](const Cell& r) {
        for (const Cell& u : cells)
            if (Overlaps(u, r))
                return false;
        return true;
    };
    for (int round = 0; round < 3000; ++round)
    {
        const Cell r{int(random() % 300) - 20, int(random() % 300) - 20, 1 + int(random() % 70), 1 + int(random() % 40)};
        const bool free = freeByList(r);
        ASSERT_EQ(occupancy.IsFree(r.x, r.y, r.width, r.height), free) << r.x << "," << r.y << " " << r.width << "x" << r.height;
        if (free && r.x >= 0 && r.y >= 0 && round % 3 == 0)
        {
            occupancy.Add(r.x, r.y, r.width, r.height);
            cells.push_back(r);
        }
    }
    EXPECT_GT(cells.size(), 10u);
    occupancy.Clear();
    for (const Cell& u : cells)
        EXPECT_TRUE(occupancy.IsFree(u.x, u.y, u.width, u.height));
}

// Sliding a free rectangle left or up stops where stepping a pixel at a time
// while it stays free stops: at a cell, at the limit, past the map's edges.
TEST(GlyphCellOccupancy, SlidesStopWhereSteppingAPixelAtATimeStops)
{
    std::mt19937 random(5);
    GlyphCellOccupancy occupancy;
    for (int i = 0; i < 60; ++i)
    {
        const int x = int(random() % 200), y = int(random() % 200);
        const int width = 1 + int(random() % 30), height = 1 + int(random() % 30);
        if (occupancy.IsFree(x, y, width, height))
            occupancy.Add(x, y, width, height);
    }
    int slid = 0;
    for (int round = 0; round < 4000; ++round)
    {
        const Cell r{int(random() % 330), int(random() % 330), 1 + int(random() % 70), 1 + int(random() % 40)};
        if (!occupancy.IsFree(r.x, r.y, r.width, r.height))
            continue;
        const int stop = int(random() % 3);
        int left = r.x;
        while (left - 1 >= stop && occupancy.IsFree(left - 1, r.y, r.width, r.height))
            --left;
        int up = r.y;
        while (up - 1 >= stop && occupancy.IsFree(r.x, up - 1, r.width, r.height))
            --up;
        ASSERT_EQ(occupancy.SlideLeft(r.x, r.y, r.height, stop), left) << r.x << "," << r.y << " h" << r.height;
        ASSERT_EQ(occupancy.SlideUp(r.x, r.y, r.width, stop), up) << r.x << "," << r.y << " w" << r.width;
        slid += (left != r.x && left != stop) + (up != r.y && up != stop);
    }
    EXPECT_GT(slid, 100) << "most slides should stop at a cell";
}

// Rectangles as wide as a large glyph span whole words between their end words.
TEST(GlyphCellOccupancy, WideRectanglesSeeCellsInTheirMiddleWords)
{
    GlyphCellOccupancy occupancy;
    occupancy.Add(150, 40, 3, 3); // in the third word
    occupancy.Add(300, 0, 10, 10);
    EXPECT_FALSE(occupancy.IsFree(10, 0, 240, 100));
    EXPECT_TRUE(occupancy.IsFree(10, 43, 240, 100)) << "below the small cell";
    EXPECT_TRUE(occupancy.IsFree(153, 0, 147, 100)) << "between the cells";
    EXPECT_FALSE(occupancy.IsFree(153, 0, 148, 100));
    EXPECT_FALSE(occupancy.IsFree(0, 9, 400, 1));
    EXPECT_TRUE(occupancy.IsFree(0, 10, 150, 300));
}

TEST(GlyphCellOccupancy, NeighboursTouchingAnEdgeAreFree)
{
    GlyphCellOccupancy occupancy;
    occupancy.Add(60, 10, 8, 5); // across the first word edge
    EXPECT_FALSE(occupancy.IsFree(67, 14, 1, 1));
    EXPECT_TRUE(occupancy.IsFree(68, 10, 4, 5));
    EXPECT_TRUE(occupancy.IsFree(52, 10, 8, 5));
    EXPECT_TRUE(occupancy.IsFree(60, 15, 8, 5));
    EXPECT_TRUE(occupancy.IsFree(60, 5, 8, 5));
    EXPECT_FALSE(occupancy.IsFree(0, 0, 1000, 1000));
}
