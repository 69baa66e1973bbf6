#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"

int main(int argc, char** argv)
{
    static RecordingGfxDevice device;
    SetGfxDevice(&device);
    ObjectTestStartup startup;
    startup.classes = {MakeClassImplementation<Texture2D>()};
    const int result = RunObjectTests(argc, argv, startup);
    SetGfxDevice(nullptr);
    return result;
}
