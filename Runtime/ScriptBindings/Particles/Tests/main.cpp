/*
 * Runs the particle binding tests in an object environment that adds the settings, time, renderer,
 * mesh and both pipelines' particle classes to the usual script startup, so that the fixtures can
 * produce them by class ID.
 */
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"
#include "Runtime/MonoCalls/MonoCallsSetup.h"
#include "Runtime/Particles/Legacy/LegacyParticleClasses.h"
#include "Runtime/Particles/ParticleSystemClasses.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Settings/SettingsClasses.h"
#include "Runtime/Time/TimeClasses.h"

namespace
{
void BuildParticleMessageHandlers()
{
    InitializeMonoCalls();
    Ruvov::GameObject::InitializeMessageHandlers();
}
} // namespace

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeScriptTestStartup();
    for (const auto& list : {GetSettingsClassImplementations(), GetTimeClassImplementations(), GetRendererClassImplementations(),
                              GetParticleClassImplementations(), GetLegacyParticleClassImplementations()})
        startup.classes.insert(startup.classes.end(), list.begin(), list.end());
    startup.classes.push_back(MakeClassImplementation<Mesh>());
    // The message handlers are built through this callback and not in main, because they have to
    // wait until the classes are initialised.
    startup.afterCallInitializeClass = &BuildParticleMessageHandlers;
    return RunObjectTests(argc, argv, startup);
}
