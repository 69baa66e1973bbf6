#pragma once
// The materials that draw a terrain's texture layers: one pass material per
// four layers (alphamap as "_Control", layers as "_Splat0".."_Splat3") and
// one material for the distant base map. A template material, when given,
// supplies the shaders (its own and its "AddPassShader" and "BaseMapShader"
// dependencies) and the properties; changing it discards everything.
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"

#include <array>

class TerrainData;

class SplatMaterials
{
public:
    // Passes stop here, so at most 128 layers are drawn.
    static constexpr int kMaxPasses = 32;
    using PassMaterials = std::array<Ruvov::Material*, kMaxPasses>;

    explicit SplatMaterials(PPtr<TerrainData> terrainData) : m_TerrainData(terrainData) {}
    ~SplatMaterials() { Cleanup(); }
    SplatMaterials(const SplatMaterials&) = delete;
    SplatMaterials& operator=(const SplatMaterials&) = delete;

    void LoadSplatShaders(Ruvov::Material* templateMaterial);
    Ruvov::Material* GetSplatBaseMaterial(Ruvov::Material* templateMaterial);
    // The first passCount slots are drawn in order; later slots are kept for
    // reuse. passCount is 0 when the terrain data no longer exists.
    const PassMaterials& GetMaterials(Ruvov::Material* templateMaterial, int& passCount);
    void Cleanup();

    Shader* GetBaseMapShader() const { return m_BaseMapShader; }
    Shader* GetFirstPassShader() const { return m_FirstPassShader; }
    Shader* GetAddPassShader() const { return m_AddPassShader; }

private:
    void SetupSplat(TerrainData& data, Ruvov::Material& material, int indexInPass, int layer, bool normalMaps);
    Ruvov::Material* PreparePassMaterial(TerrainData& data, Ruvov::Material* templateMaterial, int pass, int layer);

    PPtr<TerrainData> m_TerrainData;
    PPtr<Shader> m_BaseMapShader;
    PPtr<Shader> m_FirstPassShader;
    PPtr<Shader> m_AddPassShader;
    std::array<PPtr<Ruvov::Material>, kMaxPasses> m_PassSlots;
    PassMaterials m_Passes{};
    PPtr<Ruvov::Material> m_BaseMapMaterial;
    int m_TemplateID = 0;
};
