/*
 * Runs the tests with a recording graphics device in place and PlayerSettings as the registered
 * object class.
 */
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Settings/PlayerSettings.h"

RecordingGfxDevice& GetScreenTestDevice()
{
    // A function static is built on the first call and outlives main's locals, so the device is
    // still there when services is destroyed.
    static RecordingGfxDevice device;
    return device;
}

int main(int argc, char** argv)
{
    // The test device is the main device while the tests run.
    GraphicsServicesScope services(GetScreenTestDevice());
    ObjectTestStartup startup;
    startup.classes = {MakeClassImplementation<PlayerSettings>()};
    const int result = RunObjectTests(argc, argv, startup);
    return result;
}
