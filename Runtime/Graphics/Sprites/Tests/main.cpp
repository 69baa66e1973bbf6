#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/Sprites/Sprite.h"
#include "Runtime/Graphics/Sprites/Testing/SpriteTestDevice.h"
#include "Runtime/Graphics/Texture2D.h"

SpriteTestDevice& GetSpriteTestDevice()
{
    static SpriteTestDevice device;
    return device;
}

int main(int argc, char** argv)
{
    SetGfxDevice(&GetSpriteTestDevice());
    ObjectTestStartup startup;
    startup.classes = {MakeClassImplementation<Texture2D>(), MakeClassImplementation<Sprite>()};
    const int result = RunObjectTests(argc, argv, startup);
    SetGfxDevice(nullptr);
    return result;
}
