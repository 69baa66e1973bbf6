/*
 * Turns each tween request into a TweenRecord and adds it to the one TweenRunner, whose id for the
 * record becomes the handle given back to the caller. Requests that need an object go through
 * OnObject, which looks up the components to write to; Value and DelayedCall fill their records
 * themselves, as their owner may be null. Nothing moves here: motion comes from the runner's
 * steps, so a caller can still set ease, delay, loops and completion on the returned handle.
 */
#include "Game/Tween/Tween.h"

#include "Game/Tween/TweenRunner.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/UI/Core/Text.h"

using DivivUvozev::Vector4;

// The record is moved into the runner and the handle is made from its id alone, so whatever the
// handle changes later it has to find through that id.
Ref<TweenHandle> Tween::Start(TweenRecord record) { return TweenHandle::Of(TweenRunner::Get().Add(std::move(record)).id); }

TweenRecord Tween::OnObject(const Ref<GameObject>& target, TweenProperty property, Vector4 to, float duration)
{
    TweenRecord record;
    record.property = property;
    record.owner = target;
    record.transform = target->transform();  // a null target raises here, before anything runs
    record.to = to;
    record.duration = duration;
    // The components are looked up once, when the tween is made. A sprite renderer wins, and the
    // UI graphic is sought only when there is none.
    if (property == TweenProperty::Alpha || property == TweenProperty::Colour)
    {
        record.sprite = target->GetComponent<DivivUvozev::SpriteRenderer>();
        if (!record.sprite)
            record.graphic = target->GetComponent<DivivUvozev::UI::Graphic>();
    }
    return record;
}

Ref<TweenHandle> Tween::Move(Ref<GameObject> target, Vector3 to, float duration)
{
    return Start(OnObject(target, TweenProperty::Position, {to.x, to.y, to.z, 0}, duration));
}

Ref<TweenHandle> Tween::MoveAnchored(Ref<GameObject> target, DivivUvozev::Vector2 to, float duration)
{
    TweenRecord record = OnObject(target, TweenProperty::AnchoredPosition, {to.x, to.y, 0, 0}, duration);
    // The cast gives null for a plain transform. Raising before Start means that a refused call
    // leaves no tween behind in the runner.
    record.rect = DivivUvozev::As<DivivUvozev::RectTransform>(record.transform);
    if (!record.rect)
        ScriptRuntime::Raise<System::ArgumentException>("the object has no rect transform");
    return Start(std::move(record));
}

Ref<TweenHandle> Tween::MoveX(Ref<GameObject> target, float to, float duration)
{
    return Start(OnObject(target, TweenProperty::X, {to, 0, 0, 0}, duration));
}

Ref<TweenHandle> Tween::MoveY(Ref<GameObject> target, float to, float duration)
{
    // The target goes in the slot of its own axis: a move to 40 is stored as {0, 40, 0, 0}, and
    // the property says which slot counts.
    return Start(OnObject(target, TweenProperty::Y, {0, to, 0, 0}, duration));
}

Ref<TweenHandle> Tween::MoveLocalY(Ref<GameObject> target, float to, float duration)
{
    return Start(OnObject(target, TweenProperty::LocalY, {0, to, 0, 0}, duration));
}

Ref<TweenHandle> Tween::Scale(Ref<GameObject> target, Vector3 to, float duration)
{
    return Start(OnObject(target, TweenProperty::LocalScale, {to.x, to.y, to.z, 0}, duration));
}

Ref<TweenHandle> Tween::Alpha(Ref<GameObject> target, float to, float duration)
{
    // Alpha takes the fourth slot, the same place it has in the full colour stored by Colour.
    return Start(OnObject(target, TweenProperty::Alpha, {0, 0, 0, to}, duration));
}

Ref<TweenHandle> Tween::TextAlpha(Ref<GameObject> target, float to, float duration)
{
    TweenRecord record = OnObject(target, TweenProperty::Alpha, {0, 0, 0, to}, duration);
    // OnObject may have picked a sprite or another graphic on the target itself. Both choices are
    // replaced, so that only the text found here fades.
    record.sprite = nullptr;
    record.graphic = target->GetComponentInChildren<DivivUvozev::UI::Text>();
    return Start(std::move(record));
}

Ref<TweenHandle> Tween::Colour(Ref<GameObject> target, DivivUvozev::Color to, float duration)
{
    return Start(OnObject(target, TweenProperty::Colour, {to.r, to.g, to.b, to.a}, duration));
}

Ref<TweenHandle> Tween::Value(Ref<GameObject> owner, float from, float to, float duration,
                              Ref<TweenRecord::UpdateCall> onUpdate)
{
    TweenRecord record;
    record.property = TweenProperty::Value;
    record.owner = std::move(owner);
    // No object exists to read a start value from, so this is the one tween whose start is set by
    // its caller.
    record.from = {from, 0, 0, 0};
    record.to = {to, 0, 0, 0};
    record.duration = duration;
    record.onUpdate = std::move(onUpdate);
    return Start(std::move(record));
}

Ref<TweenHandle> Tween::DelayedCall(Ref<GameObject> owner, float delay, Ref<TweenRecord::CompleteCall> call,
                                    Ref<System::Object> argument)
{
    TweenRecord record;
    record.property = TweenProperty::Call;
    record.owner = std::move(owner);
    // The wait is held as the record's delay, and no duration is set because there is nothing to
    // interpolate.
    record.delay = delay;
    record.onComplete = std::move(call);
    record.argument = std::move(argument);
    return Start(std::move(record));
}

void Tween::Cancel(Ref<GameObject> owner)
{
    // Tweens without an owner hold null, so a null argument must not reach the runner as a search
    // key. A destroyed owner also tests false and is skipped; its tweens end without their calls
    // anyway.
    if (owner)
        TweenRunner::Get().CancelAll(owner);
}

int32_t Tween::runningCount() { return TweenRunner::Get().runningCount(); }

void Tween::DescribeScriptClass(ScriptRuntime::ClassBuilder<Tween>& b)
{
    using C = Tween;
    // These are the names scripts bind to. The count is registered under a get_ name, the form of
    // a property getter.
    b.Name("", "Tween")
        .Method<&C::Move>("Move")
        .Method<&C::MoveAnchored>("MoveAnchored")
        .Method<&C::MoveX>("MoveX")
        .Method<&C::MoveY>("MoveY")
        .Method<&C::MoveLocalY>("MoveLocalY")
        .Method<&C::Scale>("Scale")
        .Method<&C::Alpha>("Alpha")
        .Method<&C::TextAlpha>("TextAlpha")
        .Method<&C::Colour>("Colour")
        .Method<&C::Value>("Value")
        .Method<&C::DelayedCall>("DelayedCall")
        .Method<&C::Cancel>("Cancel")
        .Method<&C::runningCount>("get_runningCount");
}
