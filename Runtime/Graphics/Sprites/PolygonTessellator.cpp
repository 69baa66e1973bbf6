/*
 * Turns contours into a flat list of triangle corners through the GLU tessellator. AddContour
 * gathers points in State, and Tessellate feeds them to GLU, whose callbacks find that State again
 * through the polygon data pointer and append to the caller's vector. Contours stay stored after a
 * run, so the same set can be tessellated again under either winding rule.
 */
#include "Runtime/Graphics/Sprites/PolygonTessellator.h"

#include <GL/glu.h>

#include <array>
#include <cstring>
#include <deque>

struct PolygonTessellator::State
{
    // Created by the first Tessellate, reused by later ones and freed in the destructor.
    GLUtesselator* tess = nullptr;
    // GLU keeps pointers to its vertices until the polygon ends: a deque
    // never moves what it holds.
    std::deque<std::array<GLdouble, 3>> points;
    // Each contour lists indices into points.
    std::vector<std::vector<size_t>> contours;
    std::vector<Vector2f>* output = nullptr;
    // Corners before this position were in the caller's vector already and are kept.
    size_t outputStart = 0;
    bool failed = false;
};

namespace
{
// GLU's callback type is a function without arguments; the library calls
// each one back with its own signature.
using GluCallback = void (*)();

PolygonTessellator::State& StateOf(void* data) { return *static_cast<PolygonTessellator::State*>(data); }
} // namespace

void PolygonTessellator::OnBegin(unsigned, void*) {}

// Registering an edge-flag callback makes GLU emit independent triangles only.
void PolygonTessellator::OnEdgeFlag(unsigned char, void*) {}

// The vertex is the pointer given to gluTessVertex or the one OnCombine handed back, so both must
// point to coordinates.
void PolygonTessellator::OnVertex(void* vertex, void* data)
{
    const GLdouble* p = static_cast<const GLdouble*>(vertex);
    StateOf(data).output->push_back(Vector2f{float(p[0]), float(p[1])});
}

// GLU asks for a new vertex where edges cross or points merge. It is stored with the input points
// to outlive the call, but belongs to no contour, so later runs do not take it as input.
void PolygonTessellator::OnCombine(double coords[3], void*[4], float[4], void** out, void* data)
{
    State& state = StateOf(data);
    state.points.push_back({coords[0], coords[1], 0.0});
    *out = state.points.back().data();
}

void PolygonTessellator::OnError(unsigned, void* data) { StateOf(data).failed = true; }

PolygonTessellator::PolygonTessellator() : m_State(new State) {}

PolygonTessellator::~PolygonTessellator()
{
    if (m_State->tess != nullptr)
        gluDeleteTess(m_State->tess);
    delete m_State;
}

void PolygonTessellator::AddContour(const float* points, int count, size_t strideBytes)
{
    std::vector<size_t>& contour = m_State->contours.emplace_back();
    const auto* bytes = reinterpret_cast<const unsigned char*>(points);
    for (int i = 0; i < count; ++i)
    {
        float xy[2];
        // Copying bytes lets points sit inside larger vertex records: a stride of 20 reads x and y
        // at bytes 0, 20, 40.
        std::memcpy(xy, bytes + size_t(i) * strideBytes, sizeof(xy));
        contour.push_back(m_State->points.size());
        m_State->points.push_back({GLdouble(xy[0]), GLdouble(xy[1]), 0.0});
    }
}

bool PolygonTessellator::TessellateNonZero(std::vector<Vector2f>& triangleCorners)
{
    return Tessellate(GLU_TESS_WINDING_NONZERO, triangleCorners);
}

bool PolygonTessellator::TessellateOdd(std::vector<Vector2f>& triangleCorners)
{
    // Under this rule a contour nested in another cuts a hole whatever its direction; under the
    // nonzero rule the directions decide.
    return Tessellate(GLU_TESS_WINDING_ODD, triangleCorners);
}

bool PolygonTessellator::Tessellate(unsigned windingRule, std::vector<Vector2f>& triangleCorners)
{
    State& state = *m_State;
    if (state.tess == nullptr)
        state.tess = gluNewTess();
    if (state.tess == nullptr)
        return false;
    GLUtesselator* tess = state.tess;
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<GluCallback>(&OnBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<GluCallback>(&OnVertex));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<GluCallback>(&OnEdgeFlag));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<GluCallback>(&OnCombine));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<GluCallback>(&OnError));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, windingRule);
    // The points are flat in z, so the normal is given and GLU need not work one out.
    gluTessNormal(tess, 0.0, 0.0, 1.0);

    state.output = &triangleCorners;
    state.outputStart = triangleCorners.size();
    state.failed = false;
    gluTessBeginPolygon(tess, &state);
    for (const std::vector<size_t>& contour : state.contours)
    {
        gluTessBeginContour(tess);
        for (size_t index : contour)
            gluTessVertex(tess, state.points[index].data(), state.points[index].data());
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    // Whole triangles only.
    size_t produced = triangleCorners.size() - state.outputStart;
    // After an error the corners of this run are all dropped, and the caller's earlier ones
    // remain.
    if (state.failed)
        produced = 0;
    // With 4 corners before and 10 produced, the size becomes 4 + 10 - 1 = 13.
    triangleCorners.resize(state.outputStart + produced - produced % 3);
    state.output = nullptr;
    return !state.failed;
}
