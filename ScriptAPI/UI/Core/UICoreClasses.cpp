/*
 * Registers the script classes of the UI core with the runtime and gathers the resets of their
 * static state. RegisterUICoreClasses brings in the event system classes first, then tests the
 * registered flag of one class as its once-only guard, then fills the image that UIImage()
 * returns. Two local helpers take the layout interfaces and the image class with its nested enums.
 * The last step hands ResetUICoreStatics to the UI image as a hook, so registration and reset are
 * tied together there and not by a direct call.
 */
#include "ScriptAPI/UI/Core/UICoreClasses.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/EventSystems/EventSystemsClasses.h"
#include "ScriptAPI/UIBase/UIImage.h"
#include "ScriptAPI/UI/Core/BaseVertexEffect.h"
#include "ScriptAPI/UI/Core/CanvasUpdate.h"
#include "ScriptAPI/UI/Core/CanvasListPool.h"
#include "ScriptAPI/UI/Core/CanvasUpdateRegistry.h"
#include "ScriptAPI/UI/Core/ColorTween.h"
#include "ScriptAPI/UI/Core/FontData.h"
#include "ScriptAPI/UI/Core/FontUpdateTracker.h"
#include "ScriptAPI/UI/Core/Graphic.h"
#include "ScriptAPI/UI/Core/GraphicRaycaster.h"
#include "ScriptAPI/UI/Core/GraphicInterfaces.h"
#include "ScriptAPI/UI/Core/GraphicRegistry.h"
#include "ScriptAPI/UI/Core/Image.h"
#include "ScriptAPI/UI/Core/Mask.h"
#include "ScriptAPI/UI/Core/MaskInterfaces.h"
#include "ScriptAPI/UI/Core/MaskableGraphic.h"
#include "ScriptAPI/UI/Core/RawImage.h"
#include "ScriptAPI/UI/Core/StencilMaterial.h"
#include "ScriptAPI/UI/Core/Text.h"
#include "ScriptAPI/UI/Core/ICanvasElement.h"
#include "ScriptAPI/UI/Core/LayoutComponentCache.h"
#include "ScriptAPI/UI/Core/LayoutElement.h"
#include "ScriptAPI/UI/Core/LayoutInterfaces.h"
#include "ScriptAPI/UI/Core/LayoutRebuilder.h"

