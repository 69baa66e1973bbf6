/*
 * Loads baked light probes and blends them into lighting coefficients for a world position. A
 * binary read ends with a check of the four arrays, and data that fails it is emptied, because the
 * sampling functions index without bounds checks. A sample picks a start cell, walks towards the
 * position by following the neighbour of the smallest weight, and then sums the cell's probes by
 * those weights. Inner cells get their weights from a matrix product, outer cells by solving a
 * polynomial for the distance along the hull rays. The renderer's cached cell index links one
 * sample to the next.
 */
#include "Runtime/Effects/LightProbes.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Graphics/Lightmaps/LightmapSettings.h"
#include "Runtime/Renderers/Renderer.h"

#include <cmath>
#include <string>

template<class TransferFunction> void ProbeCoefficients::Transfer(TransferFunction& transfer)
{
    // The table is sized by the constant, so raising kProbeCoefficientFloats without adding names
    // would leave null names at its end.
    static const char* const kNames[kProbeCoefficientFloats] = {
        "sh[0]",  "sh[1]",  "sh[2]",  "sh[3]",  "sh[4]",  "sh[5]",  "sh[6]",  "sh[7]",  "sh[8]",
        "sh[9]",  "sh[10]", "sh[11]", "sh[12]", "sh[13]", "sh[14]", "sh[15]", "sh[16]", "sh[17]",
        "sh[18]", "sh[19]", "sh[20]", "sh[21]", "sh[22]", "sh[23]", "sh[24]", "sh[25]", "sh[26]"};
    for (int i = 0; i < kProbeCoefficientFloats; ++i)
        transfer.Transfer(sh[i], kNames[i]);
}

template<class TransferFunction> void Tetrahedron::Transfer(TransferFunction& transfer)
{
    static const char* const kIndices[4] = {"indices[0]", "indices[1]", "indices[2]", "indices[3]"};
    static const char* const kNeighbors[4] = {"neighbors[0]", "neighbors[1]", "neighbors[2]", "neighbors[3]"};
    for (int i = 0; i < 4; ++i)
        transfer.Transfer(indices[i], kIndices[i]);
    for (int i = 0; i < 4; ++i)
        transfer.Transfer(neighbors[i], kNeighbors[i]);
    transfer.Transfer(matrix, "matrix");
}

void LightProbes::RegisterClass() { RegisterObjectClass<LightProbes>("LightProbes", false); }

template<class TransferFunction> void LightProbes::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_BakedPositions, "bakedPositions", 1);
    transfer.Transfer(m_BakedCoefficients, "bakedCoefficients");
    transfer.Transfer(m_Tetrahedra, "tetrahedra", 1);
    transfer.Transfer(m_HullRays, "hullRays", 1);
}

void LightProbes::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void LightProbes::VirtualTransfer(BinaryReadTransfer& transfer)
{
    // The check needs all four arrays, so it has to follow the complete transfer.
    Transfer(transfer);
    CheckLoadedData();
}
// The four arrays hold only numbers and no object references, so a remap has nothing to visit
// beyond the base class.
void LightProbes::VirtualTransfer(PPtrRemapTransfer& transfer) { Super::Transfer(transfer); }
void LightProbes::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

