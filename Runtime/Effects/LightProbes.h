#pragma once
// A scene's baked light probes: positions, nine RGB harmonics per probe, the
// tetrahedra between the probes and the rays that extend the hull's faces
// outwards. A lookup walks from cell to cell (starting where the renderer
// was found last) and blends the cell's probes by barycentric weights.
// Read-only after loading; loaded data that does not fit is refused whole.
#include "Runtime/Core/Math/Matrix3x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Objects/NamedObject.h"

#include <vector>

class Renderer;

constexpr int kProbeCoefficientFloats = 27;

struct ProbeCoefficients
{
    float sh[kProbeCoefficientFloats] = {};

    static const char* GetTypeString() { return "LightmapData"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct Tetrahedron
{
    // An outer cell has three hull probes and a negative indices[3]: -1 a
    // cubic in its matrix, any other negative value a quadratic.
    int indices[4] = {};
    int neighbors[4] = {};
    Matrix3x4f matrix;

    bool IsOuter() const { return indices[3] < 0; }
    static const char* GetTypeString() { return "Tetrahedron"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer);
};

class LightProbes : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 197;

    LightProbes(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    static const char* GetTypeString() { return "LightProbes"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // The weighted coefficients at `position` (zero outside any cell);
    // `cell` starts the walk and receives the cell found, seeded from and
    // stored into the renderer's cache when one is given.
    void SampleAtPosition(const Vector3f& position, Renderer* renderer, float coefficients[kProbeCoefficientFloats],
                          int& cell, float weights[4], float& t) const;
    void LocateTetrahedron(const Vector3f& position, int& cell, float weights[4], float& t, int& steps) const;
    // Empty when there is nothing to sample.
    bool IsEmpty() const { return m_Tetrahedra.empty(); }
    // Keeps the data when it fits, else logs naming the asset and empties it.
    bool CheckLoadedData();

    std::vector<Vector3f> m_BakedPositions;
    std::vector<ProbeCoefficients> m_BakedCoefficients;
    std::vector<Tetrahedron> m_Tetrahedra;
    std::vector<Vector3f> m_HullRays;
};

void ComputeTetrahedronWeights(const std::vector<Vector3f>& positions, const std::vector<Vector3f>& hullRays,
                               const Vector3f& position, const Tetrahedron& cell, float weights[4], float& t);
void ComputeOuterCellWeights(const std::vector<Vector3f>& positions, const std::vector<Vector3f>& hullRays,
                             const Vector3f& position, const Tetrahedron& cell, float weights[4], float& t);
void AccumulateProbeCoefficients(const std::vector<ProbeCoefficients>& coefficients, const Tetrahedron& cell,
                                 const float weights[4], float out[kProbeCoefficientFloats]);

// The probes the scene's lightmap settings reference, null without.
LightProbes* GetSceneLightProbes();
