/*
 * Creates materials and reads or writes their shader properties through internal-call slots.
 * Members that take a name turn it into an integer id through Shader's PropertyToID slot, then
 * call the overload that takes the id, which makes the native call. Integers and vectors have no
 * slot of their own and travel as floats and colours. Shader lookup by name lives here too,
 * because both classes share the id helper.
 */
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"

namespace DivivUvozev
{
namespace
{
using String = System::String;
InternalCall<Ref<Shader>(String*)> s_Find{"DivivUvozev.Shader::Find(System.String)"};
InternalCall<int32_t(String*)> s_PropertyToID{"DivivUvozev.Shader::PropertyToID(System.String)"};

InternalCall<void(Material*, Shader*)> s_CreateWithShader{
    "DivivUvozev.Material::Internal_CreateWithShader(DivivUvozev.Material,DivivUvozev.Shader)"};
InternalCall<void(Material*, Material*)> s_CreateWithMaterial{
    "DivivUvozev.Material::Internal_CreateWithMaterial(DivivUvozev.Material,DivivUvozev.Material)"};
InternalCall<void(Material*, int32_t, Color*)> s_SetColor{
    "DivivUvozev.Material::INTERNAL_CALL_SetColor(DivivUvozev.Material,System.Int32,DivivUvozev.Color&)"};
InternalCall<Color(Material*, int32_t)> s_GetColor{"DivivUvozev.Material::GetColor(System.Int32)"};
InternalCall<void(Material*, int32_t, Texture*)> s_SetTexture{
    "DivivUvozev.Material::SetTexture(System.Int32,DivivUvozev.Texture)"};
InternalCall<Ref<Texture>(Material*, int32_t)> s_GetTexture{"DivivUvozev.Material::GetTexture(System.Int32)"};
InternalCall<void(Material*, int32_t, Matrix4x4*)> s_SetMatrix{
    "DivivUvozev.Material::INTERNAL_CALL_SetMatrix(DivivUvozev.Material,System.Int32,DivivUvozev.Matrix4x4&)"};
InternalCall<void(Material*, int32_t, float)> s_SetFloat{"DivivUvozev.Material::SetFloat(System.Int32,System.Single)"};
InternalCall<bool(Material*, int32_t)> s_HasProperty{"DivivUvozev.Material::HasProperty(System.Int32)"};
InternalCall<bool(Material*, int32_t)> s_SetPass{"DivivUvozev.Material::SetPass(System.Int32)"};

// Shader and Material keep separate tables, matching the two list functions below; a new slot
// belongs in the table of its class.
InternalCallSlot* const kShaderSlots[] = {&s_Find, &s_PropertyToID};
InternalCallSlot* const kMaterialSlots[] = {&s_CreateWithShader, &s_CreateWithMaterial, &s_SetColor, &s_GetColor,
                                            &s_SetTexture, &s_GetTexture, &s_SetMatrix, &s_SetFloat, &s_HasProperty,
                                            &s_SetPass};

// Asks the native on each call and caches nothing. Code that sets the same property often can
// fetch the id once and use the int32_t overloads.
int32_t ID(const Ref<String>& name) { return s_PropertyToID(name.Get()); }
// Builds a script string for each call. The temporary reference lasts until the inner ID returns,
// so the string is still held while the native reads it.
int32_t ID(const char* name) { return ID(String::New(name)); }
} // namespace

InternalCallList ShaderInternalCalls() { return kShaderSlots; }
InternalCallList MaterialInternalCalls() { return kMaterialSlots; }

Ref<Shader> Shader::Find(Ref<System::String> name) { return s_Find(name.Get()); }
int32_t Shader::PropertyToID(Ref<System::String> name) { return ID(name); }

void Shader::DescribeScriptClass(ScriptRuntime::ClassBuilder<Shader>& b) { b.Name("DivivUvozev", "Shader").Base<Object>(); }

Ref<Material> Material::New(Ref<Shader> shader)
{
    Ref<Material> created = MakeRef<Material>();
    // MakeRef yields just the script object; this call connects it to a native material, so it
    // must come before the object is handed out.
    s_CreateWithShader(created.Get(), shader.Get());
    return created;
}

Ref<Material> Material::New(Ref<Material> source)
{
    Ref<Material> created = MakeRef<Material>();
    // Same two steps as for a shader, with the source material passed as the second argument.
    s_CreateWithMaterial(created.Get(), source.Get());
    return created;
}

// A shortcut for the property named _Color: the name is converted on each access, then GetColor
// does the read. mainTexture does the same with _MainTex.
Color Material::color() { return GetColor(ID("_Color")); }
void Material::set_color(Color value) { SetColor(ID("_Color"), value); }
Ref<Texture> Material::mainTexture() { return GetTexture(ID("_MainTex")); }
void Material::set_mainTexture(Ref<Texture> value) { SetTexture(ID("_MainTex"), std::move(value)); }
void Material::SetColor(Ref<System::String> name, Color color) { SetColor(ID(name), color); }
// The colour goes by address, whereas GetColor receives its result by value.
void Material::SetColor(int32_t nameID, Color color) { s_SetColor(this, nameID, &color); }
Color Material::GetColor(Ref<System::String> name) { return GetColor(ID(name)); }
Color Material::GetColor(int32_t nameID) { return s_GetColor(this, nameID); }
// Passes x, y, z and w in that order as the four Color components, so a vector (1, 2, 3, 4)
// arrives at the native as Color(1, 2, 3, 4).
void Material::SetVector(Ref<System::String> name, Vector4 v) { SetColor(std::move(name), Color(v.x, v.y, v.z, v.w)); }
void Material::SetTexture(Ref<System::String> name, Ref<Texture> texture) { SetTexture(ID(name), std::move(texture)); }
// The parameter keeps its reference to the texture until the native returns; the native sees only
// the bare pointer.
void Material::SetTexture(int32_t nameID, Ref<Texture> texture) { s_SetTexture(this, nameID, texture.Get()); }
Ref<Texture> Material::GetTexture(Ref<System::String> name) { return GetTexture(ID(name)); }
Ref<Texture> Material::GetTexture(int32_t nameID) { return s_GetTexture(this, nameID); }
void Material::SetMatrix(Ref<System::String> name, Matrix4x4 matrix) { SetMatrix(ID(name), matrix); }
void Material::SetMatrix(int32_t nameID, Matrix4x4 matrix) { s_SetMatrix(this, nameID, &matrix); }
void Material::SetFloat(Ref<System::String> name, float value) { SetFloat(ID(name), value); }
void Material::SetFloat(int32_t nameID, float value) { s_SetFloat(this, nameID, value); }
// Stored through the float slot, so integers are exact only up to 16777216 in magnitude; 16777217
// becomes 16777216.
void Material::SetInt(Ref<System::String> name, int32_t value) { SetFloat(std::move(name), float(value)); }
bool Material::HasProperty(Ref<System::String> name) { return HasProperty(ID(name)); }
bool Material::HasProperty(int32_t nameID) { return s_HasProperty(this, nameID); }
bool Material::SetPass(int32_t pass) { return s_SetPass(this, pass); }

void Material::DescribeScriptClass(ScriptRuntime::ClassBuilder<Material>& b)
{
    b.Name("DivivUvozev", "Material").Base<Object>();
}
} // namespace DivivUvozev
