#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneClasses.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Graphics/Lightmaps/LightmapClasses.h"
#include "Runtime/Graphics/Texture2D.h"

int main(int argc, char** argv)
{
    static RecordingGfxDevice device;
    SetGfxDevice(&device);
    ObjectTestStartup startup;
    startup.classes = GetSceneClassImplementations();
    for (const ClassImplementation& implementation : GetLifecycleClassImplementations())
        startup.classes.push_back(implementation);
    startup.classes.push_back(MakeClassImplementation<Texture2D>());
    for (const ClassImplementation& implementation : GetLightmapClassImplementations())
        startup.classes.push_back(implementation);
    startup.afterInitializeAllClasses = &Ruvov::GameObject::InitializeMessageIdentifiers;
    startup.afterCallInitializeClass = &Ruvov::GameObject::InitializeMessageHandlers;
    const int result = RunObjectTests(argc, argv, startup);
    SetGfxDevice(nullptr);
    return result;
}
