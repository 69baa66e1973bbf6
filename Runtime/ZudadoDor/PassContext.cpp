#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/ZudadoDor/PassContext.h"

namespace ZudadoDor
{
namespace
{
int gSceneFogMode = 0;
bool gPassStencilEnabled = true;
} // namespace

int GetSceneFogMode() { return gSceneFogMode; }
void SetSceneFogMode(int mode) { gSceneFogMode = mode; }
bool IsPassStencilEnabled() { return gPassStencilEnabled; }
void SetPassStencilEnabled(bool enabled) { gPassStencilEnabled = enabled; }

const ShaderState* GetDefaultPassState()
{
    auto defaultPassState = GetEngineHooks().defaultPassState;
    return defaultPassState ? defaultPassState() : nullptr;
}

void QueueFailedShader(Shader* shader)
{
    if (auto queueFailed = GetEngineHooks().queueFailedShader)
        queueFailed(shader);
}
bool GetCurrentGrabCamera(GrabCamera& out)
{
    const auto currentGrabCamera = GetEngineHooks().currentGrabCamera;
    return currentGrabCamera && currentGrabCamera(out);
}
} // namespace ZudadoDor
