#pragma once
// The texture layers of a terrain: splat prototypes, the alphamap textures
// weighting them (layers 4i..4i+3 in channels R, G, B, A of alphamap i) and
// the generated base map, which blends all layers for distant drawing.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/Texture2D.h"

#include <cstdint>
#include <vector>

class TerrainData;

struct SplatPrototype
{
    PPtr<Texture2D> texture;
    PPtr<Texture2D> normalMap;
    Vector2f tileSize{15.0f, 15.0f};
    Vector2f tileOffset{0.0f, 0.0f};

    static const char* GetTypeString() { return "SplatPrototype"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(texture, "texture");
        transfer.Transfer(normalMap, "normalMap");
        transfer.Transfer(tileSize, "tileSize");
        transfer.Transfer(tileOffset, "tileOffset");
    }
};

class SplatDatabase
{
public:
    explicit SplatDatabase(TerrainData& owner) : m_Owner(owner) {}
    ~SplatDatabase();
    SplatDatabase(const SplatDatabase&) = delete;
    SplatDatabase& operator=(const SplatDatabase&) = delete;

    static const char* GetTypeString() { return "SplatDatabase"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // Main-thread loads make missing alphamaps and mark the base map dirty;
    // a threaded load (mode bit 2) does nothing here.
    void AwakeFromLoad(AwakeFromLoadMode mode);
    // With upload false nothing is registered or uploaded (loading thread).
    void RecalculateBasemap(bool upload);
    bool RecalculateBasemapIfDirty();
    void UploadBasemap();
    bool IsBasemapDirty() const { return m_BasemapDirty; }
    void SetBasemapDirty() { m_BasemapDirty = true; }

    // Layer weights interleaved per alphamap texel: byte texel * N + layer.
    void GetAlphamaps(std::vector<uint8_t>& weights);
    Texture2D* AllocateAlphamap(const ColorRGBAf& fill);
    Texture2D* GetAlphaTexture(int index) const { return m_AlphaTextures[size_t(index)]; }
    int GetAlphaTextureCount() const { return int(m_AlphaTextures.size()); }
    // Null once something else destroyed the registered base map.
    Texture2D* GetBasemap() const;
    int GetLayerCount() const { return int(m_Splats.size()); }

    std::vector<SplatPrototype> m_Splats;
    std::vector<PPtr<Texture2D>> m_AlphaTextures;
    int m_AlphamapResolution = 512;
    int m_BaseMapResolution = 512;

private:
    bool PrepareBasemapTexture(int resolution);

    TerrainData& m_Owner;
    // Owned; unregistered until UploadBasemap gives it m_BaseMapID.
    Texture2D* m_BaseMap = nullptr;
    int m_BaseMapID = 0;
    bool m_BasemapDirty = true;
};

// Every texel of level 0 set to the colour, then mips rebuilt and uploaded.
void FillTextureWithColor(Texture2D& texture, const ColorRGBAf& color);

template<class TransferFunction> void SplatDatabase::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Splats, "m_Splats");
    transfer.Transfer(m_AlphaTextures, "m_AlphaTextures");
    transfer.Transfer(m_AlphamapResolution, "m_AlphamapResolution");
    transfer.Transfer(m_BaseMapResolution, "m_BaseMapResolution");
}
