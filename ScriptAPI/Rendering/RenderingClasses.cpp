#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/Rendering/GL.h"
#include "ScriptAPI/Rendering/Graphics.h"
#include "ScriptAPI/Rendering/GUILayer.h"
#include "ScriptAPI/Rendering/LineRenderer.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/MeshFilter.h"
#include "ScriptAPI/Rendering/QualitySettings.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Rendering/TextAsset.h"
#include "ScriptAPI/Rendering/TextMesh.h"

namespace DivivUvozev
{
std::vector<std::string> CheckRenderingInternalCalls()
{
    return CheckInternalCallLists({CameraInternalCalls(), RendererInternalCalls(), MeshInternalCalls(),
                                   TextureInternalCalls(), Texture2DInternalCalls(), ShaderInternalCalls(),
                                   MaterialInternalCalls(), TextAssetInternalCalls(), SpriteInternalCalls(),
                                   GLInternalCalls(), GraphicsInternalCalls(), WWWTextureInternalCalls(), MeshFilterInternalCalls(),
                                   TextMeshInternalCalls(), LineRendererInternalCalls(), SpriteRendererInternalCalls(),
                                   GUILayerInternalCalls()});
}

void RegisterRenderingClasses()
{
    // The first class's shell, kept by the runtime's state, says whether this ran.
    if (ScriptRuntime::ClassOf<FilterMode>()->registered)
        return;
    using ScriptRuntime::ClassBuilder;
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage(ScriptRuntime::kEngineLibraryName);
    ClassBuilder<FilterMode>(image).Name("DivivUvozev", "FilterMode");
    ClassBuilder<TextureWrapMode>(image).Name("DivivUvozev", "TextureWrapMode");
    ClassBuilder<TextureFormat>(image).Name("DivivUvozev", "TextureFormat");
    ClassBuilder<RenderTextureFormat>(image).Name("DivivUvozev", "RenderTextureFormat");
    ClassBuilder<ColorSpace>(image).Name("DivivUvozev", "ColorSpace");
    ClassBuilder<CameraClearFlags>(image).Name("DivivUvozev", "CameraClearFlags");
    ClassBuilder<SpriteMeshType>(image).Name("DivivUvozev", "SpriteMeshType");
    ScriptRuntime::RegisterClass<Texture2D>(image);
    ScriptRuntime::RegisterClass<QualitySettings>(image);
    ScriptRuntime::RegisterClass<MeshFilter>(image);
    ScriptRuntime::RegisterClass<TextMesh>(image);
    ScriptRuntime::RegisterClass<LineRenderer>(image);
    ScriptRuntime::RegisterClass<Shader>(image);
    ScriptRuntime::RegisterClass<Material>(image);
    ScriptRuntime::RegisterClass<TextAsset>(image);
    ScriptRuntime::RegisterClass<Sprite>(image);
    ScriptRuntime::RegisterClass<SpriteRenderer>(image);
    ScriptRuntime::RegisterClass<Sprites::DataUtility>(image);
    ScriptRuntime::RegisterClass<GL>(image);
    ScriptRuntime::RegisterClass<InternalDrawTextureArguments>(image);
    ScriptRuntime::RegisterClass<Graphics>(image);
    ScriptRuntime::RegisterClass<GUIElement>(image);
    ScriptRuntime::RegisterClass<GUILayer>(image);
}
} // namespace DivivUvozev
