/*
 * Lists the effect and render-layer classes together with the set-up and clean-up functions that
 * some of them need. Each entry is built from the class type, and a class without such functions
 * passes none.
 */
#include "Runtime/Effects/EffectsClasses.h"

#include "Runtime/Effects/Flare.h"
#include "Runtime/Effects/GUIElement.h"
#include "Runtime/Effects/GUILayer.h"
#include "Runtime/Effects/GUIText.h"
#include "Runtime/Effects/GUITexture.h"
#include "Runtime/Effects/LensFlare.h"
#include "Runtime/Effects/Halo.h"
#include "Runtime/Effects/HaloManager.h"
#include "Runtime/Effects/Light.h"
#include "Runtime/Effects/LightProbes.h"
#include "Runtime/Effects/Projector.h"

std::vector<ClassImplementation> GetEffectsClassImplementations()
{
    // Where a class has a clean-up but no set-up, as GUITexture does, null holds the earlier
    // places so that the function lands in the last one. Halo's clean-up is a free function, not a
    // class member.
    return {MakeClassImplementation<Flare>(), MakeClassImplementation<GUIElement>(),
            MakeClassImplementation<GUILayer>(&GUILayer::InitializeClass, nullptr, &GUILayer::CleanupClass),
            MakeClassImplementation<GUITexture>(nullptr, nullptr, &GUITexture::CleanupClass),
            MakeClassImplementation<GUIText>(),
            MakeClassImplementation<LensFlare>(&LensFlare::InitializeClass), MakeClassImplementation<FlareLayer>(),
            MakeClassImplementation<Light>(&Light::InitializeClass, nullptr, &Light::CleanupClass),
            MakeClassImplementation<LightProbes>(),
            MakeClassImplementation<Halo>(&Halo::InitializeClass, nullptr, &DestroyHaloMaterial),
            MakeClassImplementation<HaloLayer>(), MakeClassImplementation<HaloManager>(),
            MakeClassImplementation<Projector>(&Projector::InitializeClass)};
}
