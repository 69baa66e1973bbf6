#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Renderers/Sprites/Testing/SpriteBatchTestDevice.h"
#include "Runtime/Renderers/Sprites/Testing/SpriteRendererTestStartup.h"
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
    const int result = RunObjectTests(argc, argv, MakeSpriteRendererTestStartup());
    ZudadoDor::ShutDown();
    SetGfxDevice(nullptr);
    return result;
}
