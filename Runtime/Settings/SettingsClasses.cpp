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
        MakeClassImplementation<GraphicsSettings>(&GraphicsSettings::InitializeClass, nullptr,
                                                  &GraphicsSettings::CleanupClass),
        MakeClassImplementation<PlayerSettings>(&PlayerSettings::InitializeClass, &PlayerSettings::InitDefaultCursor,
                                                &PlayerSettings::CleanupClass),
        MakeClassImplementation<QualitySettings>(),
        MakeClassImplementation<ResourceManager>(),
    };
}
