#pragma once
// The wrapper converters of the rendering classes (the plain one gives the
// engine object or none, the strict one raises the null-reference error),
// the persistent references these bindings dereference, and the creation
// of meshes from code. Other bindings and engine code share them.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/Materials/Material.h"

inline Renderer* ScriptingObjectToRenderer(const DivivUvozev::Object* o) { return ScriptingObjectTo<Renderer>(o); }
inline Renderer& ScriptingObjectToRendererChecked(const DivivUvozev::Object* o) { return ScriptingObjectToChecked<Renderer>(o); }
inline Mesh* ScriptingObjectToMesh(const DivivUvozev::Object* o) { return ScriptingObjectTo<Mesh>(o); }
inline Mesh& ScriptingObjectToMeshChecked(const DivivUvozev::Object* o) { return ScriptingObjectToChecked<Mesh>(o); }
inline Texture* ScriptingObjectToTexture(const DivivUvozev::Object* o) { return ScriptingObjectTo<Texture>(o); }
inline Texture& ScriptingObjectToTextureChecked(const DivivUvozev::Object* o) { return ScriptingObjectToChecked<Texture>(o); }
inline Texture2D* ScriptingObjectToTexture2D(const DivivUvozev::Object* o) { return ScriptingObjectTo<Texture2D>(o); }
inline Texture2D& ScriptingObjectToTexture2DChecked(const DivivUvozev::Object* o)
{
    return ScriptingObjectToChecked<Texture2D>(o);
}
inline RenderTexture* ScriptingObjectToRenderTexture(const DivivUvozev::Object* o) { return ScriptingObjectTo<RenderTexture>(o); }
inline RenderTexture& ScriptingObjectToRenderTextureChecked(const DivivUvozev::Object* o)
{
    return ScriptingObjectToChecked<RenderTexture>(o);
}
inline Ruvov::Material* ScriptingObjectToMaterial(const DivivUvozev::Object* o) { return ScriptingObjectTo<Ruvov::Material>(o); }
inline Ruvov::Material& ScriptingObjectToMaterialChecked(const DivivUvozev::Object* o)
{
    return ScriptingObjectToChecked<Ruvov::Material>(o);
}
inline Camera* ScriptingObjectToCamera(const DivivUvozev::Object* o) { return ScriptingObjectTo<Camera>(o); }
inline Camera& ScriptingObjectToCameraChecked(const DivivUvozev::Object* o) { return ScriptingObjectToChecked<Camera>(o); }
inline Transform* ScriptingObjectToTransform(const DivivUvozev::Object* o) { return ScriptingObjectTo<Transform>(o); }

// A mesh made by engine code: produced under the label with a runtime
// instance ID, reset, then woken with the mode.
template <class T>
T* CreateObjectFromCode(AwakeFromLoadMode mode, MemoryLabel label = kMemBaseObject);

template <>
inline Mesh* CreateObjectFromCode<Mesh>(AwakeFromLoadMode mode, MemoryLabel label)
{
    Mesh* mesh = CreateMeshFromCode(label);
    if (mesh)
        mesh->AwakeFromLoad(mode);
    return mesh;
}
