/*
 * Starts the rendering binding tests with an object system that knows the classes they create.
 * main takes the script test startup, adds the class lists of the engine modules and the test
 * renderer, and hands the result to RunObjectTests. BuildMessageHandlers goes along as the hook to
 * run once classes are initialized; it sets up the script natives and GameObject's message
 * handlers.
 */
#include "Runtime/Camera/CameraClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Filters/FilterClasses.h"
#include "Runtime/Renderers/Sprites/SpriteRendererClasses.h"
#include "Runtime/Graphics/Sprites/SpriteClasses.h"
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"
#include "Runtime/MonoCalls/MonoCallsSetup.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Renderers/Testing/TestRenderer.h"
#include "Runtime/Settings/SettingsClasses.h"
#include "Runtime/Materials/MaterialClasses.h"

#include "Runtime/Core/Scene/GameObject.h"

namespace
{
void BuildMessageHandlers()
{
    InitializeMonoCalls();
    Ruvov::GameObject::InitializeMessageHandlers();
}
} // namespace

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeScriptTestStartup();
    for (auto& list : {GetSettingsClassImplementations(), GetTextureClassImplementations(), GetCameraClassImplementations(),
                       GetMaterialClassImplementations(), GetSpriteClassImplementations(), GetRendererClassImplementations(),
                       GetFilterClassImplementations(), GetSpriteRendererClassImplementations()})
        startup.classes.insert(startup.classes.end(), list.begin(), list.end());
    // TestRenderer belongs to none of the lists above, so it is added by itself.
    startup.classes.push_back(MakeClassImplementation<TestRenderer>());
    startup.afterCallInitializeClass = &BuildMessageHandlers;
    return RunObjectTests(argc, argv, startup);
}
