/*
 * Runs the loading tests: main fills an ObjectTestStartup with the test classes and two hooks,
 * then hands it to RunObjectTests, whose result becomes the exit code.
 */
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Loading/Testing/LoadingTestClasses.h"
#include "Runtime/MonoCalls/Testing/MonoCallsTestSupport.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = GetLoadingTestClassImplementations();
    startup.afterInitializeAllClasses = &Ruvov::GameObject::InitializeMessageIdentifiers;
    startup.afterCallInitializeClass = &MonoCallsTests::BuildScriptMessageHandlers;
    return RunObjectTests(argc, argv, startup);
}
