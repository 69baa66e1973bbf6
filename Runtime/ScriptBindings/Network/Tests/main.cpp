/*
 * Runs the object tests with a startup built by the network script test support.
 */
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/ScriptBindings/Network/Testing/NetworkScriptTestSupport.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup = NetworkScriptTests::MakeNetworkScriptTestStartup();
    return RunObjectTests(argc, argv, startup);
}
