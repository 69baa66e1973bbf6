#pragma once
// The level's halos (level manager, slot 19): one entry per source in
// insertion order, all drawn in one strip when a camera's loop reaches
// queue 3000. Each halo is a fan of eight triangles around its centre,
// faded in over the last size units in front of the camera.
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Objects/GameManager.h"

#include <cstdint>
#include <vector>

namespace Ruvov
{
class Material;
}

struct HaloEntry
{
    Vector3f position{0, 0, 0};
    ColorRGBA32 color{0, 0, 0, 255};
    float size = 1.0f;
    std::int32_t id = 0;
    std::uint32_t layerBit = 1;
};

class HaloManager : public LevelGameManager, public Renderable
{
public:
    using Super = LevelGameManager;
    static constexpr int kClassID = 127;
    static constexpr int kRenderQueue = 3000;
    static constexpr int kMaxDrawnHalos = 3120; // 65520 vertices in one chunk
    static constexpr int kVerticesPerHalo = 21;

    HaloManager(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}
    ~HaloManager() override;
    static const char* GetTypeString() { return "HaloManager"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }
    // Registers the drawing at queue 3000.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    int AddHalo();
    // The first entry with the id; unknown ids are ignored.
    void UpdateHalo(int id, const Vector3f& position, ColorRGBA32 color, float size, std::uint32_t layerBit);
    void DeleteHalo(int id);
    const std::vector<HaloEntry>& GetEntries() const { return m_Entries; }

    void RenderRenderable(const VisibleSet& visible) override;

private:
    std::vector<HaloEntry> m_Entries;
    bool m_Registered = false;
};

HaloManager* TryGetHaloManager();
// The shared material of "Hidden/Internal-Halo"; null (and tried again
// next time) while the shader cannot be found.
Ruvov::Material* GetHaloMaterial();
void DestroyHaloMaterial();
// A halo's colour faded by its distance Z (negative in front) when it is
// within 2 x size of the camera; the same colour farther away.
ColorRGBA32 HaloNearFade(ColorRGBA32 color, float z, float size);
