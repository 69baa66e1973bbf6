#include "Tools/BundleBuilder/BundleBuilderEngine.h"

#include "Runtime/Base/RuntimeInitializeAndCleanup.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Modules/ModuleRegistration.h"
#include "Runtime/Player/PlayerClasses.h"

void StartBundleBuilderEngine()
{
    Thread::SetMainThreadID();
    GetRuntimeInitializeAndCleanupTable().ExecuteInitializations();
    Object::StaticInitialize();
    for (const ClassImplementation& implementation : GetPlayerClassImplementations())
        RegisterClassImplementation(implementation);
    // The modules' classes come after every core class, as in the player.
    InitializeModules();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    Ruvov::GameObject::InitializeMessageIdentifiers();
    ManagerContextInitializeClasses();
    Object::CallInitializeClass();
    Object::CallPostInitializeClass();
    Ruvov::GameObject::InitializeMessageHandlers();
}

void StopBundleBuilderEngine()
{
    Object::CleanupAllClasses();
    ClearClassImplementations();
    Object::StaticDestroy();
    GetRuntimeInitializeAndCleanupTable().ExecuteCleanups();
}
