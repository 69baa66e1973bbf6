/*
 * Reads the hook table on each call and keeps no copy.
 */
#include "Runtime/Camera/RenderLoops/PrePassLightSource.h"

#include "Runtime/Interfaces/EngineHooks.h"

const PrePassLightSource* GetPrePassLightSource() { return GetEngineHooks().prePassLights; }
