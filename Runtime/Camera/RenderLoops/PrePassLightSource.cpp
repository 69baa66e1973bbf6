#include "Runtime/Camera/RenderLoops/PrePassLightSource.h"

namespace
{
const PrePassLightSource* gPrePassLightSource = nullptr;
}

void SetPrePassLightSource(const PrePassLightSource* source) { gPrePassLightSource = source; }

const PrePassLightSource* GetPrePassLightSource() { return gPrePassLightSource; }