namespace DivivUvozev::UI
{
namespace
{
// Not used for the colour tween mode, which is named under its own CoroutineTween namespace below.
constexpr const char* kNamespace = "DivivUvozev.UI";

void RegisterLayoutInterfaces(ScriptRuntime::Image& image)
{
    ScriptRuntime::ClassBuilder<ILayoutElement>(image).Name(kNamespace, "ILayoutElement").Interface();
    // Goes ahead of the group and the self controller, which both name it in Implements.
    ScriptRuntime::ClassBuilder<ILayoutController>(image).Name(kNamespace, "ILayoutController").Interface();
    // Both markers are controllers to the typed queries.
    ScriptRuntime::ClassBuilder<ILayoutGroup>(image).Name(kNamespace, "ILayoutGroup").Interface().Implements<ILayoutController>();
    ScriptRuntime::ClassBuilder<ILayoutSelfController>(image)
        .Name(kNamespace, "ILayoutSelfController")
        .Interface()
        .Implements<ILayoutController>();
    ScriptRuntime::ClassBuilder<ILayoutIgnorer>(image).Name(kNamespace, "ILayoutIgnorer").Interface();
}
void RegisterImageClasses(ScriptRuntime::Image& image)
{
    // A nested type is named as the outer class, a slash and its own name, so "Image/Type" is the
    // Type enum inside Image. The enums go in before Image itself.
    ScriptRuntime::ClassBuilder<Image::Type>(image).Name(kNamespace, "Image/Type");
    ScriptRuntime::ClassBuilder<Image::FillMethod>(image).Name(kNamespace, "Image/FillMethod");
    ScriptRuntime::ClassBuilder<Image::OriginHorizontal>(image).Name(kNamespace, "Image/OriginHorizontal");
    ScriptRuntime::ClassBuilder<Image::OriginVertical>(image).Name(kNamespace, "Image/OriginVertical");
    ScriptRuntime::ClassBuilder<Image::Origin90>(image).Name(kNamespace, "Image/Origin90");
    ScriptRuntime::ClassBuilder<Image::Origin180>(image).Name(kNamespace, "Image/Origin180");
    ScriptRuntime::ClassBuilder<Image::Origin360>(image).Name(kNamespace, "Image/Origin360");
    ScriptRuntime::RegisterClass<Image>(image);
}
} // namespace

void RegisterUICoreClasses()
{
    // Stands ahead of the guard, so it runs on a repeated call too. The early return below covers
    // this module's own classes alone.
    EventSystems::RegisterEventSystemsClasses();
    using CoroutineTween::ColorTween;
    // The first class's shell, kept by the runtime's state, says whether this ran.
    if (ScriptRuntime::ClassOf<ColorTween::ColorTweenMode>()->registered)
        return;
    ScriptRuntime::Image& image = UIImage();
    // Has to stay in step with the guard, which tests this type's registered flag. If the guard
    // looked at a type that this function does not register, a second call would run the whole
    // list again.
    ScriptRuntime::ClassBuilder<ColorTween::ColorTweenMode>(image).Name("DivivUvozev.UI.CoroutineTween", "ColorTween/ColorTweenMode");
    ScriptRuntime::RegisterClass<ColorTween::ColorTweenCallback>(image);
    ScriptRuntime::RegisterClass<ColorTween>(image);
    ScriptRuntime::ClassBuilder<CanvasUpdate>(image).Name(kNamespace, "CanvasUpdate");
    ScriptRuntime::ClassBuilder<ICanvasElement>(image).Name(kNamespace, "ICanvasElement").Interface();
    ScriptRuntime::RegisterClass<CanvasUpdateRegistry>(image);
    RegisterLayoutInterfaces(image);
    ScriptRuntime::RegisterClass<LayoutRebuilder>(image);
    ScriptRuntime::RegisterClass<LayoutElement>(image);
    ScriptRuntime::ClassBuilder<IMaterialModifier>(image).Name(kNamespace, "IMaterialModifier").Interface();
    ScriptRuntime::ClassBuilder<IVertexModifier>(image).Name(kNamespace, "IVertexModifier").Interface();
    ScriptRuntime::ClassBuilder<IGraphicEnabledDisabled>(image).Name(kNamespace, "IGraphicEnabledDisabled").Interface();
    ScriptRuntime::RegisterClass<Graphic>(image);
    ScriptRuntime::ClassBuilder<IMask>(image).Name(kNamespace, "IMask").Interface();
    ScriptRuntime::ClassBuilder<IMaskable>(image).Name(kNamespace, "IMaskable").Interface();
    ScriptRuntime::RegisterClass<StencilMaterial::MatEntry>(image);
    ScriptRuntime::RegisterClass<MaskableGraphic>(image);
    ScriptRuntime::RegisterClass<Mask>(image);
    RegisterImageClasses(image);
    ScriptRuntime::RegisterClass<RawImage>(image);
    ScriptRuntime::RegisterClass<FontData>(image);
    ScriptRuntime::RegisterClass<FontUpdateTracker>(image);
    ScriptRuntime::RegisterClass<FontUpdateTracker::RebuildCallback>(image);
    ScriptRuntime::RegisterClass<Text>(image);
    ScriptRuntime::RegisterClass<BaseVertexEffect>(image);
    ScriptRuntime::RegisterClass<Shadow>(image);
    ScriptRuntime::RegisterClass<Outline>(image);
    ScriptRuntime::RegisterClass<PositionAsUV1>(image);
    // Takes no image argument, unlike the two local helpers, so the target image is chosen inside
    // it.
    RegisterGraphicRaycasterClass();
    // The early return keeps a second call from adding the hook again. The header declares the
    // function, which lets it be named here ahead of its definition.
    AddUIImageReset(&ResetUICoreStatics);
}

// Clears state and leaves the class registrations alone. A class of this module that gains static
// state needs its ResetStatics added to this list, or that state would outlive the reset.
void ResetUICoreStatics()
{
    LayoutComponentCache::ResetStatics();
    LayoutRebuilder::ResetStatics();
    CanvasUpdateRegistry::ResetStatics();
    GraphicRegistry::ResetStatics();
    GraphicRaycaster::ResetStatics();
    Graphic::ResetStatics();
    Text::ResetStatics();
    StencilMaterial::ResetStatics();
    FontUpdateTracker::ResetStatics();
    CanvasListPool::ResetStatics();
}
} // namespace DivivUvozev::UI
