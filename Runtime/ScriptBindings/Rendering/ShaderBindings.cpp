// Natives of Shader and Material.
#include "Runtime/ScriptBindings/Rendering/ShaderBindings.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Rendering/RenderingBindings.h"
#include "Runtime/ScriptBindings/Rendering/RenderingObjectConversion.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/Shader.h"
#include "ScriptAPI/Rendering/Material.h"

int Shader_CUSTOM_PropertyToID(ScriptingStringPtr name)
{
    // Testing first keeps null away from the UTF-8 conversion and gives it a result of its own,
    // distinct from the index an empty name gets.
    if (name == nullptr)
        return -1;
    FastPropertyName property;
    // The converted text is gone after this statement; what is kept of it is the index.
    property.Init(ScriptingStringToUTF8(name).c_str());
    return property.index;
}

namespace
{
namespace S = DivivUvozev;

// Turns an ID from PropertyToID back into a property name by storing the index, with no text
// lookup. The ID is not checked, so the -1 given for a null name passes through unchanged.
FastPropertyName Property(int32_t id)
{
    FastPropertyName name;
    name.index = id;
    return name;
}

Ref<S::Shader> Find(System::String* name)
{
    // A named local keeps the UTF-8 text alive while the lookup reads its pointer.
    const std::string text = ScriptingStringArgument{name}.ToUTF8();
    return ScriptingWrapperFor<S::Shader>(FindShaderInScriptMapper(text.c_str()));
}

int32_t PropertyToID(System::String* name) { return Shader_CUSTOM_PropertyToID(name); }

void CreateWithShader(S::Material* self, S::Shader* shader)
{
    // The shader is checked before anything is created, so a null or destroyed one raises without
    // leaving a new material behind.
    Shader& source = ScriptingObjectToChecked<Shader>(shader);
    Ruvov::Material* material = Ruvov::Material::CreateWithShader(&source, 0);
    // The script object exists before its engine material does, and this step joins them. If
    // creation fails, the wrapper stays unconnected and later calls through ShaderSelf raise.
    if (material && self)
        ConnectScriptingWrapperToObject(self, material);
}

void CreateWithMaterial(S::Material* self, S::Material* source)
{
    // The engine call takes a reference, so the source must be a live material. The new material
    // is connected to self; the source wrapper is not touched.
    Ruvov::Material& original = ScriptingObjectToMaterialChecked(source);
    Ruvov::Material* material = Ruvov::Material::CreateWithMaterial(original, 0);
    if (material && self)
        ConnectScriptingWrapperToObject(self, material);
}

// The property natives and SetPass reach their material through this strict conversion, so a
// destroyed material raises before the engine is called.
Ruvov::Material& ShaderSelf(S::Material* self) { return ScriptingObjectToMaterialChecked(self); }

void SetColor(S::Material* self, int32_t id, S::Color* color)
{
    // The channels are passed on as floats without clamping here, so values above 1 reach the
    // material.
    ShaderSelf(self).SetColor(Property(id), ColorRGBAf(color->r, color->g, color->b, color->a));
}

S::Color GetColor(S::Material* self, int32_t id)
{
    const ColorRGBAf c = ShaderSelf(self).GetColor(Property(id));
    return {c.r, c.g, c.b, c.a};
}

void SetTexture(S::Material* self, int32_t id, S::Texture* texture)
{
    // A null texture is passed on as a null pointer instead of raising, unlike a null material.
    ShaderSelf(self).SetTexture(Property(id), ScriptingObjectToTexture(texture));
}

Ref<S::Texture> ShaderGetTexture(S::Material* self, int32_t id)
{
    return ScriptingWrapperFor<S::Texture>(ShaderSelf(self).GetTexture(Property(id)));
}

void SetMatrix(S::Material* self, int32_t id, S::Matrix4x4* matrix)
{
    Matrix4x4f value;
    // The matrix is copied as raw bytes, so the two types must also agree on element order, which
    // this size check cannot prove.
    static_assert(sizeof(Matrix4x4f) == sizeof(S::Matrix4x4));
    std::memcpy(static_cast<void*>(&value), matrix, sizeof value);
    ShaderSelf(self).SetMatrix(Property(id), value);
}

void SetFloat(S::Material* self, int32_t id, float value) { ShaderSelf(self).SetFloat(Property(id), value); }
bool HasProperty(S::Material* self, int32_t id) { return ShaderSelf(self).HasProperty(Property(id)); }

bool SetPass(S::Material* self, int32_t pass)
{
    Ruvov::Material& material = ShaderSelf(self);
    const int count = material.GetPassCount();
    // With 2 passes, 0 and 1 are accepted, while -1 and 2 are logged and give false. A material
    // with no passes refuses each index.
    if (pass < 0 || pass >= count)
    {
        ErrorString(Format("Trying to access pass %d, but material '%s' subshader (0) has only %d valid passes.", pass,
                           material.GetName(), count));
        return false;
    }
    // True therefore means that the index was in range and that the engine returned something for
    // the pass.
    return material.SetPass(pass) != nullptr;
}
} // namespace

void RegisterShaderBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Shader::Find", &Find},
        {"DivivUvozev.Shader::PropertyToID", &PropertyToID},
        {"DivivUvozev.Material::Internal_CreateWithShader", &CreateWithShader},
        {"DivivUvozev.Material::Internal_CreateWithMaterial", &CreateWithMaterial},
        {"DivivUvozev.Material::INTERNAL_CALL_SetColor", &SetColor},
        {"DivivUvozev.Material::GetColor", &GetColor},
        {"DivivUvozev.Material::SetTexture", &SetTexture},
        {"DivivUvozev.Material::GetTexture", &ShaderGetTexture},
        {"DivivUvozev.Material::INTERNAL_CALL_SetMatrix", &SetMatrix},
        {"DivivUvozev.Material::SetFloat", &SetFloat},
        {"DivivUvozev.Material::HasProperty", &HasProperty},
        {"DivivUvozev.Material::SetPass", &SetPass},
    };
    RegisterInternalCalls(calls);
}
