// Turning a triangle list into one strip: triangle adjacency by sorted edge
// records, strips grown from the least connected triangles along the best
// of three start edges, their winding fixed, and all strips joined with
// degenerate windows.
#include "Runtime/Meshes/RadixSort.h"
#include "Runtime/Meshes/TriangleStrips.h"

#include <algorithm>

namespace
{
// Edge numbers run from 0 to 2, so the top two bits of a real link are never both set and no link
// equals this value.
constexpr uint32_t kNoNeighbour = 0xFFFFFFFFu;
constexpr uint32_t kTriangleMask = 0x3FFFFFFFu;

struct AdjacentTriangle
{
    int corners[3];
    // The low 30 bits hold the neighbour's index, the top two the shared edge's number within that
    // neighbour: triangle 5 met at its edge 2 is 5 | 2 << 30.
    uint32_t links[3] = {kNoNeighbour, kNoNeighbour, kNoNeighbour}; // edges (A, B), (A, C), (B, C)

    // Direction is ignored. The result indexes links, so the table of ends has to keep the same
    // edge order as links and BuildAdjacency.
    int EdgeOf(int u, int v) const
    {
        const int ends[3][2] = {{0, 1}, {0, 2}, {1, 2}};
        for (int e = 0; e < 3; ++e)
        {
            const int a = corners[ends[e][0]], b = corners[ends[e][1]];
            if ((a == u && b == v) || (a == v && b == u))
                return e;
        }
        return -1;
    }
    int OtherThan(int u, int v) const
    {
        for (int corner : corners)
            if (corner != u && corner != v)
                return corner;
        return -1;
    }
    // Corner order is the winding: two triangles facing the same way run along their shared edge
    // in opposite directions.
    bool HasDirectedEdge(int from, int to) const
    {
        for (int k = 0; k < 3; ++k)
            if (corners[k] == from && corners[(k + 1) % 3] == to)
                return true;
        return false;
    }
};

// False when an edge is shared by three or more triangles.
bool BuildAdjacency(const int* indices, uint32_t triangleCount, std::vector<AdjacentTriangle>& triangles)
{
    triangles.resize(triangleCount);
    const uint32_t edgeCount = triangleCount * 3;
    std::vector<uint32_t> smaller(edgeCount), larger(edgeCount), owner(edgeCount);
    const int ends[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (uint32_t t = 0; t < triangleCount; ++t)
    {
        AdjacentTriangle& triangle = triangles[t];
        for (int k = 0; k < 3; ++k)
            triangle.corners[k] = indices[3 * t + k];
        for (int e = 0; e < 3; ++e)
        {
            const uint32_t a = uint32_t(triangle.corners[ends[e][0]]), b = uint32_t(triangle.corners[ends[e][1]]);
            smaller[3 * t + e] = std::min(a, b);
            larger[3 * t + e] = std::max(a, b);
            owner[3 * t + e] = t;
        }
    }
    RadixSort sort;
    // The sort is stable and starts from its previous order, so the least important key goes
    // first. Afterwards records with equal larger and smaller corners lie side by side, ordered by
    // triangle.
    sort.Sort(owner.data(), edgeCount);
    sort.Sort(smaller.data(), edgeCount);
    sort.Sort(larger.data(), edgeCount);
    const std::vector<uint32_t>& ranks = sort.GetRanks();

    for (uint32_t i = 0; i < edgeCount;)
    {
        uint32_t end = i + 1;
        while (end < edgeCount && smaller[ranks[end]] == smaller[ranks[i]] && larger[ranks[end]] == larger[ranks[i]])
            ++end;
        if (end - i > 2)
            return false;
        // An edge with a single record is a border and keeps kNoNeighbour.
        if (end - i == 2)
        {
            const uint32_t t0 = owner[ranks[i]], t1 = owner[ranks[i + 1]];
            const int u = int(smaller[ranks[i]]), v = int(larger[ranks[i]]);
            const int e0 = triangles[t0].EdgeOf(u, v), e1 = triangles[t1].EdgeOf(u, v);
            triangles[t0].links[e0] = t1 | (uint32_t(e1) << 30);
            triangles[t1].links[e1] = t0 | (uint32_t(e0) << 30);
        }
        i = end;
    }
    return true;
}

// Writes from `vertices[at]` on: a, b, then one vertex per triangle walked.
// Answers the number of vertices written.
// A triangle counts as used when it is in a strip already or was walked by
// the candidate of this generation.
struct UseMarks
{
    std::vector<uint8_t> inStrip;
    // Holds the generation of the last candidate that walked the triangle, so raising the counter
    // forgets earlier walks without clearing the array. GrowCandidate raises it before tracking,
    // which leaves 0 to mean not walked yet.
    std::vector<uint32_t> walkedBy;
    uint32_t generation = 0;

    bool Used(uint32_t t) const { return inStrip[t] != 0 || walkedBy[t] == generation; }
};

// Walks from triangle to triangle across the edge made by the two newest vertices. The start
// triangle is taken without a check, so at least 3 vertices are written, and n triangles give n +
// 2. The order of a and b has to agree with parity: 0 when the start triangle winds from a to b, 1
// when it winds the other way.
int TrackStrip(const std::vector<AdjacentTriangle>& triangles, uint32_t start, int a, int b, int parity,
               int* vertices, int* walked, UseMarks& marks)
{
    int count = 0;
    vertices[count++] = a;
    vertices[count++] = b;
    uint32_t current = start;
    for (;;)
    {
        const AdjacentTriangle& triangle = triangles[current];
        const int d = triangle.OtherThan(a, b);
        vertices[count++] = d;
        walked[count - 3] = int(current);
        marks.walkedBy[current] = marks.generation;
        const int edge = triangle.EdgeOf(b, d);
        const uint32_t link = edge < 0 ? kNoNeighbour : triangle.links[edge];
        if (link == kNoNeighbour)
            break;
        const uint32_t next = link & kTriangleMask;
        // Strip windows alternate in winding, so the direction the neighbour must have on the
        // shared edge flips at each step. A neighbour facing the other way ends the strip.
        if (marks.Used(next) || !(parity == 0 ? triangles[next].HasDirectedEdge(d, b) : triangles[next].HasDirectedEdge(b, d)))
            break;
        parity ^= 1;
        a = b;
        b = d;
        current = next;
    }
    return count;
}

struct StripCandidate
{
    std::vector<int> vertices;
    std::vector<int> walked;
    int length = 0;
    int forward = 0;
};

// The strip through `start` grown to both sides from one start edge.
void GrowCandidate(const std::vector<AdjacentTriangle>& triangles, uint32_t start, int a, int b, UseMarks& marks,
                   StripCandidate& out)
{
    ++marks.generation;
    const std::size_t room = 2 * (triangles.size() + 3);
    if (out.vertices.size() < room)
    {
        out.vertices.resize(room);
        out.walked.resize(room);
    }
    const int f = TrackStrip(triangles, start, a, b, 0, out.vertices.data(), out.walked.data(), marks);
    // Turning the forward track round puts the start triangle last, so the second track can leave
    // through the start edge and append in place. With f = 5, v0..v4 becomes v4..v0, and tracking
    // resumes at index 2 from v2, v1, writing v0 again.
    std::reverse(out.vertices.begin(), out.vertices.begin() + f);
    std::reverse(out.walked.begin(), out.walked.begin() + (f - 2));
    const int at = f - 3;
    const int backward = TrackStrip(triangles, start, out.vertices[std::size_t(at)], out.vertices[std::size_t(at) + 1],
                                    1, out.vertices.data() + at, out.walked.data() + at, marks);
    out.forward = f;
    // The start triangle's three vertices belong to both tracks and are counted once.
    out.length = f + backward - 3;
}

// Answers the triangles added.
int GrowBestStrip(const std::vector<AdjacentTriangle>& triangles, uint32_t start, UseMarks& marks,
                  StripCandidate (&scratch)[2], std::vector<int>& stripIndices, std::vector<int>& stripLengths)
{
    const int* c = triangles[start].corners;
    // The pairs follow the triangle's own winding, as the forward track's parity of 0 requires.
    const int edges[3][2] = {{c[0], c[1]}, {c[2], c[0]}, {c[1], c[2]}};
    StripCandidate* best = &scratch[0];
    StripCandidate* candidate = &scratch[1];
    best->length = 0;
    for (const auto& edge : edges)
    {
        GrowCandidate(triangles, start, edge[0], edge[1], marks, *candidate);
        // Swapping the pointers keeps the best candidate's buffers from being overwritten by the
        // next one. On equal lengths the earlier edge wins.
        if (candidate->length > best->length)
            std::swap(best, candidate);
    }
    const StripCandidate& chosen = *best;
    // Triangles walked by losing candidates stay free for later strips.
    for (int k = 0; k < chosen.length - 2; ++k)
        marks.inStrip[std::size_t(chosen.walked[std::size_t(k)])] = 1;

    std::vector<int> strip(chosen.vertices.begin(), chosen.vertices.begin() + chosen.length);
    // An odd forward track leaves the first triangle reversed.
    if (chosen.forward % 2 == 1)
    {
        // With one or two triangles, exchanging the middle vertices keeps the same triangles and
        // flips their winding: 1 2 3 4 becomes 1 3 2 4.
        if (chosen.length <= 4)
            std::swap(strip[1], strip[2]);
        else
        {
            std::reverse(strip.begin(), strip.end());
            // Reversal alone corrects the winding when the length is odd. For an even length, such
            // as 6 with a forward track of 3, the repeated first vertex shifts every window by one
            // place.
            if ((chosen.length - chosen.forward) % 2 == 1)
                strip.insert(strip.begin(), strip.front());
        }
    }
    stripIndices.insert(stripIndices.end(), strip.begin(), strip.end());
    // The stored length includes a repeated first vertex, while the returned count is of real
    // triangles.
    stripLengths.push_back(int(strip.size()));
    return chosen.length - 2;
}

void JoinStrips(const std::vector<int>& indices, const std::vector<int>& lengths, std::vector<int>& out)
{
    std::size_t first = 0;
    for (std::size_t s = 0; s < lengths.size(); ++s)
    {
        const int* strip = indices.data() + first;
        int length = lengths[s];
        if (s > 0)
        {
            // A strip has to begin at an even position to keep its winding. Two linking vertices
            // preserve parity, so an odd size needs one more: 1 2 3 and 4 5 6 join as 1 2 3 3 4 4
            // 4 5 6.
            const bool odd = out.size() % 2 == 1;
            out.push_back(out.back());
            out.push_back(strip[0]);
            if (odd)
            {
                // A strip that already starts with a repeated vertex can give that one up, which
                // shifts parity without adding another.
                if (length > 1 && strip[1] == strip[0])
                {
                    ++strip;
                    --length;
                }
                else
                    out.push_back(strip[0]);
            }
        }
        out.insert(out.end(), strip, strip + length);
        // Advances by the stored length, since the local one may have been shortened.
        first += std::size_t(lengths[s]);
    }
}
} // namespace

bool Stripify(const int* indices, int count, std::vector<int>& out)
{
    out.clear();
    // One or two indices left over after the last full triangle are ignored.
    const uint32_t triangleCount = count > 0 ? uint32_t(count) / 3 : 0;
    if (triangleCount == 0)
        return false;
    std::vector<AdjacentTriangle> triangles;
    if (!BuildAdjacency(indices, triangleCount, triangles))
        return false;

    std::vector<uint32_t> connectivity(triangleCount);
    for (uint32_t t = 0; t < triangleCount; ++t)
        connectivity[t] = uint32_t(std::count_if(std::begin(triangles[t].links), std::end(triangles[t].links),
                                                 [](uint32_t link) { return link != kNoNeighbour; }));
    RadixSort order;
    order.Sort(connectivity.data(), triangleCount);

    UseMarks marks;
    marks.inStrip.assign(triangleCount, 0);
    marks.walkedBy.assign(triangleCount, 0);
    StripCandidate scratch[2];
    std::vector<int> stripIndices, stripLengths;
    stripIndices.reserve(1024);
    // Least connected triangles start first, before other strips use up their few neighbours;
    // equal counts keep input order. Triangles already taken by an earlier strip are passed over,
    // so each one lands in exactly one strip.
    for (uint32_t rank : order.GetRanks())
        if (!marks.inStrip[rank])
            GrowBestStrip(triangles, rank, marks, scratch, stripIndices, stripLengths);

    std::vector<int> joined;
    JoinStrips(stripIndices, stripLengths, joined);
    out.assign(joined.begin(), joined.end());
    out.shrink_to_fit();
    return true;
}
