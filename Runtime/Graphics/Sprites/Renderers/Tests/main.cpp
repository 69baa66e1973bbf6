#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneClasses.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/Sprites/Renderers/SpriteRendererClasses.h"
#include "Runtime/Graphics/Sprites/Renderers/Testing/SpriteBatchTestDevice.h"
#include "Runtime/Graphics/Sprites/SpriteClasses.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Shaders/Materials/MaterialClasses.h"
#include "Runtime/Shaders/PropertySheet.h"

SpriteBatchTestDevice& GetSpriteBatchTestDevice()
{
    static SpriteBatchTestDevice device;
    return device;
}

// Every suite starts on the batching test device; the Mesa suites install
// the OpenGL ES device of their process for their own tests. The shader
// tables live for the whole run: the interned property names with them.
int main(int argc, char** argv)
{
    SetGfxDevice(&GetSpriteBatchTestDevice());
    ZudadoDor::StartUp();
    ObjectTestStartup startup;
    startup.classes = GetSceneClassImplementations();
    startup.classes.push_back(MakeClassImplementation<Texture2D>());
    for (const auto& list : {GetSpriteClassImplementations(), GetMaterialClassImplementations(),
                             GetRendererClassImplementations(), GetSpriteRendererClassImplementations()})
        startup.classes.insert(startup.classes.end(), list.begin(), list.end());
    startup.afterInitializeAllClasses = &Ruvov::GameObject::InitializeMessageIdentifiers;
    startup.afterCallInitializeClass = &Ruvov::GameObject::InitializeMessageHandlers;
    const int result = RunObjectTests(argc, argv, startup);
    ZudadoDor::ShutDown();
    SetGfxDevice(nullptr);
    return result;
}
