/*
 * Refuses sub-programs passed with a property sheet by logging an error; neither argument is read.
 */
#include "Runtime/GfxDevice/GfxThreadableDevice.h"

#include "Runtime/Base/Log.h"

void GfxThreadableDevice::SetShadersMainThread(ZudadoDor::SubProgram* const[kShaderTypeCount], const ZudadoDor::PropertySheet*)
{
    ErrorString("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead");
}
