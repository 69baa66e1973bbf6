#pragma once
// A shader with property values: the saved properties (what is stored) and
// the run-time sheet the passes read, built from the shader's defaults with
// the saved values applied. Everything draws through SetPass, which applies
// one pass with the material's keywords, sheet and cached state hash.
#include "Runtime/Base/ThreadSharedObject.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Memory/EngineString.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Materials/RuvovPropertySheet.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/ZudadoDor/ParsedShader.h"

#include <cstdint>
#include <string>
#include <vector>

class ChannelAssigns;
class Texture;

namespace Ruvov
{
// Display lists recorded for one pass; the material holds one reference on
// each and drops them when its state changes.
struct MaterialPassDisplayLists
{
    std::vector<const ThreadSharedObject*> entries;
    const ThreadSharedObject* lists[2] = {};
};

class Material : public NamedObject, public ZudadoDor::PropertySheetOwner
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 21;

    Material(MemoryLabel label, ObjectCreationMode mode);
    ~Material() override;
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass();

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    int GetRuntimeMemorySize() const override;
    void SetCachedStateDirty() override { m_CachedStateDirty = true; }

    static Material* CreateWithShader(Shader* shader, int hideFlags);
    static Material* CreateWithMaterial(const Material& source, int hideFlags);
    // Made once with the "Diffuse" shader (else the error shader), hidden;
    // made again when it was destroyed.
    static Material* GetDefaultMaterial();
    // One hidden material without a shader of its own, for the render loops.
    static Material* GetSharedInternalMaterial();
    // The renderer's own copy: the material itself when it already is one;
    // outside play mode, unless allowed, an error is logged and the copy made.
    static Material* GetInstantiatedMaterial(Material* material, const Object& renderer, bool allowInEditMode);
    // The object a renderer's copy starts from, before the material part is
    // copied into it: a new plain material, or a class's own copy.
    virtual Material* ProduceRendererCopy();
    void CopyPropertiesFromMaterial(Material& other);
    // The tag's value text, or the default text.
    std::string GetTag(const std::string& tag, bool activeSubShaderOnly, const std::string& defaultValue) const;

    void BuildProperties();
    void ReleaseProperties();
    // Null until built.
    const ZudadoDor::PropertySheet* GetProperties() const { return m_Properties; }
    ZudadoDor::PropertySheet& GetOrBuildProperties();

    void SetColor(FastPropertyName name, const ColorRGBAf& color);
    ColorRGBAf GetColor(FastPropertyName name);
    void SetFloat(FastPropertyName name, float value);
    float GetFloat(FastPropertyName name);
    void SetMatrix(FastPropertyName name, const Matrix4x4f& matrix);
    void SetTexture(FastPropertyName name, Texture* texture);
    Texture* GetTexture(FastPropertyName name);
    void SetTextureScale(FastPropertyName name, const Vector2f& scale);
    void SetTextureOffset(FastPropertyName name, const Vector2f& offset);
    // One component (0-3) of a color or vector property.
    void SetColorIndexed(FastPropertyName name, int component, float value);
    // One component of a texture's scale (0, 1) and offset (2, 3).
    void SetTextureScaleAndOffsetIndexed(FastPropertyName name, int component, float value);
    bool HasProperty(FastPropertyName name);

    void SetShaderKeywords(const std::vector<EngineString>& keywords);
    const std::vector<EngineString>& GetShaderKeywords() const { return m_ShaderKeywords; }
    const ShaderKeywordSet& GetShaderKeywordSet() const { return m_KeywordSet; }

    // The error shader when none is set.
    Shader* GetShader() const;
    const PPtr<Shader>& GetShaderPPtr() const { return m_Shader; }
    void SetShader(Shader* shader);
    int GetActualRenderQueue() const;
    int GetPassCount() const;
    // The passes a material drawing with this shader has (null: as GetShader
    // answers without one), for callers that keep the shader resolved.
    static int GetPassCount(Shader* shader);
    void SetCustomRenderQueue(int queue) { m_CustomRenderQueue = queue; }
    int GetCustomRenderQueue() const { return m_CustomRenderQueue; }

    // The channels the mesh must supply, or null (nothing drawn).
    const ChannelAssigns* SetPass(int pass, int subShader = 0);
    const ChannelAssigns* SetPassWithShader(int pass, Shader* shader, int subShader = 0);
    // The sub-shader's shadow-caster pass (its own or the shader's fallback); null without one.
    const ChannelAssigns* SetShadowCasterPassWithShader(Shader* shader, int subShader);

    // Releases every recorded display list and clears the dirty flag.
    void InvalidateDisplayLists();
    // The cache of a pass, made on first use; whoever records a list stores
    // it here with one reference the material then owns.
    MaterialPassDisplayLists& GetPassDisplayLists(size_t pass);
    // Over every loaded material.
    static void InvalidateAllDisplayLists();
    static void UpdateAllHashes();
    void UpdateHashes();
    void UpdateHashesForProperty(FastPropertyName name);
    uint32_t GetStateHash() const { return m_StateHash; }
    uint32_t GetShadowCasterHash() const { return m_ShadowCasterHash; }
    uint32_t GetShadowCollectorHash() const { return m_ShadowCollectorHash; }
    bool IsCachedStateDirty() const { return m_CachedStateDirty; }

    RuvovPropertySheet& GetSavedProperties() { return m_SavedProperties; }

    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "Material"; }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

private:
    void BuildShaderKeywordSet();
    ZudadoDor::ParsedShader* GetParsedShader() const;

    PPtr<Shader> m_Shader;
    ZudadoDor::PropertySheet* m_Properties = nullptr; // one reference
    bool m_CachedStateDirty = false;
    std::vector<MaterialPassDisplayLists> m_PassCaches;
    int m_CustomRenderQueue = -1;
    int m_InstanceOwner = 0; // the renderer this material was instantiated for
    RuvovPropertySheet m_SavedProperties;
    std::vector<EngineString> m_ShaderKeywords;
    ShaderKeywordSet m_KeywordSet;
    uint32_t m_ShadowCollectorHash = 0;
    uint32_t m_ShadowCasterHash = 0;
    uint32_t m_StateHash = 0;
};

// A written material lists every property its shader declares.
template<class TransferFunction> void Material::Transfer(TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.SetVersion(3);
    if constexpr (TransferFunction::IsWriting())
    {
        const ZudadoDor::ParsedShader* parsed = GetParsedShader();
        if (!m_Properties && parsed && parsed->GetProperties())
            m_SavedProperties.AddMissingDefaults(*parsed->GetProperties());
    }
    Super::Transfer(transfer);
    transfer.Transfer(m_Shader, "m_Shader");
    transfer.Transfer(m_ShaderKeywords, "m_ShaderKeywords");
    transfer.Transfer(m_CustomRenderQueue, "m_CustomRenderQueue");
    transfer.Transfer(m_SavedProperties, "m_SavedProperties");
}
} // namespace Ruvov
