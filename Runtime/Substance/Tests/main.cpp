#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/Materials/MaterialClasses.h"
#include "Runtime/Substance/SubstanceClasses.h"
#include "Runtime/Substance/Tests/SubstanceTestDevice.h"

int main(int argc, char** argv)
{
    static SubstanceTestDevice device;
    SetGfxDevice(&device);
    ObjectTestStartup startup = MakeSceneTestStartup({GetLifecycleClassImplementations(), GetTextureClassImplementations(),
                                                      GetMaterialClassImplementations(), GetSubstanceClassImplementations()});
    const int result = RunObjectTests(argc, argv, startup);
    SetGfxDevice(nullptr);
    return result;
}
