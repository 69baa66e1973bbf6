/*
 * Runs an endless scale tween on the button between enable and disable. OnEnable saves the resting
 * scale and keeps the tween's handle; OnDisable uses both, so the two calls work as a pair.
 */
#include "Game/Screens/NewPowerupBreathing.h"

#include "Game/Tween/Tween.h"
#include "ScriptAPI/Core/Transform.h"

void NewPowerupBreathing::OnEnable()
{
    // Read before the tween starts, since from then on the local scale is a passing value of the
    // breath.
    originalScale = PowerupButton->transform()->localScale();
    NewIcon->set_enabled(true);
    anim = Tween::Scale(PowerupButton, DivivUvozev::Vector3(TargetScale, TargetScale, TargetScale), BreathTime)
               ->SetPingPongForever();
}

void NewPowerupBreathing::OnDisable()
{
    NewIcon->set_enabled(false);
    if (anim.Get())
        anim->Cancel();
    anim = nullptr;
    // Comes after the cancel, so that a running tween can't overwrite the restored scale.
    PowerupButton->transform()->set_localScale(originalScale);
}

void NewPowerupBreathing::DescribeScriptClass(ScriptRuntime::ClassBuilder<NewPowerupBreathing>& b)
{
    using N = NewPowerupBreathing;
    b.Name("", "NewPowerupBreathing")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("NewIcon", &N::NewIcon, ScriptRuntime::kFieldPublic)
        .Field("PowerupButton", &N::PowerupButton, ScriptRuntime::kFieldPublic)
        .Field("TargetScale", &N::TargetScale, ScriptRuntime::kFieldPublic)
        .Field("BreathTime", &N::BreathTime, ScriptRuntime::kFieldPublic)
        .Field("originalScale", &N::originalScale, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("anim", &N::anim, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&N::OnEnable>("OnEnable")
        .Method<&N::OnDisable>("OnDisable");
}
