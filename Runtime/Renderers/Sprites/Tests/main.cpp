#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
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
    // The test device is the main device while the tests run.
    GraphicsServicesScope services(GetSpriteBatchTestDevice());
    ZudadoDor::StartUp();
    const int result = RunObjectTests(argc, argv, MakeSpriteRendererTestStartup());
    ZudadoDor::ShutDown();
    return result;
}
