#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Video/Tests/VideoTestSupport.h"
#include "Runtime/Video/VideoClasses.h"

int main(int argc, char** argv)
{
    SetGfxDevice(&VideoTestDevice());
    ObjectTestStartup startup;
    startup.classes = GetVideoClassImplementations();
    const int result = RunObjectTests(argc, argv, startup);
    SetGfxDevice(nullptr);
    return result;
}
