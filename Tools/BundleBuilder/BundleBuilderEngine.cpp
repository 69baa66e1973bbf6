#include "Tools/BundleBuilder/BundleBuilderEngine.h"

#include "Runtime/Base/RuntimeInitializeAndCleanup.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Camera/CameraClasses.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneClasses.h"
#include "Runtime/Core/SceneLoad/TagManager.h"
#include "Runtime/Fonts/FontClasses.h"
#include "Runtime/Input/InputClasses.h"
#include "Runtime/Loading/LoadingClasses.h"
#include "Runtime/Mono/MonoClasses.h"
#include "Runtime/Physics2D/Physics2DClasses.h"
#include "Runtime/Settings/SettingsClasses.h"
#include "Runtime/Time/TimeClasses.h"

std::vector<ClassImplementation> GetBundleBuilderClassImplementations()
{
    std::vector<ClassImplementation> classes = GetSceneClassImplementations();
    for (const auto& list : {GetLifecycleClassImplementations(), GetMonoClassImplementations(),
                             GetSettingsClassImplementations(), GetLoadingClassImplementations(),
                             GetTimeClassImplementations(), GetInputClassImplementations(),
                             GetPhysics2DClassImplementations(), GetFontClassImplementations(),
                             GetCameraClassImplementations()})
        classes.insert(classes.end(), list.begin(), list.end());
    classes.push_back(MakeClassImplementation<TagManager>());
    return classes;
}

void StartBundleBuilderEngine()
{
    Thread::SetMainThreadID();
    GetRuntimeInitializeAndCleanupTable().ExecuteInitializations();
    Object::StaticInitialize();
    for (const ClassImplementation& implementation : GetBundleBuilderClassImplementations())
        RegisterClassImplementation(implementation);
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
