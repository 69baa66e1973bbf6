#include "Runtime/Camera/CameraClasses.h"

#include "Runtime/Camera/Camera.h"

std::vector<ClassImplementation> GetCameraClassImplementations()
{
    return {MakeClassImplementation<Camera>(&Camera::InitializeClass)};
}
