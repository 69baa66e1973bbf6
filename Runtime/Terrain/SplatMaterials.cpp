/*
 * Chooses the terrain shaders and keeps the materials that draw the layers and the distant base
 * map. GetMaterials and GetSplatBaseMaterial both start with LoadSplatShaders, which discards all
 * materials when the template changes, so pointers handed out earlier may then dangle.
 * GetMaterials walks the layers in groups of four, prepares one material per group and has
 * SetupSplat fill its texture slots. m_PassSlots holds the references that keep materials between
 * calls, and m_Passes the plain pointers given to the caller.
 */
#include "Runtime/Terrain/SplatMaterials.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Shaders/EnginePropertyNames.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainPropertyNames.h"

#include <algorithm>
#include <string>

namespace
{
bool IsChosen(const PPtr<Shader>& shader) { return static_cast<Shader*>(shader) != nullptr; }

Shader* FindSplatShader(const char* name)
{
    const ScriptMapper* mapper = GetScriptMapper();
    return mapper != nullptr ? mapper->FindShader(name) : nullptr;
}

// Overwrites properties of the target, so both callers bind the base map texture only after this
// call.
void CopyTemplate(Ruvov::Material& material, Ruvov::Material* templateMaterial)
{
    if (templateMaterial == nullptr)
        return;
    material.CopyPropertiesFromMaterial(*templateMaterial);
    material.SetShaderKeywords(templateMaterial->GetShaderKeywords());
}
} // namespace

// Fills each shader from the template first, then by name. Templates are told apart by instance
// ID, with 0 for none.
void SplatMaterials::LoadSplatShaders(Ruvov::Material* templateMaterial)
{
    const int templateID = templateMaterial != nullptr ? templateMaterial->GetInstanceID() : 0;
    if (IsChosen(m_BaseMapShader) && templateID == m_TemplateID)
        return;
    if (templateID != m_TemplateID)
    {
        // Must come before the assignment, since Cleanup sets m_TemplateID back to 0.
        Cleanup();
        m_TemplateID = templateID;
    }
    if (templateMaterial != nullptr)
    {
        Shader* shader = templateMaterial->GetShader();
        m_FirstPassShader = shader;
        m_AddPassShader = shader != nullptr ? shader->GetDependency("AddPassShader") : nullptr;
        m_BaseMapShader = shader != nullptr ? shader->GetDependency("BaseMapShader") : nullptr;
    }
    if (!IsChosen(m_BaseMapShader))
        m_BaseMapShader = FindSplatShader("Diffuse");
    if (!IsChosen(m_FirstPassShader))
        m_FirstPassShader = FindSplatShader("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass");
    if (!IsChosen(m_AddPassShader))
        m_AddPassShader = FindSplatShader("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass");

    // Only the pass shaders count as a fallback; for the base map shader, "Diffuse" is the regular
    // choice without a template.
    bool fellBack = false;
    for (PPtr<Shader>* shader : {&m_FirstPassShader, &m_AddPassShader})
    {
        if (IsChosen(*shader))
            continue;
        *shader = FindSplatShader("Diffuse");
        fellBack = true;
    }
    if (fellBack)
        ErrorString("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader in "
                    "Graphics settings.");
}

Ruvov::Material* SplatMaterials::GetSplatBaseMaterial(Ruvov::Material* templateMaterial)
{
    LoadSplatShaders(templateMaterial);
    TerrainData* data = m_TerrainData;
    Texture2D* basemap = data != nullptr ? data->GetSplatDatabase().GetBasemap() : nullptr;
    Ruvov::Material* material = m_BaseMapMaterial;
    // A null main texture means the base map was missing or has since been destroyed, so the
    // material is made anew. A returned pointer is therefore good only until the next call.
    if (material == nullptr || material->GetTexture(EnginePropertyNames::kMainTex) == nullptr)
    {
        DestroySingleObject(material);
        material = Ruvov::Material::CreateWithShader(m_BaseMapShader, kHideAndDontSave);
        material->SetTexture(EnginePropertyNames::kMainTex, basemap);
        m_BaseMapMaterial = material;
    }
    if (templateMaterial != nullptr)
    {
        CopyTemplate(*material, templateMaterial);
        material->SetTexture(EnginePropertyNames::kMainTex, basemap);
    }
    return material;
}

