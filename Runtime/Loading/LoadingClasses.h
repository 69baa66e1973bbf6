#pragma once
// The engine classes of the loading module, for the program's registration.
#include "Runtime/Core/Objects/ClassTable.h"

#include <vector>

std::vector<ClassImplementation> GetLoadingClassImplementations();
