/*
 * Keeps a material's values in two places, the serialized m_SavedProperties and the property sheet
 * that passes read, and applies passes with them. BuildProperties derives the sheet from the
 * parsed shader and the saved values; setters write to both where a saved entry exists. After a
 * change the affected hashes are recomputed at once, while the display lists are marked dirty and
 * dropped at the next SetPass. The sheet is made on demand, so accessors go through
 * GetOrBuildProperties and the pass methods build it when it is missing.
 */
#include "Runtime/Materials/Material.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/ShaderModuleState.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/ZudadoDor/ParsedShader.h"
#include "Runtime/ZudadoDor/Pass.h"
#include "Runtime/ZudadoDor/StatePropertyHash.h"
#include "Runtime/ZudadoDor/SubShader.h"

#include <algorithm>

namespace Ruvov
{
namespace
{
// The material's keywords join the enabled ones for one pass; the set is
// restored on every way out.
class ScopedMaterialKeywords
{
public:
    // The saved copy is taken before the masks are joined. With global mask 0101 and material mask
    // 0010, the pass runs under 0111 and the destructor puts 0101 back.
    explicit ScopedMaterialKeywords(const ShaderKeywordSet& material) : m_Saved(GetGlobalShaderKeywordSet())
    {
        GetGlobalShaderKeywordSet().SetMask(m_Saved.GetMask() | material.GetMask());
    }
    ~ScopedMaterialKeywords() { GetGlobalShaderKeywordSet() = m_Saved; }
    // A copy would restore the global set a second time, possibly over later changes.
    ScopedMaterialKeywords(const ScopedMaterialKeywords&) = delete;
    ScopedMaterialKeywords& operator=(const ScopedMaterialKeywords&) = delete;

private:
    ShaderKeywordSet m_Saved;
};

// Both conditions are needed: a plain vector property is stored as given even in linear color
// space.
bool IsLinearColor(const ZudadoDor::PropertySheet& sheet, FastPropertyName name)
{
    return sheet.IsColorProperty(name) && IsActiveColorSpaceLinear();
}

// Reset and AwakeFromLoad run while m_Shader is still null, so a sheet made here comes from the
// default shader. Callers that assign a shader must call BuildProperties again.
Material* NewMaterial(int hideFlags)
{
    auto* material = static_cast<Material*>(Object::Produce(Material::kClassID, 0, kMemShader, kCreateObjectDefault));
    material->SetHideFlags(hideFlags);
    material->Reset();
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    return material;
}
} // namespace

Material::Material(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Material::~Material()
{
    if (m_Properties)
        m_Properties->Release();
    InvalidateDisplayLists();
}

// Gives up the reference held on each cached list. The per-pass caches themselves stay allocated,
// ready to be filled again.
void Material::InvalidateDisplayLists()
{
    for (MaterialPassDisplayLists& cache : m_PassCaches)
    {
        for (const ThreadSharedObject* list : cache.entries)
            if (list)
                list->Release();
        cache.entries.clear();
        for (const ThreadSharedObject*& list : cache.lists)
        {
            if (list)
                list->Release();
            // The slots of lists are kept, so they are nulled; otherwise the next call would
            // release the same list again.
            list = nullptr;
        }
    }
    // The caches now hold nothing stale, so the flag the setters raise is lowered here.
    m_CachedStateDirty = false;
}

// Grows the table on demand: asking for pass 2 when one entry exists makes three. Growing may move
// the entries, so a reference from an earlier call must not be kept across this one.
MaterialPassDisplayLists& Material::GetPassDisplayLists(size_t pass)
{
    if (pass >= m_PassCaches.size())
        m_PassCaches.resize(pass + 1);
    return m_PassCaches[pass];
}

void Material::RegisterClass() { RegisterObjectClass<Material>("Material", false); }

void Material::Reset()
{
    Super::Reset();
    // A negative queue makes GetActualRenderQueue use the shader's own.
    m_CustomRenderQueue = -1;
    ReleaseProperties();
    m_SavedProperties = RuvovPropertySheet();
    if (m_Shader || Shader::GetDefault())
    {
        BuildShaderKeywordSet();
        BuildProperties();
    }
}

void Material::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Has to come before BuildProperties, which ends in UpdateHashes, and the shadow pass hashes
    // are computed from this keyword set.
    BuildShaderKeywordSet();
    ReleaseProperties();
    BuildProperties();
}

int Material::GetRuntimeMemorySize() const
{
    return Super::GetRuntimeMemorySize() + (m_Properties ? static_cast<int>(m_Properties->GetMemoryUsage()) : 0);
}

// With a null shader the material is not renamed and m_Shader stays null, so GetShader answers the
// default shader.
Material* Material::CreateWithShader(Shader* shader, int hideFlags)
{
    Material* material = NewMaterial(hideFlags);
    if (shader)
        material->SetName(shader->GetName());
    material->m_Shader = shader;
    // Replaces the sheet NewMaterial made for the default shader with one for the shader just
    // assigned.
    material->BuildProperties();
    return material;
}

// Takes over the name, the shader and saved properties, but not the custom render queue or the
// keywords, which GetInstantiatedMaterial does copy.
Material* Material::CreateWithMaterial(const Material& source, int hideFlags)
{
    Material* material = NewMaterial(hideFlags);
    material->SetName(source.GetName());
    material->m_Shader = source.m_Shader;
    material->m_SavedProperties.MergeMissing(source.m_SavedProperties);
    material->BuildProperties();
    return material;
}

Material* Material::GetDefaultMaterial()
{
    // The ID gives null when the material no longer exists, and a new one is then made and
    // remembered.
    if (Material* existing = PPtr<Material>(GetShaderModuleState().defaultMaterialID))
        return existing;
    Shader* shader = FindShaderInScriptMapper("Diffuse");
    Material* material = CreateWithShader(shader ? shader : Shader::GetDefault(), kHideAndDontSave);
    GetShaderModuleState().defaultMaterialID = material->GetInstanceID();
    return material;
}

Material* Material::GetSharedInternalMaterial()
{
    // Kept by instance ID: an engine's cleanup destroys it, and the next run
    // makes its own.
    if (Material* existing = PPtr<Material>(GetShaderModuleState().sharedInternalMaterialID))
        return existing;
    // No shader is assigned, so this material draws with whatever GetShader answers as the
    // default.
    Material* material = CreateWithShader(nullptr, kHideAndDontSave);
    GetShaderModuleState().sharedInternalMaterialID = material->GetInstanceID();
    return material;
}

// Gives a renderer its own copy of a material. The copy is filled field by field, without a Reset
// or AwakeFromLoad, so a field added to the class that an instance should inherit must be added
// here too.
Material* Material::GetInstantiatedMaterial(Material* material, const Object& renderer, bool allowInEditMode)
{
    if (!material)
        material = GetDefaultMaterial();
    // The renderer already owns this instance, so repeated calls do not pile up copies. An
    // instance owned by another renderer is copied again, and "Wood (Instance)" becomes "Wood
    // (Instance) (Instance)".
    if (material->m_InstanceOwner == renderer.GetInstanceID())
        return material;
    // The error is only reported; the copy is still made.
    if (!IsWorldPlaying() && !allowInEditMode)
        ErrorString("Instantiating material due to calling renderer.material during edit mode. This will leak "
                    "materials into the scene. You most likely want to use renderer.sharedMaterial instead.",
                    renderer.GetInstanceID());
    Material* copy = material->ProduceRendererCopy();
    // If no copy could be produced, the caller gets the shared material itself.
    if (copy == nullptr)
        return material;
    copy->SetName((std::string(material->GetName()) + " (Instance)").c_str());
    copy->m_Shader = material->m_Shader;
    copy->m_CustomRenderQueue = material->m_CustomRenderQueue;
    copy->m_SavedProperties = material->m_SavedProperties;
    copy->m_ShaderKeywords = material->m_ShaderKeywords;
    copy->m_KeywordSet = material->m_KeywordSet;
    // The hashes can be copied as they are because shader, keywords and sheet are the same in both
    // materials.
    copy->m_ShadowCasterHash = material->m_ShadowCasterHash;
    copy->m_ShadowCollectorHash = material->m_ShadowCollectorHash;
    copy->m_StateHash = material->m_StateHash;
    copy->m_InstanceOwner = renderer.GetInstanceID();
    if (material->m_Properties)
    {
        // A sheet of its own lets the copy's setters change values without touching the source. If
        // the source has none, the copy builds its own on first use.
        copy->m_Properties = new ZudadoDor::PropertySheet(*material->m_Properties);
        copy->m_Properties->SetOwner(copy);
    }
    return copy;
}

Material* Material::ProduceRendererCopy()
{
    return static_cast<Material*>(Object::Produce(kClassID, 0, kMemShader, kCreateObjectDefault));
}

// Copies both the saved values and the live sheet, because the sheet can hold values with no saved
// entry, such as matrices. Shader, keywords and render queue stay this material's own, so the
// hashes are computed afresh.
void Material::CopyPropertiesFromMaterial(Material& other)
{
    m_SavedProperties = other.m_SavedProperties;
    ZudadoDor::PropertySheet& source = other.GetOrBuildProperties();
    if (m_Properties)
        m_Properties->Release();
    m_Properties = new ZudadoDor::PropertySheet(source);
    m_Properties->SetOwner(this);
    m_CachedStateDirty = true;
    UpdateHashes();
}

std::string Material::GetTag(const std::string& tag, bool activeSubShaderOnly, const std::string& defaultValue) const
{
    Shader* shader = m_Shader;
    if (!shader || !shader->GetParsedShader())
        return defaultValue;
    // A negative value means the shader lacks the tag, and the caller's default is returned.
    const int value = shader->GetParsedShader()->GetTag(ZudadoDor::GetShaderTagID(tag), activeSubShaderOnly);
    return value >= 0 ? ZudadoDor::GetShaderTagName(value) : defaultValue;
}

void Material::BuildShaderKeywordSet()
{
    // Starting from an empty set makes keywords that left the list go off.
    m_KeywordSet.Reset();
    for (const EngineString& keyword : m_ShaderKeywords)
        m_KeywordSet.Enable(ShaderKeywords::Create(keyword.c_str()));
}

ZudadoDor::ParsedShader* Material::GetParsedShader() const
{
    Shader* shader = GetShader();
    return shader ? shader->GetParsedShader() : nullptr;
}

Shader* Material::GetShader() const
{
    Shader* shader = m_Shader;
    return shader ? shader : Shader::GetDefault();
}

void Material::ReleaseProperties()
{
    if (m_Properties)
        m_Properties->Release();
    m_Properties = nullptr;
    // The next SetPass will then drop the display lists made from the old sheet.
    m_CachedStateDirty = true;
}

void Material::BuildProperties()
{
    if (m_Properties)
        m_Properties->Release();
    // Cleared before the parsed shader is looked up, so an early return leaves null and not a
    // released pointer.
    m_Properties = nullptr;
    const ZudadoDor::ParsedShader* parsed = GetParsedShader();
    if (!parsed)
        return;
    m_Properties = parsed->MakeProperties();
    m_Properties->SetOwner(this);
    // Defaults first fill the gaps in the saved values, then the whole set goes onto the sheet. If
    // _Color is saved and _Cutoff is not, _Color keeps its saved value and _Cutoff takes the
    // shader's default. Hashing comes last because it reads the finished sheet.
    if (parsed->GetProperties())
        m_SavedProperties.AddMissingDefaults(*parsed->GetProperties());
    m_SavedProperties.ApplyToSheet(*m_Properties);
    UpdateHashes();
}

// Lets the accessors work without a null check, whether or not a shader could be parsed.
ZudadoDor::PropertySheet& Material::GetOrBuildProperties()
{
    if (!m_Properties)
        BuildProperties();
    if (!m_Properties) // no parsed shader to build from: an empty sheet
    {
        m_Properties = new ZudadoDor::PropertySheet();
        m_Properties->SetOwner(this);
    }
    return *m_Properties;
}

namespace
{
// The list is gathered before the callback runs on its first material.
template<class Each> void ForEveryMaterial(Each each)
{
    std::vector<Object*> materials;
    Object::FindObjectsOfType(Material::kClassID, &materials, false);
    for (Object* material : materials)
        each(*static_cast<Material*>(material));
}
} // namespace

void Material::InvalidateAllDisplayLists()
{
    ForEveryMaterial([](Material& material) { material.InvalidateDisplayLists(); });
}

void Material::UpdateAllHashes()
{
    ForEveryMaterial([](Material& material) { material.UpdateHashes(); });
}

void Material::UpdateHashes()
{
    // Zeroed up front, so an early return or a shader without a shadow pass leaves 0 and not the
    // hash of an earlier shader.
    m_ShadowCasterHash = m_ShadowCollectorHash = m_StateHash = 0;
    Shader* shader = m_Shader;
    if (!shader || !m_Properties || !shader->GetParsedShader())
        return;
    ZudadoDor::ParsedShader& parsed = *shader->GetParsedShader();
    if (ZudadoDor::Pass* caster = shader->GetShadowCasterPass(parsed.activeSubShader))
        m_ShadowCasterHash = caster->ComputeParameterHash(m_KeywordSet, m_Properties);
    if (ZudadoDor::Pass* collector = shader->GetShadowCollectorPass(parsed.activeSubShader))
        m_ShadowCollectorHash = collector->ComputeParameterHash(m_KeywordSet, m_Properties);
    m_StateHash = ZudadoDor::ComputeStatePropertyHash(parsed.stateProperties, m_Properties);
    // Must follow the line above: the state objects are prepared under the new hash, the same one
    // SetPass hands to the shader.
    parsed.PrepareStateObjects(m_StateHash, m_Properties);
}

// The cheaper form of UpdateHashes for a single changed property: a hash is recomputed only if its
// pass or state list names that property. If stateProperties lists _Cutoff, for example, setting
// _Cutoff renews m_StateHash, and a shadow hash only where that pass reads it as well.
void Material::UpdateHashesForProperty(FastPropertyName name)
{
    Shader* shader = m_Shader;
    if (!shader || !m_Properties || !shader->GetParsedShader())
        return;
    ZudadoDor::ParsedShader& parsed = *shader->GetParsedShader();
    auto reads = [name](const ZudadoDor::Pass* pass) {
        // Binary search needs parameterProperties to be sorted by name; stateProperties below is
        // searched linearly and may be in any order.
        return pass && std::binary_search(pass->parameterProperties.begin(), pass->parameterProperties.end(), name);
    };
    ZudadoDor::Pass* caster = shader->GetShadowCasterPass(parsed.activeSubShader);
    if (reads(caster))
        m_ShadowCasterHash = caster->ComputeParameterHash(m_KeywordSet, m_Properties);
    ZudadoDor::Pass* collector = shader->GetShadowCollectorPass(parsed.activeSubShader);
    if (reads(collector))
        m_ShadowCollectorHash = collector->ComputeParameterHash(m_KeywordSet, m_Properties);
    if (std::find(parsed.stateProperties.begin(), parsed.stateProperties.end(), name) != parsed.stateProperties.end())
    {
        m_StateHash = ZudadoDor::ComputeStatePropertyHash(parsed.stateProperties, m_Properties);
        parsed.PrepareStateObjects(m_StateHash, m_Properties);
    }
}

void Material::SetColor(FastPropertyName name, const ColorRGBAf& color)
{
    auto saved = m_SavedProperties.m_Colors.find(name);
    if (saved != m_SavedProperties.m_Colors.end())
        saved->second = color;
    ZudadoDor::PropertySheet& sheet = GetOrBuildProperties();
    // The saved entry keeps the color as given while the sheet gets the linear one, so GetColor
    // has to convert back.
    const ColorRGBAf stored = IsLinearColor(sheet, name) ? GammaToLinearSpace(color) : color;
    sheet.SetVector(name, {stored.r, stored.g, stored.b, stored.a});
    m_CachedStateDirty = true;
    UpdateHashesForProperty(name);
}

ColorRGBAf Material::GetColor(FastPropertyName name)
{
    ZudadoDor::PropertySheet& sheet = GetOrBuildProperties();
    const Vector4f* vector = sheet.GetVector(name);
    // A name the sheet does not hold reads as transparent black.
    if (!vector)
        return ColorRGBAf(0, 0, 0, 0);
    const ColorRGBAf color(vector->x, vector->y, vector->z, vector->w);
    return IsLinearColor(sheet, name) ? LinearToGammaSpace(color) : color;
}

void Material::SetFloat(FastPropertyName name, float value)
{
    auto saved = m_SavedProperties.m_Floats.find(name);
    if (saved != m_SavedProperties.m_Floats.end())
        saved->second = value;
    GetOrBuildProperties().SetFloat(name, value);
    m_CachedStateDirty = true;
    UpdateHashesForProperty(name);
}

float Material::GetFloat(FastPropertyName name)
{
    const float* value = GetOrBuildProperties().GetFloat(name);
    return value ? *value : 0.0f;
}

// Goes to the sheet alone, with no saved entry, so a sheet rebuilt by SetShader or AwakeFromLoad
// does not bring the matrix back.
void Material::SetMatrix(FastPropertyName name, const Matrix4x4f& matrix)
{
    GetOrBuildProperties().SetFloatArray(name, 16, matrix.m_Data);
    m_CachedStateDirty = true;
    UpdateHashesForProperty(name);
}

void Material::SetTexture(FastPropertyName name, Texture* texture)
{
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Texture = texture;
    Shader* shader = m_Shader;
    // Without a parsed shader of its own the material updates just the saved entry, which
    // BuildProperties applies once there is a shader.
    if (shader && shader->GetParsedShader())
    {
        GetOrBuildProperties().SetTexture(name, texture);
        m_CachedStateDirty = true;
    }
    UpdateHashesForProperty(name);
}

// Reads the saved entry, not the sheet. Building first matters because that adds the shader's
// default entries to the saved ones; a name still not there gives null.
Texture* Material::GetTexture(FastPropertyName name)
{
    GetOrBuildProperties();
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    return saved == m_SavedProperties.m_TexEnvs.end() ? nullptr : static_cast<Texture*>(saved->second.m_Texture);
}

void Material::SetTextureScale(FastPropertyName name, const Vector2f& scale)
{
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Scale = scale;
    GetOrBuildProperties().SetTextureScale(name, scale.x, scale.y);
    m_CachedStateDirty = true;
    UpdateHashesForProperty(name);
}

void Material::SetTextureOffset(FastPropertyName name, const Vector2f& offset)
{
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Offset = offset;
    GetOrBuildProperties().SetTextureOffset(name, offset.x, offset.y);
    m_CachedStateDirty = true;
    UpdateHashesForProperty(name);
}

void Material::SetColorIndexed(FastPropertyName name, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    // Reads, changes one channel and writes back through SetColor, so color space conversion,
    // saved entry and hashes are handled there. Component 3 changes alpha.
    ColorRGBAf color = GetColor(name);
    (&color.r)[component] = value;
    SetColor(name, color);
}

void Material::SetTextureScaleAndOffsetIndexed(FastPropertyName name, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
    {
        // Components 0 and 1 are scale x and y, 2 and 3 offset x and y. Component 3 picks the
        // offset, and 3 & 1 = 1 picks its y.
        Vector2f& pair = component < 2 ? saved->second.m_Scale : saved->second.m_Offset;
        (&pair.x)[component & 1] = value;
    }
    GetOrBuildProperties().SetTextureScaleOffsetComponent(name, component, value);
    m_CachedStateDirty = true;
    UpdateHashesForProperty(name);
}

bool Material::HasProperty(FastPropertyName name) { return GetOrBuildProperties().HasProperty(name); }

void Material::SetShaderKeywords(const std::vector<EngineString>& keywords)
{
    m_ShaderKeywords = keywords;
    // The set must be rebuilt before the hashes, which read it and not the list of names.
    BuildShaderKeywordSet();
    UpdateHashes();
}

void Material::SetShader(Shader* shader)
{
    m_Shader = shader;
    if (!shader)
        return;
    // The saved values carry over to the new shader's sheet, and the display lists recorded with
    // the old shader are dropped.
    BuildProperties();
    InvalidateDisplayLists();
}

int Material::GetActualRenderQueue() const
{
    // Zero is a valid custom queue; the shader's queue applies to negative values.
    if (m_CustomRenderQueue >= 0)
        return m_CustomRenderQueue;
    const ZudadoDor::ParsedShader* parsed = GetParsedShader();
    return parsed ? parsed->queue : ZudadoDor::kDefaultRenderQueue;
}

int Material::GetPassCount() const { return GetPassCount(m_Shader); }

// Counts the passes of the active subshader, using the default shader for null. A shader that is
// not parsed or has no subshaders counts as 0.
int Material::GetPassCount(Shader* shader)
{
    if (shader == nullptr)
        shader = Shader::GetDefault();
    const ZudadoDor::ParsedShader* parsed = shader ? shader->GetParsedShader() : nullptr;
    if (!parsed || parsed->subShaders.empty())
        return 0;
    return parsed->subShaders[static_cast<size_t>(parsed->activeSubShader)]->passCount;
}

const ChannelAssigns* Material::SetPass(int pass, int subShader)
{
    // Held until the method returns, so building the sheet and applying the pass both see the
    // joined keywords.
    ScopedMaterialKeywords keywords(m_KeywordSet);
    Shader* shader = GetShader();
    if (!m_Properties)
        BuildProperties();
    // Several setter calls between two passes thus cost a single invalidation.
    if (m_CachedStateDirty)
        InvalidateDisplayLists();
    // Shaders unloaded and not parsed again yet: nothing to draw with.
    if (!shader || !m_Properties || !shader->GetParsedShader())
        return nullptr;
    return shader->SetPass(subShader, pass, m_StateHash, m_Properties);
}

// Draws with another shader but this material's property sheet. The material's own shader takes
// the SetPass route, which also drops stale display lists.
const ChannelAssigns* Material::SetPassWithShader(int pass, Shader* shader, int subShader)
{
    if (shader == GetShader())
        return SetPass(pass, subShader);
    ScopedMaterialKeywords keywords(m_KeywordSet);
    if (!m_Properties)
        BuildProperties();
    if (!shader || !m_Properties || !shader->GetParsedShader())
        return nullptr;
    return shader->SetPass(subShader, pass, m_StateHash, m_Properties);
}

const ChannelAssigns* Material::SetShadowCasterPassWithShader(Shader* shader, int subShader)
{
    ScopedMaterialKeywords keywords(m_KeywordSet);
    if (!m_Properties)
        BuildProperties();
    // A null shader or one without a shadow caster pass gives null; otherwise the pass is applied
    // directly, not through Shader::SetPass.
    ZudadoDor::Pass* pass = shader != nullptr ? shader->GetShadowCasterPass(subShader) : nullptr;
    if (pass == nullptr || !m_Properties)
        return nullptr;
    return pass->ApplyPass(m_ShadowCasterHash, m_Properties, shader);
}

// A virtual method cannot be a template, so each overload passes one transfer type on to the
// shared Transfer.
void Material::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void Material::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void Material::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void Material::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }
} // namespace Ruvov
