#pragma once
// Starts the script runtime once per test program with the natives of both
// particle pipelines, the renderer members they share and the engine image.
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Particles/LegacyParticleBindings.h"
#include "Runtime/ScriptBindings/Particles/ParticleSystemBindings.h"
#include "Runtime/ScriptBindings/Rendering/RenderingBindings.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "ScriptAPI/Core/EngineImage.h"

inline void StartParticleBindingsRuntime()
{
    static const bool started = [] {
        InstallParticleSystemBindings();
        InstallLegacyParticleBindings();
        InstallRenderingBindings();  // the renderer members every renderer shares
        SetInternalCallRegistration(&RegisterAllInternalCalls);
        InitializeScriptingRuntime();
        DivivUvozev::RegisterEngineImage();
        return true;
    }();
    (void)started;
}
