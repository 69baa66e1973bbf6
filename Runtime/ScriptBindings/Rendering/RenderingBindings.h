#pragma once
// Registers the natives of the rendering script classes (run by
// RegisterAllInternalCalls), and the helpers other bindings share.
#include <cstdint>
#include <cstring>
#include <span>
#include "Platform/ScriptRuntime/Array.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "ScriptAPI/Math/Color.h"

void RegisterGraphicsBindings();
void RegisterTextureBindings();
void RegisterTextAssetBindings();
void RegisterShaderBindings();
void RegisterSpriteBindings();
void RegisterCameraBindings();
void RegisterWWWTextureBindings();
void RegisterRendererComponentBindings();
void RegisterGUILayerBindings();
void RegisterRenderingBindings();

// Each channel: below 0 gives 0, above 1 gives 255, else c * 255 + 0.5 truncated.
ColorRGBA32 ColorToColor32Rounded(const DivivUvozev::Color& color);

// The elements of a script array argument; null is empty.
template <class E>
std::span<E> ScriptArrayElements(System::Array* array)
{
    if (!array)
        return {};
    return {reinterpret_cast<E*>(array->Data()), array->Length()};
}

// A new script array holding a copy of the values.
template <class E, class V>
Ref<System::Array> NewScriptArray(std::span<const V> values)
{
    static_assert(sizeof(E) == sizeof(V));
    System::ArrayOf<E> array = System::ArrayOf<E>::New(values.size());
    if (!values.empty())
        std::memcpy(static_cast<void*>(array.begin()), values.data(), values.size() * sizeof(V));
    return Ref<System::Array>(array.Get());
}

// The screen may be read back; cleared for the rest of the script
// runtime's run after a download used without cross-domain authorization.
bool IsScreenReadable();
void SetScreenReadable(bool readable);

// Adds this area's natives and self-test to RegisterAllInternalCalls; call
// before the script runtime starts (with RegisterRenderingClasses after it).
void InstallRenderingBindings();