namespace
{
bool IsFinite(const Vector3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Why the arrays cannot be sampled safely, empty when they can.
std::string ProbeDataFault(const LightProbes& probes)
{
    // The count test comes first because the loop below uses one index for both positions and hull
    // rays. Four empty arrays pass; tetrahedra without probes fail at the first corner index.
    const std::size_t count = probes.m_BakedPositions.size();
    if (probes.m_BakedCoefficients.size() != count || probes.m_HullRays.size() != count)
        return "the position, coefficient and hull-ray counts differ";
    if (count > 0 && probes.m_Tetrahedra.empty())
        return "it has probes but no tetrahedra";
    for (std::size_t i = 0; i < count; ++i)
        if (!IsFinite(probes.m_BakedPositions[i]) || !IsFinite(probes.m_HullRays[i]))
            return "probe " + std::to_string(i) + " has a position or hull ray that is not a number";
    for (std::size_t c = 0; c < probes.m_Tetrahedra.size(); ++c)
    {
        const Tetrahedron& cell = probes.m_Tetrahedra[c];
        // An outer cell's indices[3] is a negative tag, not a probe. Neighbour indices are not
        // tested here, since the walk range-checks each one before following it.
        const int corners = cell.IsOuter() ? 3 : 4;
        for (int i = 0; i < corners; ++i)
            if (cell.indices[i] < 0 || std::size_t(cell.indices[i]) >= count)
                return "tetrahedron " + std::to_string(c) + " names probe " + std::to_string(cell.indices[i]) +
                       " of " + std::to_string(count);
    }
    return {};
}

// Picks the slot of the smallest weight, the face the position lies furthest beyond: {0.4, -0.3,
// 1.0, -0.1} gives 1. Ties go to the later slot, and the {0, 0, 0, -1} of an outer cell gives 3.
int SmallestWeightNeighbour(const float w[4])
{
    if (w[0] < w[1] && w[0] < w[2] && w[0] < w[3])
        return 0;
    if (w[1] < w[2] && w[1] < w[3])
        return 1;
    return w[2] < w[3] ? 2 : 3;
}

// std::pow returns NaN for a negative base with a fractional exponent, so the sign is handled
// apart.
double CubeRoot(double x) { return x > 0 ? std::pow(x, 1.0 / 3.0) : -std::pow(-x, 1.0 / 3.0); }

// A real root of t^3 + a t^2 + b t + c = 0.
float SolveCubic(float a, float b, float c)
{
    // Substituting t = s - a/3 removes the squared term and leaves s^3 + 3q s + 2r = 0, whose
    // discriminant is d.
    const double a3 = double(a) / 3.0;
    const double q = double(b) / 3.0 - a3 * a3;
    const double r = a3 * a3 * a3 - a3 * double(b) / 2.0 + double(c) / 2.0;
    const double d = q * q * q + r * r;
    // Negative d means three real roots and implies q < 0, so the square root is real and m is not
    // zero. The cosine form yields the largest root: a = -6, b = 11, c = -6 has roots 1, 2 and 3
    // and returns 3.
    if (d < 0)
    {
        const double s = std::sqrt(-q * q * q);
        const double theta = std::acos(-r / s);
        const double m = std::pow(s, 1.0 / 3.0);
        return float((m - q / m) * std::cos(theta / 3.0) - a3);
    }
    // Cardano's form for the other case: with a = b = 0 and c = -8, r is -4, d is 16, u is 2 and
    // the result is 2.
    const double u = CubeRoot(std::sqrt(d) - r);
    return float(u - a3 - q / u);
}

// The root of a t^2 + b t + c = 0 the outer cells use.
float SolveQuadratic(float a, float b, float c)
{
    // A tiny a would blow up the division, so the equation is then treated as linear, and as 0
    // when b is tiny too. Otherwise the root with the positive square root is taken: 1, -3, 2
    // gives 2.
    if (std::fabs(a) >= 1e-5f)
    {
        const float disc = b * b - 4.0f * a * c;
        return disc < 0.0f ? 0.0f : (0.5f / a) * (std::sqrt(disc) - b);
    }
    return std::fabs(b) <= 1e-5f ? 0.0f : -c / b;
}

float MatrixRow(const Matrix3x4f& m, int row, const Vector3f& p)
{
    return m.Get(row, 0) * p.x + m.Get(row, 1) * p.y + m.Get(row, 2) * p.z + m.Get(row, 3);
}
} // namespace

bool LightProbes::CheckLoadedData()
{
    const std::string fault = ProbeDataFault(*this);
    if (fault.empty())
        return true;
    ErrorString(Format("Light probes '%s' are refused (%s); the scene has no light probes", GetName(), fault.c_str()),
                GetInstanceID());
    // Emptying the tetrahedra is what makes IsEmpty true and sampling return zeros; the other
    // arrays go too so the counts still agree.
    m_BakedPositions.clear();
    m_BakedCoefficients.clear();
    m_Tetrahedra.clear();
    m_HullRays.clear();
    return false;
}

void ComputeOuterCellWeights(const std::vector<Vector3f>& positions, const std::vector<Vector3f>& hullRays,
                             const Vector3f& p, const Tetrahedron& cell, float weights[4], float& t)
{
    const Vector3f& p0 = positions[std::size_t(cell.indices[0])];
    const Vector3f& p1 = positions[std::size_t(cell.indices[1])];
    const Vector3f& p2 = positions[std::size_t(cell.indices[2])];
    // Positive on the outer side of the base triangle. With corners (0,0,0), (1,0,0), (0,1,0) the
    // cross product is (0,0,-1), so p = (0,0,-2) gives 2.
    const float side = Dot(p - p0, Cross(p2 - p0, p1 - p0));
    t = side;
    if (side < 0)
    {
        // Made-up weights for a point behind the base: only the last is negative, which sends the
        // walk through neighbors[3].
        weights[0] = weights[1] = weights[2] = 0;
        weights[3] = -1;
        return;
    }
    // The polynomial's coefficients are affine functions of p. Its root t is how far the base
    // corners must slide along their hull rays for the triangle's plane to reach p.
    const float a = MatrixRow(cell.matrix, 0, p), b = MatrixRow(cell.matrix, 1, p), c = MatrixRow(cell.matrix, 2, p);
    t = cell.indices[3] == -1 ? SolveCubic(a, b, c) : SolveQuadratic(a, b, c);
    const Vector3f q0 = p0 + hullRays[std::size_t(cell.indices[0])] * t;
    const Vector3f q1 = p1 + hullRays[std::size_t(cell.indices[1])] * t;
    const Vector3f q2 = p2 + hullRays[std::size_t(cell.indices[2])] * t;
    const Vector3f n = Cross(q1 - q0, q2 - q0);
    // The axis with the largest normal component is dropped, which keeps the divisor as far from
    // zero as the triangle allows. For q0 = (0,0), q1 = (1,0), q2 = (0,1) in x and y, p = (0.25,
    // 0.25) gets weights 0.5, 0.25 and 0.25.
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    // Barycentric coordinates in the plane of the two kept axes (u, v).
    auto project = [&](float Vector3f::*u, float Vector3f::*v, float denominator) {
        weights[0] = ((q1.*v - q2.*v) * (p.*u - q1.*u) - (q1.*u - q2.*u) * (p.*v - q1.*v)) / denominator;
        weights[1] = ((q2.*v - q0.*v) * (p.*u - q2.*u) - (q2.*u - q0.*u) * (p.*v - q2.*v)) / denominator;
    };
    if (ax >= ay && ax >= az)
        project(&Vector3f::y, &Vector3f::z, n.x);
    else if (ay >= az)
        project(&Vector3f::z, &Vector3f::x, -n.y);
    else
        project(&Vector3f::x, &Vector3f::y, n.z);
    weights[2] = 1.0f - weights[0] - weights[1];
    weights[3] = 0.0f;
}

void ComputeTetrahedronWeights(const std::vector<Vector3f>& positions, const std::vector<Vector3f>& hullRays,
                               const Vector3f& position, const Tetrahedron& cell, float weights[4], float& t)
{
    if (cell.IsOuter())
    {
        ComputeOuterCellWeights(positions, hullRays, position, cell, weights, t);
        return;
    }
    // Measured from the fourth corner, so the matrix's translation column is not used; at that
    // corner the weights are {0, 0, 0, 1}. An inner cell leaves t untouched.
    const Vector3f d = position - positions[std::size_t(cell.indices[3])];
    const Matrix3x4f& m = cell.matrix;
    weights[0] = m.Get(0, 0) * d.x + m.Get(0, 1) * d.y + m.Get(0, 2) * d.z;
    weights[1] = m.Get(1, 0) * d.x + m.Get(1, 1) * d.y + m.Get(1, 2) * d.z;
    weights[2] = m.Get(2, 0) * d.x + m.Get(2, 1) * d.y + m.Get(2, 2) * d.z;
    weights[3] = 1.0f - weights[0] - weights[1] - weights[2];
}

// Adds to what out already holds, so the caller must zero it first, as SampleAtPosition does.
void AccumulateProbeCoefficients(const std::vector<ProbeCoefficients>& coefficients, const Tetrahedron& cell,
                                 const float weights[4], float out[kProbeCoefficientFloats])
{
    const int corners = cell.IsOuter() ? 3 : 4;
    for (int i = 0; i < corners; ++i)
    {
        const float* sh = coefficients[std::size_t(cell.indices[i])].sh;
        for (int j = 0; j < kProbeCoefficientFloats; ++j)
            out[j] += weights[i] * sh[j];
    }
}

void LightProbes::LocateTetrahedron(const Vector3f& position, int& cell, float weights[4], float& t, int& steps) const
{
    const int count = int(m_Tetrahedra.size());
    if (cell < 0 || cell >= count)
        cell = 0;
    steps = 0;
    int previous = -1, beforePrevious = -1;
    // Each step costs one count, so neighbours that form a longer loop, such as A, B, C, A, cannot
    // keep the walk going forever.
    while (steps < count)
    {
        ComputeTetrahedronWeights(m_BakedPositions, m_HullRays, position, m_Tetrahedra[std::size_t(cell)], weights, t);
        if (weights[0] >= 0 && weights[1] >= 0 && weights[2] >= 0 && weights[3] >= 0)
            return;
        if (cell == beforePrevious)
            return; // swinging between two cells: keep this one
        const int next = m_Tetrahedra[std::size_t(cell)].neighbors[SmallestWeightNeighbour(weights)];
        ++steps;
        // The walk left the cells. The invalid index is handed back as the signal, while weights
        // still describe the last cell tested.
        if (next < 0 || next >= count)
        {
            cell = next;
            return;
        }
        beforePrevious = previous;
        previous = cell;
        cell = next;
    }
    // Out of steps: the last cell whose weights were computed.
    cell = previous;
}

void LightProbes::SampleAtPosition(const Vector3f& position, Renderer* renderer,
                                   float coefficients[kProbeCoefficientFloats], int& cell, float weights[4],
                                   float& t) const
{
    for (int j = 0; j < kProbeCoefficientFloats; ++j)
        coefficients[j] = 0;
    const int count = int(m_Tetrahedra.size());
    if (count == 0)
    {
        cell = -1;
        weights[0] = weights[1] = weights[2] = weights[3] = 0;
        return;
    }
    // A valid cell from the caller wins over the renderer's cache. If neither is valid, the walk
    // starts at cell 0.
    if ((cell < 0 || cell >= count) && renderer != nullptr)
        cell = renderer->GetLastLightProbeTetIndex();
    int steps = 0;
    LocateTetrahedron(position, cell, weights, t, steps);
    // Outside the cells the coefficients stay zero and the renderer keeps its previous cached
    // cell.
    if (cell < 0 || cell >= count)
        return;
    if (renderer != nullptr)
        renderer->GetLastLightProbeTetIndex() = cell;
    AccumulateProbeCoefficients(m_BakedCoefficients, m_Tetrahedra[std::size_t(cell)], weights, coefficients);
}

LightProbes* GetSceneLightProbes()
{
    // The downcast is unchecked, so the settings must reference a LightProbes object or null.
    const LightmapSettings* settings = TryGetLightmapSettings();
    return settings != nullptr ? static_cast<LightProbes*>(settings->GetLightProbes()) : nullptr;
}
