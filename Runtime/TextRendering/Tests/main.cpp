#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Fonts/FontClasses.h"
#include "Runtime/Settings/BuiltinResourceManager.h"

int main(int argc, char** argv)
{
    CreateBuiltinResourceManagers();
    ObjectTestStartup startup;
    startup.classes = GetFontClassImplementations();
    int result = RunObjectTests(argc, argv, startup);
    DestroyBuiltinResourceManagers();
    return result;
}
