#include "Runtime/ZudadoDor/PassContext.h"

namespace ZudadoDor
{
namespace
{
int gSceneFogMode = 0;
bool gPassStencilEnabled = true;
DefaultPassStateFunction gDefaultPassState = nullptr;
QueueFailedShaderFunction gQueueFailedShader = nullptr;
CurrentGrabCameraFunction gCurrentGrabCamera = nullptr;
} // namespace

int GetSceneFogMode() { return gSceneFogMode; }
void SetSceneFogMode(int mode) { gSceneFogMode = mode; }
bool IsPassStencilEnabled() { return gPassStencilEnabled; }
void SetPassStencilEnabled(bool enabled) { gPassStencilEnabled = enabled; }

void SetShaderFallbackFunctions(DefaultPassStateFunction defaultPassState, QueueFailedShaderFunction queueFailed)
{
    gDefaultPassState = defaultPassState;
    gQueueFailedShader = queueFailed;
}

const ShaderState* GetDefaultPassState() { return gDefaultPassState ? gDefaultPassState() : nullptr; }

void QueueFailedShader(Shader* shader)
{
    if (gQueueFailedShader)
        gQueueFailedShader(shader);
}
void SetCurrentGrabCameraFunction(CurrentGrabCameraFunction function) { gCurrentGrabCamera = function; }
bool GetCurrentGrabCamera(GrabCamera& out) { return gCurrentGrabCamera && gCurrentGrabCamera(out); }
} // namespace ZudadoDor
