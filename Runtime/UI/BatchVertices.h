#pragma once
// The per-vertex half of building a canvas's meshes: the runs packed into
// meshes under the 16-bit vertex limit, each run's vertices transformed into
// canvas space and coloured straight into the mesh's vertex memory, and each
// run's whole-quad indices.
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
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

// Six indices per whole quad of each run's own vertices, offset by the run's
// first vertex; leftover vertices of a run get none. Returns the indices
// written; `indexCounts` (one per run) receives each run's count.
int WriteBatchIndices(const DrawRun* runs, int runCount, uint16_t* out, int* indexCounts);
// The indices WriteBatchIndices writes for these runs.
int CountBatchIndices(const DrawRun* runs, int runCount);
} // namespace UI
