/*
 * Runs the texture tests with the recording device installed and the texture classes passed to the
 * object test startup.
 */
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/Graphics/Tests/TextureTestDevice.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/SparseTexture.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Graphics/Texture2D.h"

// Built on the first call and kept until the process exits, so it outlives the services scope in
// main that refers to it.
TextureTestDevice& TestDevice()
{
    static TextureTestDevice device;
    return device;
}

int main(int argc, char** argv)
{
    // The test device is the main device while the tests run.
    GraphicsServicesScope services(TestDevice());
    ObjectTestStartup startup;
    startup.classes = GetTextureClassImplementations();
    const int result = RunObjectTests(argc, argv, startup);
    return result;
}
