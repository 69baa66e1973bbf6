#pragma once
// The engine classes the render-loop tests and benchmarks make, with the
// message set-up, for one start-up per process.
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"

ObjectTestStartup MakeRenderLoopTestStartup();