Ruvov::Material* SplatMaterials::PreparePassMaterial(TerrainData& data, Ruvov::Material* templateMaterial, int pass,
                                                     int layer)
{
    Ruvov::Material* material = m_PassSlots[size_t(pass)];
    if (material == nullptr)
    {
        // The layer passed in is the first of its group, so only pass 0 takes the first-pass
        // shader.
        material = Ruvov::Material::CreateWithShader(layer <= 3 ? m_FirstPassShader : m_AddPassShader, kHideAndDontSave);
        // Pass 2 gets a queue 2 above its shader's own, which keeps the passes in order. Done only
        // on creation, because repeating it on a kept material would add the offset again.
        material->SetCustomRenderQueue(material->GetActualRenderQueue() + pass);
        m_PassSlots[size_t(pass)] = material;
    }
    m_Passes[size_t(pass)] = material;
    CopyTemplate(*material, templateMaterial);
    if (material->HasProperty(EnginePropertyNames::kMainTex))
        material->SetTexture(EnginePropertyNames::kMainTex, data.GetSplatDatabase().GetBasemap());
    return material;
}

const SplatMaterials::PassMaterials& SplatMaterials::GetMaterials(Ruvov::Material* templateMaterial, int& passCount)
{
    const TerrainPropertyNames& names = GetTerrainPropertyNames();
    passCount = 0;
    TerrainData* data = m_TerrainData;
    if (data == nullptr)
        return m_Passes;
    LoadSplatShaders(templateMaterial);
    SplatDatabase& splats = data->GetSplatDatabase();
    const int layers = splats.GetLayerCount();
    // At least one layer is visited, so a terrain without layers still gets a first pass. Six
    // layers visit 0 to 5 and give passes 0 and 1, a passCount of 2.
    const int visited = std::min(std::max(layers, 1), kMaxPasses * 4);
    int current = -1;
    Ruvov::Material* material = nullptr;
    for (int i = 0; i < visited; ++i)
    {
        const int pass = i / 4;
        if (pass != current)
        {
            Ruvov::Material* next = PreparePassMaterial(*data, templateMaterial, pass, i);
            // A shader not tagged for four splats ends the list: its material is still counted as
            // the last pass, but gets no control or layer textures from here.
            if (next->GetTag("SplatCount", true, "") != "4")
            {
                passCount = pass + 1;
                return m_Passes;
            }
            material = next;
            current = pass;
        }
        // An asset with fewer alphamaps than layer groups draws those layers with weight 0.
        Texture2D* control = layers > 0 && pass < splats.GetAlphaTextureCount() ? splats.GetAlphaTexture(pass) : nullptr;
        material->SetTexture(names.control, control);
        SetupSplat(*data, *material, i - 4 * pass, i, true);
    }
    passCount = current + 1;
    return m_Passes;
}

void SplatMaterials::SetupSplat(TerrainData& data, Ruvov::Material& material, int indexInPass, int layer,
                                bool normalMaps)
{
    const FastPropertyName splatName(("_Splat" + std::to_string(indexInPass)).c_str());
    const FastPropertyName normalName(("_Normal" + std::to_string(indexInPass)).c_str());
    const bool hasSplat = material.HasProperty(splatName);
    const bool hasNormal = normalMaps && material.HasProperty(normalName);
    SplatDatabase& splats = data.GetSplatDatabase();
    // GetMaterials gets here when the terrain has no layers: it still visits layer 0, whose slot
    // is then emptied.
    if (layer >= splats.GetLayerCount())
    {
        if (hasSplat)
            material.SetTexture(splatName, nullptr);
        if (hasNormal)
            material.SetTexture(normalName, nullptr);
        return;
    }
    const SplatPrototype& splat = splats.m_Splats[size_t(layer)];
    const Vector3f size = data.GetHeightmap().GetSize();
    // The scale is the number of tiles across the terrain: 600 units with 15-unit tiles give 40,
    // and a tile offset of 7.5 becomes 7.5 / 600 * 40 = 0.5 of a tile. PrepareSplatSampler uses
    // the same formulas, so near and distant drawing line up.
    const Vector2f scale(size.x / splat.tileSize.x, size.z / splat.tileSize.y);
    const Vector2f offset(splat.tileOffset.x / size.x * scale.x, splat.tileOffset.y / size.z * scale.y);
    if (hasSplat)
    {
        material.SetTexture(splatName, static_cast<Texture2D*>(splat.texture));
        material.SetTextureScale(splatName, scale);
        material.SetTextureOffset(splatName, offset);
    }
    if (hasNormal)
        material.SetTexture(normalName, static_cast<Texture2D*>(splat.normalMap));
}

void SplatMaterials::Cleanup()
{
    m_BaseMapShader = m_FirstPassShader = m_AddPassShader = PPtr<Shader>();
    for (PPtr<Ruvov::Material>& slot : m_PassSlots)
    {
        DestroySingleObject(static_cast<Ruvov::Material*>(slot));
        slot = PPtr<Ruvov::Material>();
    }
    // These plain pointers would otherwise still name the materials destroyed above.
    m_Passes.fill(nullptr);
    DestroySingleObject(static_cast<Ruvov::Material*>(m_BaseMapMaterial));
    m_BaseMapMaterial = PPtr<Ruvov::Material>();
    m_TemplateID = 0;
}
