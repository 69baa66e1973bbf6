#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/Video/Tests/VideoTestSupport.h"
#include "Runtime/Video/VideoClasses.h"

int main(int argc, char** argv)
{
    // The test device is the main device while the tests run.
    GraphicsServicesScope services(VideoTestDevice());
    ObjectTestStartup startup;
    startup.classes = GetVideoClassImplementations();
    const int result = RunObjectTests(argc, argv, startup);
    return result;
}
