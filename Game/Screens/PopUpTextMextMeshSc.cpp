/*
 * Pops a text up by scaling it from 0 towards its authored size. Start records the authored
 * position and scale and hides the text; StartAnimate shows it at scale 0, and Update then grows
 * it each frame until StopAnimate. The renderer's enabled state doubles as the running flag, so no
 * separate one is kept.
 */
#include "Game/Screens/PopUpTextMextMeshSc.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"

void PopUpTextMextMeshSc::Start()
{
    // Must happen before the first StartAnimate, which moves the text to this position, and before
    // Update aims at this scale.
    _initialPosition = transform()->position();
    _initialScale = transform()->localScale();
    ShowRenderer(false);
}

void PopUpTextMextMeshSc::Update()
{
    if (!RendererShown() || !gameObject()->activeInHierarchy())
        return;
    const DivivUvozev::Vector3 now = transform()->localScale();
    // Closes a share of the remaining gap each frame: at pace 25 and a frame of 0.02 s the share
    // is 0.5, so a size of 1 is approached as 0.5, 0.75, 0.875.
    transform()->set_localScale(DivivUvozev::Vector3::Lerp(now, _initialScale, pace * DivivUvozev::Time::deltaTime()));
}

void PopUpTextMextMeshSc::StartAnimate()
{
    transform()->set_position(_initialPosition);
    transform()->set_localScale({0, 0, 0});
    ShowRenderer(true);
}

void PopUpTextMextMeshSc::StopAnimate()
{
    ShowRenderer(false);
    transform()->set_localScale({0, 0, 0});
}

void PopUpTextMextMeshSc::ShowRenderer(bool shown)
{
    if (Ref<DivivUvozev::Renderer> renderer = GetComponent<DivivUvozev::Renderer>(); renderer.Get())
        renderer->set_enabled(shown);
}

bool PopUpTextMextMeshSc::RendererShown()
{
    Ref<DivivUvozev::Renderer> renderer = GetComponent<DivivUvozev::Renderer>();
    // An object without a renderer counts as hidden, so Update leaves its scale alone.
    return renderer.Get() && renderer->enabled();
}

void PopUpTextMextMeshSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<PopUpTextMextMeshSc>& b)
{
    using P = PopUpTextMextMeshSc;
    b.Name("", "PopUpTextMextMeshSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("id", &P::id, ScriptRuntime::kFieldPublic)
        .Field("pace", &P::pace, ScriptRuntime::kFieldPublic)
        .Field("_initialPosition", &P::_initialPosition)
        .Field("_initialScale", &P::_initialScale)
        .Method<&P::Start>("Start")
        .Method<&P::Update>("Update")
        .Method<&P::StartAnimate>("StartAnimate")
        .Method<&P::StopAnimate>("StopAnimate");
}
