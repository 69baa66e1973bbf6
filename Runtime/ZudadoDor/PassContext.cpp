/*
 * Holds the fog mode and the stencil switch as file-wide values and passes the remaining questions
 * on to EngineHooks. An unset hook is tolerated: the answer is then null or false, or the call
 * does nothing.
 */
#include "Runtime/ZudadoDor/PassContext.h"

#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/ZudadoDor/Pass.h"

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

void ForgetPassContext()
{
    // Same values as the initialisers above, so a restart begins like a first start.
    gSceneFogMode = 0;
    gPassStencilEnabled = true;
    ForgetGrabTextures();
}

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
