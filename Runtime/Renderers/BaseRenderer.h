#pragma once
// Everything that draws geometry into a camera: the fields culling and the
// render loops read for every draw (lightmap, shadows, transform
// information, the property block with its hash, the sorting key). Not an
// engine object; components and intermediate renderers both derive from it.
#include <cstdint>

#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Renderers/RendererTypes.h"
#include "Runtime/Renderers/TransformInfo.h"

class ChannelAssigns;
class GfxDevice;
class MaterialPropertyBlock;
class Shader;
namespace Ruvov
{
class Material;
}

class BaseRenderer
{
public:
    static constexpr std::uint8_t kNoLightmap = 255;
    static constexpr std::uint32_t kCustomPropertiesHashSeed = 0x9747b28c;

    explicit BaseRenderer(RendererType type);
    virtual ~BaseRenderer() = default;

    virtual void Render(int subsetIndex, const ChannelAssigns& channels) = 0;
    virtual void UpdateTransformInfo() = 0;
    virtual void RendererBecameVisible() { m_IsVisibleInScene = true; }
    virtual void RendererBecameInvisible() { m_IsVisibleInScene = false; }
    virtual int GetLayer() const = 0;
    // Subtracted from the camera distance when the loops sort.
    virtual float GetSortingFudge() const { return 0.0f; }
    virtual int GetMaterialCount() const = 0;
    virtual PPtr<Ruvov::Material> GetMaterial(int index) const = 0;
    virtual int GetSubsetIndex(int materialIndex) const { return materialIndex; }
    // Non-zero: part of a statically combined mesh, batched with equal keys.
    virtual int GetStaticBatchKey() const { return 0; }
    virtual int GetMeshSortKey() const { return 0; }
    // Tie-break after equal distance.
    virtual int GetDistanceSortingOrder() const { return 0; }

    RendererType GetRendererType() const { return RendererType(m_RendererType); }

    // -1 stores "none"; 0..255 as is; anything else logs and stores "none".
    void SetLightmapIndex(int index);
    int GetLightmapIndex() const { return m_LightmapIndex == kNoLightmap ? -1 : m_LightmapIndex; }
    bool IsLightmapped() const { return m_LightmapIndex < 254; }
    bool HasLightmapIndex() const { return m_LightmapIndex != kNoLightmap; }
    const Vector4f& GetLightmapTilingOffset() const { return m_LightmapTilingOffset; }
    void SetLightmapTilingOffset(const Vector4f& tilingOffset) { m_LightmapTilingOffset = tilingOffset; }

    bool GetCastShadows() const { return m_CastShadows; }
    void SetCastShadows(bool cast) { m_CastShadows = cast; }
    bool GetReceiveShadows() const { return m_ReceiveShadows; }
    void SetReceiveShadows(bool receive) { m_ReceiveShadows = receive; }

    // Recomputes the transform information first when it is dirty.
    void GetWorldAABB(AABB& out);
    const TransformInfo& GetTransformInfo();

    MaterialPropertyBlock* GetCustomProperties() const { return m_CustomProperties; }
    // MurmurHash2A of the block's value buffer (0 without a block), stored
    // and returned; callers run it after changing the block.
    std::uint32_t ComputeCustomPropertiesHash();
    std::uint32_t GetCustomPropertiesHash() const { return m_CustomPropertiesHash; }
    // Writes the block's entries that the sub-shader uses into the material
    // by shape: 1x4 colour, 1x1 float (texture IDs bit for bit), 4x4 matrix.
    void ApplyCustomProperties(Ruvov::Material& material, Shader* shader, int subShaderIndex) const;
    // Hands the block's values, when there is one, to the device for the next draw.
    void SetCustomPropertiesOnDevice(GfxDevice& device) const;
    std::uint32_t GetSortingKey() const { return m_SortingKey; }

protected:
    static std::uint32_t MakeSortingKey(std::int16_t order, std::int16_t layer)
    {
        return (std::uint32_t(std::uint16_t(order)) << 16) | std::uint16_t(layer);
    }

    Vector4f m_LightmapTilingOffset{1.0f, 1.0f, 0.0f, 0.0f};
    std::uint8_t m_RendererType;
    std::uint8_t m_LightmapIndex = kNoLightmap;
    bool m_CastShadows = true;
    bool m_ReceiveShadows = true;
    bool m_IsVisibleInScene = false;
    bool m_TransformDirty = true;
    bool m_BoundsDirty = true;
    TransformInfo m_TransformInfo;
    MaterialPropertyBlock* m_CustomProperties = nullptr; // not owned
    std::uint32_t m_CustomPropertiesHash = 0;
    std::uint32_t m_SortingKey = 0;
};

// The device's per-object scale (0, 0, fade, inverse scale); "ENABLE_LOD_FADE"
// is off only for a fade of exactly 0.999.
void SetupObjectLODFadeAndScale(GfxDevice& device, float lodFade, float invScale);
