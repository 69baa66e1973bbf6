/*
 * Builds the start-up for script tests by adding the life-cycle and scripting-bridge class
 * implementations to the scene start-up.
 */
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"

#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Mono/MonoClasses.h"

ObjectTestStartup MakeScriptTestStartup()
{
    ObjectTestStartup startup = MakeSceneTestStartup({GetLifecycleClassImplementations(), GetMonoClassImplementations()});
    return startup;
}
