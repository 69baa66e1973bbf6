#pragma once
// Draws the particles of the legacy emitter on its game object: one quad per
// particle in view space, all in one dynamic-buffer chunk and one draw, as
// billboards (optionally sorted, rotated or flat on a plane) or stretched
// along the velocity, with an optional texture sheet run by the remaining
// energy. Its bounds come from the emitter's particle box.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Renderers/Renderer.h"

#include <cstdint>

class ParticleEmitter;
struct Particle;

// The render modes of "m_StretchParticles".
enum LegacyParticleRenderMode : std::int32_t
{
    kLegacyBillboard = 0,
    kLegacyStretchedForward = 1,
    kLegacySortedBillboard = 2,
    kLegacyStretched = 3,
    kLegacyHorizontalBillboard = 4,
    kLegacyVerticalBillboard = 5,
};

// One corner as the legacy renderer writes it (position, normal, colour, uv0).
struct LegacyParticleVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(LegacyParticleVertex) == 36);

// The texture sheet: columns, rows and runs through it over a life.
struct UVAnimation
{
    std::int32_t xTile = 1;
    std::int32_t yTile = 1;
    float cycles = 1.0f;

    static const char* GetTypeString() { return "UVAnimation"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer);
};

class ParticleRenderer : public Renderer
{
public:
    using Super = Renderer;
    static constexpr int kClassID = 26;

    ParticleRenderer(MemoryLabel label, ObjectCreationMode mode);
    static const char* GetTypeString() { return "ParticleRenderer"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    // The sheet rectangles (u, v, width, height) from the tile counts; none
    // for a single tile or a sheet too large to hold.
    void BuildUVRects();
    const DynamicArray<Vector4f>& GetUVRects() const { return m_UVRects; }

    struct Settings
    {
        float cameraVelocityScale = 0.0f;
        std::int32_t stretchParticles = kLegacyBillboard;
        float lengthScale = 2.0f;
        float velocityScale = 0.0f;
        float maxParticleSize = 0.25f; // share of the view width
        UVAnimation uvAnimation;
    };
    Settings& GetSettings() { return m_Settings; }
    const Settings& GetSettings() const { return m_Settings; }

    // Writes the four corners of every particle into `out` (4 per particle)
    // for the view matrix `toView` (particle space to view space), sorting
    // the emitter's particles first in the sorted mode. `cameraVelocity` is
    // in particle space, `planeA`/`planeB` are the flat modes' axes.
    struct QuadFrame
    {
        Matrix4x4f toView;
        Vector3f cameraVelocity{0.0f, 0.0f, 0.0f};
        Vector3f planeA{0.0f, 0.0f, 0.0f};
        Vector3f planeB{0.0f, 0.0f, 0.0f};
        float sizeDepthFactor = 0.0f; // perspective: limit = factor * z
        float sizeConstant = 0.0f;    // orthographic: limit = constant
        bool orthographic = false;
    };
    void WriteQuads(const QuadFrame& frame, const Particle* particles, std::size_t count,
                    LegacyParticleVertex* out) const;
    // The neighbour-exchange sort by depth through the third row of `toView`,
    // farthest first; stable, and the array keeps the new order.
    void SortByDepth(const Matrix4x4f& toView, Particle* particles, std::size_t count);

private:
    ParticleEmitter* FindEmitter() const;
    void UpdateLegacyBounds();

    Settings m_Settings;
    DynamicArray<Vector4f> m_UVRects{kMemParticles};
    DynamicArray<float> m_SortDepths{kMemParticles};
};
