#pragma once
// Turns the alpha of a pixel rectangle into closed outlines (outer
// boundaries '+' and holes '-') and a triangle mesh covering every solid
// pixel. Coordinates are pixel corners: x = column, y = row as passed, from
// 0 to width and 0 to height. Pipeline: corner-grid mask (optionally
// dilated), boundary tracing, straightening with an outward offset,
// simplification to a vertex budget, rounding, tessellation.
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"

#include <cstdint>
#include <vector>

// A bit grid; points outside it read 0 and ignore writes.
struct OutlineMask
{
    int width = 0;
    int height = 0;
    int bitCount = 0;
    int wordCount = 0;
    std::vector<uint32_t> bits;

    void Resize(int w, int h);
    bool Get(int x, int y) const;
    void Set(int x, int y);
    void Toggle(int x, int y);
    void Clear(int x, int y);
    // Toggles the points x0 <= x < x1 of row y (clipped to the grid).
    void ToggleRow(int x0, int x1, int y);
    // Bits index .. index + 2 (index = x + y * width) as bits 0-2; all three
    // must lie in the grid.
    unsigned GetThreeAt(unsigned index) const;
    // Index of the first set bit in row order from word fromWord on, or -1.
    int FindFirstSet(int fromWord = 0) const;
};

struct OutlineVertex
{
    float x = 0, y = 0;
    float nx = 0, ny = 0;         // outward unit normal, or zero
    int32_t convexity = 0;        // +1 or -1
    float error = 0;              // sum of the removal costs that moved or re-linked it
    float cost = 0;               // -1: may not be removed
    float neighbourOffset = 0;    // how far a removal moves the neighbours
};
static_assert(sizeof(OutlineVertex) == 32);

enum OutlineSign : int32_t
{
    kOutlineOuter = '+',
    kOutlineHole = '-',
};

struct OutlineContour
{
    std::vector<OutlineVertex> vertices;
    int width = 0;
    int height = 0;
    int32_t sign = kOutlineOuter;
    float area = 0;
    float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    std::vector<OutlineVertex> saved; // straightened and offset, before simplification
    std::vector<int32_t> changed;     // indices whose cost must be recomputed

    OutlineContour() = default;
    // traced: the boundary's grid points in order.
    OutlineContour(const std::vector<Vector2f>& traced, int w, int h, int32_t contourSign, float contourArea,
                   float offset);
};

class SpriteOutlineGenerator
{
public:
    // pixels: RGBA32 rows, width * height of them. reduction: fraction of each
    // contour's vertices to remove (0..1), negative for automatic. A pixel is
    // solid when its alpha is above alphaThreshold. mode 1 simplifies by
    // growing the outline only; any other mode refines farthest points.
    void Generate(const uint8_t* pixels, int width, int height, float reduction, unsigned alphaThreshold,
                  bool detectHoles, unsigned dilate, float offset, int mode);

    int GetPathCount() const { return int(m_Contours.size()); }
    // A copy of contour index with its collinear vertices removed.
    void GetPath(int index, OutlineContour& out) const;
    // Three indices per triangle; with no contours both outputs stay as they were.
    void Triangulate(std::vector<Vector2f>& vertices, std::vector<int32_t>& indices) const;
    // False, and rect untouched, without contours.
    bool GetBoundingRect(Rectf& rect) const;

    const std::vector<OutlineContour>& GetContours() const { return m_Contours; }

    // A corner of the pixel grid, as the boundary trace visits it.
    struct TracePoint
    {
        int x, y;
        bool operator==(const TracePoint&) const = default;
    };

private:
    bool TraceNextContour(std::vector<Vector2f>& points, int32_t& sign, float& area);
    void EraseTracedRegion(const std::vector<TracePoint>& points);

    std::vector<OutlineContour> m_Contours;
    OutlineMask m_SolidMask;
    OutlineMask m_WorkMask;
    int m_TraceBudget = 0;
    int m_TraceScanWord = 0; // no bit before this word of the work mask is set
    std::vector<TracePoint> m_TracePoints; // the trace's buffer, kept for the next one
};

// The outline steps, exposed for the tests.
int OutlineDirectionCode(float ax, float ay, float bx, float by);
void BuildOutlineMask(OutlineMask& mask, const uint8_t* pixels, int width, int height, unsigned alphaThreshold,
                      unsigned dilate);
float ComputeAutoReduction(const std::vector<OutlineContour>& contours, float signedAreaSum);
void SimplifyContour(OutlineContour& contour, float reduction, int mode);
void RemoveCollinearVertices(std::vector<OutlineVertex>& vertices);
bool SegmentCrossesContour(const std::vector<OutlineVertex>& contour, Vector2f a, Vector2f b);
