#pragma once
// The per-vertex half of building a canvas's meshes: the runs packed into
// meshes under the 16-bit vertex limit, each run's vertices transformed into
// canvas space and coloured straight into the mesh's vertex memory, and each
// run's whole-quad indices and sub-mesh record.
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Meshes/MeshTypes.h"
#include "Runtime/UI/CanvasDrawOrder.h"

namespace UI
{
// A mesh holds fewer vertices than this.
constexpr int kBatchVertexLimit = 65536;

// The runs one mesh takes, by mesh index.
struct MeshRunRange
{
    int firstRun = 0;
    int runCount = 0;
};

// Runs are taken in order; a mesh is closed before the run that would reach
// the limit, so a run of the limit or more has a mesh of its own (and the
// mesh before it may take none). No runs: no meshes.
std::vector<MeshRunRange> PackRunsIntoMeshes(const DrawRun* runs, int runCount);

// (1, 1, 1, alpha rounded to 8 bits / 255).
ColorRGBAf CanvasColorForAlpha(float canvasAlpha);

// Writes the batchable runs' vertices from `out` on: positions through each
// element's matrix, normals and tangents through its normalised rotation,
// colour = vertex x element colour x (group alpha x canvas alpha), in
// linear space when `linear`. Extends `bounds` (mesh) and writes one box per
// run into `runBounds` (empty for runs without vertices). Returns the
// vertices written.
int WriteBatchVertices(const DrawRun* runs, int runCount, const ColorRGBAf& canvasColor, bool linear, UIVertex* out,
                       MinMaxAABB& bounds, MinMaxAABB* runBounds);

// WriteBatchVertices with, in the same pass, WriteBatchIndices' indices
// (CountBatchIndices of them from `indices` on) and one sub-mesh record per
// run: its indices' byte offset and count, triangles, the vertices they span
// (first 0 when it has none) and its box as centre and extents (zero when
// empty). Returns the vertices written.
int WriteBatchMesh(const DrawRun* runs, int runCount, const ColorRGBAf& canvasColor, bool linear, UIVertex* out,
                   MinMaxAABB& bounds, uint16_t* indices, SubMesh* subMeshes);

// Six indices per whole quad of each run's own vertices, offset by the run's
// first vertex; leftover vertices of a run get none. Returns the indices
// written; `indexCounts` (one per run) receives each run's count.
int WriteBatchIndices(const DrawRun* runs, int runCount, uint16_t* out, int* indexCounts);
// One run's part of that: its indices from its first vertex on (none for a
// run that is not batchable). Returns the indices written.
inline int WriteRunIndices(const DrawRun& run, int firstVertex, uint16_t* out);
// The indices WriteBatchIndices writes for these runs.
int CountBatchIndices(const DrawRun* runs, int runCount);

// Inline, for the mesh's one pass over its runs.
// Indices 0 1 2 2 3 0 from the first vertex on, as 16-bit values wrapping
// each on its own. While no lane can carry into the next, as two words of
// lanes: first + (0, 1, 2, 2) and first + (3, 0).
inline void WriteQuad(uint16_t* out, int first)
{
    const int pattern[6] = {0, 1, 2, 2, 3, 0};
    if (first < 0 || first > 0xffff - 3)
    {
        for (int i = 0; i < 6; ++i)
            out[i] = uint16_t(first + pattern[i]);
        return;
    }
    const uint64_t lanes = uint64_t(first) * 0x0001000100010001u;
    const uint64_t head = lanes + 0x0002000200010000u;
    const uint32_t tail = uint32_t(lanes) + 0x00000003u;
    std::memcpy(out, &head, sizeof head);
    std::memcpy(out + 4, &tail, sizeof tail);
}

inline int WriteRunIndices(const DrawRun& run, int firstVertex, uint16_t* out)
{
    const int quads = run.batchable ? run.vertexCount / 4 : 0;
    for (int q = 0; q < quads; ++q)
        WriteQuad(out + 6 * q, firstVertex + 4 * q);
    return 6 * quads;
}
} // namespace UI
