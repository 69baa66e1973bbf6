/*
 * Collects the class registrations that render-loop tests need into one start-up: the engine
 * modules' lists first, then single classes for meshes, quality settings and the test components.
 */
#include "Runtime/Camera/RenderLoops/Testing/RenderLoopTestClasses.h"

#include "Runtime/Camera/CameraClasses.h"
#include "Runtime/Camera/RenderLoops/Testing/FrameQuadRenderer.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Renderers/Testing/RenderMessageRecorder.h"
#include "Runtime/Renderers/Testing/TestRenderer.h"
#include "Runtime/SceneSettings/SceneSettingsClasses.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Materials/MaterialClasses.h"

ObjectTestStartup MakeRenderLoopTestStartup()
{
    ObjectTestStartup startup = MakeSceneTestStartup({GetLifecycleClassImplementations(), GetTextureClassImplementations(), GetCameraClassImplementations(), GetMaterialClassImplementations(), GetRendererClassImplementations(), GetSceneSettingsClassImplementations()});
    // The module lists are passed to MakeSceneTestStartup, while these classes are appended to its
    // result. A new component that a test creates by name also has to be registered here or in a
    // list.
    startup.classes.push_back(MakeClassImplementation<Mesh>());
    startup.classes.push_back(MakeClassImplementation<QualitySettings>());
    startup.classes.push_back(MakeClassImplementation<TestRenderer>());
    startup.classes.push_back(MakeClassImplementation<FrameQuadRenderer>());
    // The one class added here with a set-up function of its own.
    startup.classes.push_back(MakeClassImplementation<RenderMessageRecorder>(&RenderMessageRecorder::InitializeClass));
    return startup;
}
