#include "Runtime/Player/PlayerClasses.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Camera/CameraClasses.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Scene/SceneClasses.h"
#include "Runtime/Core/SceneLoad/TagManager.h"
#include "Runtime/Fonts/FontClasses.h"
#include "Runtime/Fonts/FontGlyphTexture.h"
#include "Runtime/Graphics/Lightmaps/LightmapClasses.h"
#include "Runtime/Graphics/Sprites/SpriteClasses.h"
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/Input/InputClasses.h"
#include "Runtime/Loading/LoadingClasses.h"
#include "Runtime/Mono/MonoClasses.h"
#include "Runtime/Physics2D/Physics2DClasses.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Settings/SettingsClasses.h"
#include "Runtime/Shaders/Materials/MaterialClasses.h"
#include "Runtime/Time/TimeClasses.h"
#include "Runtime/TextRendering/TextMeshGenerator.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/UIClasses.h"

namespace
{
// The canvas manager's six passes join the loop when the canvas class starts.
void InstallCanvasPasses(const UI::CanvasLoopPasses& passes)
{
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    hooks.uiEarlyFrame = passes.uiEarlyFrame;
    hooks.uiCameraCanvasesPrepare = passes.uiCameraCanvasesPrepare;
    hooks.uiSendWillRender = passes.uiSendWillRender;
    hooks.uiWorldCanvasesBeforeRender = passes.uiWorldCanvasesBeforeRender;
    hooks.uiCameraCanvasesBeforeRender = passes.uiCameraCanvasesBeforeRender;
    hooks.uiRenderOverlay = passes.uiRenderOverlay;
}
} // namespace

std::vector<ClassImplementation> GetPlayerClassImplementations()
{
    std::vector<ClassImplementation> classes;
    for (const auto& list : {GetSceneClassImplementations(), GetLifecycleClassImplementations(),
                             GetMonoClassImplementations(), GetSettingsClassImplementations(),
                             GetLoadingClassImplementations(), GetPhysics2DClassImplementations(),
                             GetFontClassImplementations(), GetTimeClassImplementations(),
                             GetInputClassImplementations(), GetCameraClassImplementations(),
                             GetTextureClassImplementations(), GetSpriteClassImplementations(),
                             GetLightmapClassImplementations(), GetRendererClassImplementations(),
                             GetMaterialClassImplementations()})
        classes.insert(classes.end(), list.begin(), list.end());
    classes.push_back(MakeClassImplementation<TagManager>());
    classes.push_back(MakeClassImplementation<AssetBundle>());
    AddUIClassImplementations(classes);
    UI::SetCanvasLoopInstaller(&InstallCanvasPasses);
    SetFontTextureRebuiltHook(&FlushTextMeshesForFont);
    return classes;
}
