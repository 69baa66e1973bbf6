#pragma once
// What applying a pass reads of the frame being drawn and of the shader
// assets: the scene's fog mode, the pass stencil switch, the default
// shader's first pass (the fallback for a variant the device cannot use)
// and the queue of failed shaders. The render settings, cameras and shader
// assets install them; until then fog is off, stencil on and no fallback.
#include "Runtime/Core/Math/Matrix4x4.h"

class Shader;

namespace ZudadoDor
{
class ShaderState;

int GetSceneFogMode();
void SetSceneFogMode(int mode);

// On from start-up; off while a camera renders depth and normals.
bool IsPassStencilEnabled();
void SetPassStencilEnabled(bool enabled);

// The shaders' stop: fog off, stencil on and no grab records, so the next
// engine start neither reads this run's fog nor binds a grab texture that
// went with this run's temporary pool.
void ForgetPassContext();

// The render state of the first pass of the default shader's active
// subshader, or null; it and the failed-shader queue are the shaders'
// entries of EngineHooks.
const ShaderState* GetDefaultPassState();
void QueueFailedShader(Shader* shader);
// What a grab pass reads of the camera being rendered.
struct GrabCamera
{
    float pixelWidth = 0, pixelHeight = 0; // its pixel rectangle, zero origin
    int targetRect[4] = {};                // within its target, rounded: x, y, width, height
    bool hdr = false;
    Matrix4x4f projection;
};
// The render manager's current camera, through EngineHooks'
// currentGrabCamera; false without one.
bool GetCurrentGrabCamera(GrabCamera& out);
} // namespace ZudadoDor
