#pragma once
// DivivUvozev.Material: a shader with its property values. The members
// that take a property name convert it with Shader.PropertyToID first.
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Vector4.h"
#include "ScriptAPI/Rendering/Shader.h"

namespace DivivUvozev
{
class Material : public Object
{
public:
    // A null or destroyed shader or source raises the null-reference error
    // and leaves the new script object unconnected.
    static Ref<Material> New(Ref<Shader> shader);
    static Ref<Material> New(Ref<Material> source);

    Color color();
    void set_color(Color value);
    Ref<Texture> mainTexture();
    void set_mainTexture(Ref<Texture> value);

    void SetColor(Ref<System::String> name, Color color);
    void SetColor(int32_t nameID, Color color);
    Color GetColor(Ref<System::String> name);
    Color GetColor(int32_t nameID);
    void SetVector(Ref<System::String> name, Vector4 vector);
    void SetTexture(Ref<System::String> name, Ref<Texture> texture);
    void SetTexture(int32_t nameID, Ref<Texture> texture);
    Ref<Texture> GetTexture(Ref<System::String> name);
    Ref<Texture> GetTexture(int32_t nameID);
    void SetMatrix(Ref<System::String> name, Matrix4x4 matrix);
    void SetMatrix(int32_t nameID, Matrix4x4 matrix);
    void SetFloat(Ref<System::String> name, float value);
    void SetFloat(int32_t nameID, float value);
    void SetInt(Ref<System::String> name, int32_t value);
    bool HasProperty(Ref<System::String> name);
    bool HasProperty(int32_t nameID);
    // Applies the pass to the device; false (logged) for a pass out of range.
    bool SetPass(int32_t pass);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Material>& b);
};
} // namespace DivivUvozev
