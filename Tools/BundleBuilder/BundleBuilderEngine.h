#pragma once
// The engine classes the bundle builder makes objects of, and the engine
// start-up the builder program runs before building.
#include "Runtime/Core/Objects/ClassTable.h"

#include <vector>

std::vector<ClassImplementation> GetBundleBuilderClassImplementations();

// Runtime callbacks, class registry and manager context; once per process.
void StartBundleBuilderEngine();
void StopBundleBuilderEngine();
