#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Core/Objects/ClassRegistry.h"

void MonoScript::RegisterClass() { RegisterObjectClass<MonoScript>("MonoScript", false); }
