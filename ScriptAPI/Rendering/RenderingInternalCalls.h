#pragma once
// The internal-call slots of this module, its self-test and the
// registration of its classes into the engine image.
#include <string>
#include <vector>
#include "ScriptAPI/Math/InternalCall.h"

namespace DivivUvozev
{
InternalCallList CameraInternalCalls();
InternalCallList RendererInternalCalls();
InternalCallList MeshInternalCalls();
InternalCallList TextureInternalCalls();
InternalCallList Texture2DInternalCalls();
InternalCallList ShaderInternalCalls();
InternalCallList MaterialInternalCalls();
InternalCallList TextAssetInternalCalls();
InternalCallList SpriteInternalCalls();
InternalCallList GLInternalCalls();
InternalCallList GraphicsInternalCalls();
InternalCallList WWWTextureInternalCalls();
// Font's natives come with the canvas bindings, whose self-test checks them.
InternalCallList FontMaterialInternalCalls();
InternalCallList MeshFilterInternalCalls();
InternalCallList TextMeshInternalCalls();
InternalCallList LineRendererInternalCalls();
InternalCallList SpriteRendererInternalCalls();
InternalCallList GUILayerInternalCalls();

// The slots whose natives this area's bindings register; one message per failure.
std::vector<std::string> CheckRenderingInternalCalls();
// Adds the classes of this area to the engine image; after RegisterEngineImage. Runs once.
void RegisterRenderingClasses();
} // namespace DivivUvozev
