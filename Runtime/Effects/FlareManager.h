#pragma once
// The one registry of flare sources: a slot per source (a slot's index is
// its handle; freed slots are reused lowest first, never removed), and per
// camera with a flare layer one fade per slot. A camera's fades move towards
// each source's visibility: in at the source's fade speed, out at half of it.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>
#include <map>
#include <vector>

class Camera;
class ChannelAssigns;
class Flare;
namespace Ruvov
{
class Material;
}

struct FlareEntry
{
    ColorRGBAf color{1, 1, 1, 1};
    Vector3f position{0, 0, 0}; // a directional source's forward direction
    std::int32_t flare = 0;     // instance ID of the Flare asset
    std::uint32_t layerBit = 0xFFFFFFFFu;
    std::uint32_t ignoreMask = 0xFFFFFFFFu;
    float brightness = 0.0f;
    float fadeSpeed = 3.0f;
    bool directional = false;
    bool inUse = false;
};

class FlareManager
{
public:
    static FlareManager& Get();
    // Null once the engine's stop destroyed it (sources leaving late find none).
    static FlareManager* GetIfExists();

    int AddFlare();
    void UpdateFlare(int handle, Flare* flare, const Vector3f& position, bool directional, float brightness,
                     const ColorRGBAf& color, float fadeSpeed, std::uint32_t layerBit, std::uint32_t ignoreMask);
    void DeleteFlare(int handle);
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    // The fades of the render manager's current camera.
    void UpdateFades();
    void UpdateFades(Camera& camera, float deltaTime);

    // Updates the current camera's fades and draws its visible flares.
    void RenderFlares();
    // One chunk of four vertices per element, drawn once; intensity is brightness x fade.
    void RenderFlare(Flare& flare, const Vector3f& viewPosition, float intensity, const FlareEntry& entry,
                     const ChannelAssigns& channels);
    Ruvov::Material* GetFlareMaterial() const { return m_Material; }

    const std::vector<FlareEntry>& GetEntries() const { return m_Entries; }
    // Null for a camera without a flare layer.
    const std::vector<float>* GetFades(const Camera& camera) const;

private:
    float TargetVisibility(Camera& camera, const FlareEntry& entry) const;

    friend void DestroyFlareManager();
    void FindMaterial();

    Ruvov::Material* m_Material = nullptr;
    std::map<const Camera*, std::vector<float>> m_Fades;
    std::vector<FlareEntry> m_Entries;
};

// The engine's ordered start-up destroys the manager (and its material) at its stop.
void DestroyFlareManager();
// The camera's render step: flares of a camera with an enabled flare layer.
void RenderCameraFlares(Camera& camera);
