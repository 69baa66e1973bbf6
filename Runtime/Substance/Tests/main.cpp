#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/Materials/MaterialClasses.h"
#include "Runtime/Substance/SubstanceClasses.h"
#include "Runtime/Substance/Tests/SubstanceTestDevice.h"

int main(int argc, char** argv)
{
    static SubstanceTestDevice device;
    // The test device is the main device while the tests run.
    GraphicsServicesScope services(device);
    ObjectTestStartup startup = MakeSceneTestStartup({GetLifecycleClassImplementations(), GetTextureClassImplementations(),
                                                      GetMaterialClassImplementations(), GetSubstanceClassImplementations()});
    const int result = RunObjectTests(argc, argv, startup);
    return result;
}
