#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Objects/Tests/TestClasses.h"

int main(int argc, char** argv) { return RunObjectTests(argc, argv, MakeTestStartup()); }
