/*
 * Holds one table of camera entry points, replaced as a whole and read back by reference.
 */
#include "Runtime/Video/CameraCaptureFunctions.h"

namespace
{
CameraCaptureFunctions gCameraCaptureFunctions;
} // namespace

void SetCameraCaptureFunctions(const CameraCaptureFunctions& functions) { gCameraCaptureFunctions = functions; }
const CameraCaptureFunctions& GetCameraCaptureFunctions() { return gCameraCaptureFunctions; }
