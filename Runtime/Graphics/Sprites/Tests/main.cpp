/*
 * Runs the object tests of the sprite classes in one process, with a single static test device
 * behind the graphics services.
 */
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/Graphics/Sprites/SpriteClasses.h"
#include "Runtime/Graphics/Sprites/Testing/SpriteTestDevice.h"
#include "Runtime/Graphics/Texture2D.h"

SpriteTestDevice& GetSpriteTestDevice()
{
    static SpriteTestDevice device;
    return device;
}

int main(int argc, char** argv)
{
    // The test device is the main device while the tests run.
    GraphicsServicesScope services(GetSpriteTestDevice());
    ObjectTestStartup startup;
    startup.classes = GetSpriteClassImplementations();
    // Texture2D goes in at the front, so it precedes the sprite classes in the list that
    // RunObjectTests gets.
    startup.classes.insert(startup.classes.begin(), MakeClassImplementation<Texture2D>());
    const int result = RunObjectTests(argc, argv, startup);
    return result;
}
