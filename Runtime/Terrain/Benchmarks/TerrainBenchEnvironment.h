#pragma once
// The one object environment and recording device that every terrain
// benchmark of this program shares, started on first use.
#include "Runtime/Camera/CameraClasses.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Filters/FilterClasses.h"
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/Materials/MaterialClasses.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Terrain/TerrainClasses.h"
#include "Runtime/ZudadoDor/Testing/ShaderTestDevice.h"

inline void StartTerrainBenchEnvironment()
{
    static RecordingGfxDevice* device = [] {
        // Made current by its constructor; it also gives render textures surfaces.
        auto* made = new ShaderTestDevice();
        made->log.enabled = false;
        ObjectTestStartup startup = MakeSceneTestStartup(
            {GetLifecycleClassImplementations(), GetCameraClassImplementations(), GetTextureClassImplementations(),
             GetMaterialClassImplementations(), GetRendererClassImplementations(), GetFilterClassImplementations(),
             GetTerrainClassImplementations()});
        StartObjectTestEnvironment(startup);
        return made;
    }();
    (void)device;
}
