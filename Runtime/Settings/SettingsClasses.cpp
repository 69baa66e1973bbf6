#include "Runtime/Settings/SettingsClasses.h"

#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Settings/ResourceManager.h"

std::vector<ClassImplementation> GetSettingsClassImplementations()
{
    return {
        MakeClassImplementation<BuildSettings>(),
        MakeClassImplementation<GraphicsSettings>(),
        MakeClassImplementation<PlayerSettings>(&PlayerSettings::InitializeClass, &PlayerSettings::InitDefaultCursor,
                                                &PlayerSettings::CleanupClass),
        MakeClassImplementation<QualitySettings>(),
        MakeClassImplementation<ResourceManager>(),
    };
}
