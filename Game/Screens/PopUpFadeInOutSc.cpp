#include "Game/Screens/PopUpFadeInOutSc.h"

#include "Game/Tween/Tween.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"

void PopUpFadeInOutSc::Expand()
{
    _expanded = true;
    FadeTo(1);
}

void PopUpFadeInOutSc::Collapse()
{
    _expanded = false;
    FadeTo(0);
}

void PopUpFadeInOutSc::FadeTo(float alpha)
{
    Tween::Cancel(gameObject());
    Tween::Alpha(gameObject(), alpha, kFadeSeconds);
}

void PopUpFadeInOutSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<PopUpFadeInOutSc>& b)
{
    using P = PopUpFadeInOutSc;
    b.Name("", "PopUpFadeInOutSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_expanded", &P::_expanded, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&P::Expand>("Expand")
        .Method<&P::Collapse>("Collapse");
}
