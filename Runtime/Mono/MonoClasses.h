#pragma once
// The scripting bridge's classes as the start-up registers them: script
// assets (and the text asset they derive from), script behaviours, and the
// script manager.
#include <vector>

#include "Runtime/Core/Objects/ClassTable.h"

std::vector<ClassImplementation> GetMonoClassImplementations();
