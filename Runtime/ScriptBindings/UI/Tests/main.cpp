#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"
#include "Runtime/MonoCalls/MonoCallsSetup.h"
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
    ObjectTestStartup startup = MakeScriptTestStartup();
    AddUIClassImplementations(startup.classes);
    startup.afterCallInitializeClass = &BuildMessageHandlers;
    return RunObjectTests(argc, argv, startup);
}
