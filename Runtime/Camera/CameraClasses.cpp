/*
 * Builds the registration list for three classes; Camera and RenderSettings pass an
 * InitializeClass callback, while Skybox registers without one.
 */
#include "Runtime/Camera/CameraClasses.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Skybox.h"

std::vector<ClassImplementation> GetCameraClassImplementations()
{
    return {MakeClassImplementation<Camera>(&Camera::InitializeClass),
            MakeClassImplementation<RenderSettings>(&RenderSettings::InitializeClass), MakeClassImplementation<Skybox>()};
}
