#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"
#include "Runtime/Fonts/FontClasses.h"
#include "Runtime/Input/InputClasses.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/MonoCalls/MonoCallsSetup.h"
#include "Runtime/ScriptBindings/Core/Tests/BindingsTestSupport.h"
#include "Runtime/Settings/SettingsClasses.h"
#include "Runtime/Time/TimeClasses.h"

namespace
{
void BuildMessageHandlers()
{
    InitializeMonoCalls();
    Ruvov::GameObject::InitializeMessageHandlers();
}
} // namespace

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeScriptTestStartup();
    for (const ClassImplementation& implementation : BindingsTests::GetStandInClassImplementations())
        startup.classes.push_back(implementation);
    for (const ClassImplementation& implementation : GetSettingsClassImplementations())
        startup.classes.push_back(implementation);
    for (const ClassImplementation& implementation : GetTimeClassImplementations())
        startup.classes.push_back(implementation);
    for (const ClassImplementation& implementation : GetInputClassImplementations())
        startup.classes.push_back(implementation);
    // Fonts and the text meshes, so GUI text has lines to measure.
    for (const ClassImplementation& implementation : GetFontClassImplementations())
        startup.classes.push_back(implementation);
    startup.classes.push_back(MakeClassImplementation<Mesh>());
    startup.afterCallInitializeClass = &BuildMessageHandlers;
    return RunObjectTests(argc, argv, startup);
}
