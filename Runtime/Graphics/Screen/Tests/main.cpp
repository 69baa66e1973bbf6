#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Settings/PlayerSettings.h"

RecordingGfxDevice& GetScreenTestDevice()
{
    static RecordingGfxDevice device;
    return device;
}

int main(int argc, char** argv)
{
    SetGfxDevice(&GetScreenTestDevice());
    ObjectTestStartup startup;
    startup.classes = {MakeClassImplementation<PlayerSettings>()};
    const int result = RunObjectTests(argc, argv, startup);
    SetGfxDevice(nullptr);
    return result;
}
