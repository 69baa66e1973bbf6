/*
 * Runs the object tests with the UI and font classes added to the script test startup, keeping the
 * builtin resource managers alive around the run.
 */
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Fonts/FontClasses.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"
#include "Runtime/MonoCalls/MonoCallsSetup.h"
#include "Runtime/Settings/BuiltinResourceManager.h"
#include "Runtime/UI/UIClasses.h"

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
    CreateBuiltinResourceManagers();
    ObjectTestStartup startup = MakeScriptTestStartup();
    AddUIClassImplementations(startup.classes);
    for (const ClassImplementation& font : GetFontClassImplementations())
        startup.classes.push_back(font);
    startup.afterCallInitializeClass = &BuildMessageHandlers;
    // The result is held so that the resource managers can be destroyed before main returns it.
    const int result = RunObjectTests(argc, argv, startup);
    DestroyBuiltinResourceManagers();
    return result;
}
