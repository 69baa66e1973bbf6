/*
 * Fades a sprite in or out through one flag, _expand, which Expand, Collapse and OnEnable set and
 * Update reads each frame. Once faded out the object deactivates itself, so something else has to
 * activate it before it can fade in again.
 */
#include "Game/Screens/PopUpFadeInOutSc.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"

void PopUpFadeInOutSc::Start()
{
    _expand = true;
    _spriteRenderer = GetComponent<DivivUvozev::SpriteRenderer>();
    // Read once, before Update changes the alpha, since it is the target of each later fade-in.
    _initialAlpha = _spriteRenderer->color().a;
}

void PopUpFadeInOutSc::Update()
{
    if (!gameObject()->activeSelf())
        return;
    DivivUvozev::Color colour = _spriteRenderer->color();
    if (_expand)
    {
        if (colour.a < _initialAlpha)
        {
            // The last step is not trimmed: with a target of 0.5 and a pace of 0.2, an alpha of
            // 0.4 ends at 0.6.
            colour.a += pace;
            _spriteRenderer->set_color(colour);
        }
    }
    else if (colour.a > kHiddenAlpha)
    {
        colour.a -= pace;
        _spriteRenderer->set_color(colour);
    }
    else
    {
        gameObject()->SetActive(false);
    }
}

void PopUpFadeInOutSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<PopUpFadeInOutSc>& b)
{
    using P = PopUpFadeInOutSc;
    b.Name("", "PopUpFadeInOutSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("pace", &P::pace, ScriptRuntime::kFieldPublic)
        .Field("_expand", &P::_expand)
        .Field("_initialAlpha", &P::_initialAlpha)
        .Field("_spriteRenderer", &P::_spriteRenderer)
        .Method<&P::Start>("Start")
        .Method<&P::OnEnable>("OnEnable")
        .Method<&P::Update>("Update")
        .Method<&P::Expand>("Expand")
        .Method<&P::Collapse>("Collapse");
}
