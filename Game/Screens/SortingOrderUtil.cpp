/*
 * Gives a renderer its sorting layer and order once, in Start; the two behaviours find their
 * renderer in different ways and hand it to one shared helper.
 */
#include "Game/Screens/SortingOrderUtil.h"

#include "ScriptAPI/Core/Components.h"

namespace
{
// The order ranks a renderer among those of its own layer, so both values are set together.
void PlaceRenderer(const Ref<DivivUvozev::Renderer>& renderer, Ref<System::String> layer, int32_t order)
{
    // An object without a renderer ends Start with the script null-reference error, before either
    // property is changed.
    if (!renderer.Get())
        ScriptRuntime::ThrowNullReference();
    renderer->set_sortingLayerName(std::move(layer));
    renderer->set_sortingOrder(order);
}
} // namespace

void SortingOrderUtil::Start() { PlaceRenderer(GetComponent<DivivUvozev::Renderer>(), sortingLayer, sortingOrder); }

void SortingOrderUtil::DescribeScriptClass(ScriptRuntime::ClassBuilder<SortingOrderUtil>& b)
{
    using S = SortingOrderUtil;
    b.Name("", "SortingOrderUtil")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("sortingLayer", &S::sortingLayer, ScriptRuntime::kFieldPublic)
        .Field("sortingOrder", &S::sortingOrder, ScriptRuntime::kFieldPublic)
        .Method<&S::Start>("Start");
}

void ParticlesToForground::Start()
{
    const Ref<DivivUvozev::ParticleSystem> particles = GetComponent<DivivUvozev::ParticleSystem>();
    // The particle system is checked here because its renderer is read through it; the renderer
    // itself is checked in PlaceRenderer.
    if (!particles.Get())
        ScriptRuntime::ThrowNullReference();
    PlaceRenderer(particles->renderer(), System::String::New("ForeGround"), 2);
}

void ParticlesToForground::DescribeScriptClass(ScriptRuntime::ClassBuilder<ParticlesToForground>& b)
{
    b.Name("", "ParticlesToForground").Base<DivivUvozev::MonoBehaviour>().Method<&ParticlesToForground::Start>("Start");
}
