/*
 * Lists the occlusion classes for registration. Only SceneSettings brings class-level hooks, and
 * through them the renderer scene is created and destroyed.
 */
#include "Runtime/SceneSettings/SceneSettingsClasses.h"

#include "Runtime/SceneSettings/OcclusionArea.h"
#include "Runtime/SceneSettings/OcclusionPortal.h"
#include "Runtime/SceneSettings/SceneSettings.h"

std::vector<ClassImplementation> GetSceneSettingsClassImplementations()
{
    return {MakeClassImplementation<OcclusionArea>(), MakeClassImplementation<OcclusionPortal>(),
            MakeClassImplementation<SceneSettings>(&SceneSettings::InitializeClass, nullptr,
                                                   &SceneSettings::CleanupClass)};
}
