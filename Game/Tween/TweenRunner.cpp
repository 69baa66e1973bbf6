/*
 * Keeps the tween records in one vector and advances them once per update. A tween waits out its
 * delay, reads its start value in Begin, is written through Apply on each step, and then either
 * turns round for another ping-pong leg or goes to Complete. Script callbacks run in the middle of
 * this and may add tweens, which can reallocate the vector, so records are addressed by index and
 * fetched again after a callback. Ending a tween just sets its done flag; erasing waits for the
 * end of Step, which keeps the indices valid.
 */
#include "Game/Tween/TweenRunner.h"

#include <algorithm>

#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
using DivivUvozev::Color;
using DivivUvozev::Vector3;
using DivivUvozev::Vector4;

// Values of every kind are packed into four floats, so that one Lerp and one from/to pair serve
// them all.
Vector4 Of(Vector3 v) { return {v.x, v.y, v.z, 0}; }
Vector4 Of(Color c) { return {c.r, c.g, c.b, c.a}; }
Vector3 AsVector3(Vector4 v) { return {v.x, v.y, v.z}; }
Color AsColour(Vector4 v) { return {v.x, v.y, v.z, v.w}; }

Vector4 Lerp(const Vector4& a, const Vector4& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

// The sprite wins over the graphic, here and in SetColour, so that reading and writing use the
// same target. With neither, this gives a default colour and SetColour does nothing.
Color ColourOf(const TweenRecord& record)
{
    return record.sprite ? record.sprite->color() : record.graphic ? record.graphic->color() : Color();
}

void SetColour(TweenRecord& record, Color colour)
{
    if (record.sprite)
        record.sprite->set_color(colour);
    else if (record.graphic)
        record.graphic->set_color(colour);
}

// Keeps a raising script call from breaking off the step for the other tweens. Only
// ScriptException is caught; another C++ exception passes through.
template <class Call>
void Guarded(Call call)
{
    try
    {
        call();
    }
    catch (const ScriptRuntime::ScriptException& raised)
    {
        DivivUvozev::Debug::LogException(raised.GetException());
    }
}
} // namespace

TweenRunner& TweenRunner::Get()
{
    if (!s_Runner)
    {
        Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::New(System::String::New("TweenRunner"));
        DontDestroyOnLoad(holder);
        s_Runner = holder->AddComponent<TweenRunner>();
    }
    return *s_Runner;
}

// Ids rise and records are appended, which gives the id order that Find's binary search needs. The
// returned reference holds only until the next Add or the end of the next step.
TweenRecord& TweenRunner::Add(TweenRecord record)
{
    record.id = m_NextId++;
    // Remembered now, so that an owner lost later can be told from a tween that never had one.
    record.bound = record.owner.Get() != nullptr;
    if (record.legs != TweenRecord::kEndless && record.legs < 1)
        record.legs = 1;
    m_Records.push_back(std::move(record));
    return m_Records.back();
}

// A done record may still be in the vector, but counts as not found. The pointer must not be kept
// across an Add or a Step.
TweenRecord* TweenRunner::Find(int32_t id)
{
    auto found = std::lower_bound(m_Records.begin(), m_Records.end(), id,
                                  [](const TweenRecord& record, int32_t wanted) { return record.id < wanted; });
    return found != m_Records.end() && found->id == id && !found->done ? &*found : nullptr;
}

void TweenRunner::Update() { Step(DivivUvozev::Time::deltaTime()); }

void TweenRunner::Step(float deltaTime)
{
    // Tweens started by this step's callbacks wait for the next step.
    const size_t count = m_Records.size();
    for (size_t i = 0; i < count; ++i)
        StepOne(i, deltaTime);
    // Erasing waits until the loop is over, as it shifts the later records to other indices.
    std::erase_if(m_Records, [](const TweenRecord& record) { return record.done; });
}

void TweenRunner::StepOne(size_t index, float deltaTime)
{
    TweenRecord& record = m_Records[index];
    // Leaving before the time is added freezes a paused tween's delay as well as its movement.
    if (record.done || record.paused)
        return;
    if (record.bound && !record.owner)
    {
        record.done = true;
        return;
    }
    record.elapsed += deltaTime;
    if (!record.started)
    {
        if (record.elapsed < record.delay)
            return;
        // The time beyond the delay counts towards the movement: with a delay of 0.5 and 0.51
        // elapsed, the tween begins at 0.01.
        record.elapsed -= record.delay;
        Begin(record);
    }
    // A duration of 0 would divide by zero, so it goes straight to the end value.
    const float progress = record.duration > 0 ? std::min(record.elapsed / record.duration, 1.0f) : 1.0f;
    Apply(index, progress);
    // The update call in Apply may have added tweens and moved the vector, so the earlier
    // reference must not be used from here on. It may also have cancelled or finished this tween,
    // hence the check of done.
    TweenRecord& after = m_Records[index];
    if (after.done || progress < 1)
        return;
    // The endless test comes first, so its -1 is never counted down. With 2 legs, the first end
    // leaves 1 and turns round; the second leaves 0 and completes.
    if (after.pingPong && (after.legs == TweenRecord::kEndless || --after.legs > 0))
    {
        std::swap(after.from, after.to);  // the next leg runs back
        // The overshoot carries into the next leg: 1.02 elapsed of a duration of 1 leaves 0.02. At
        // most one leg ends per step, and a zero duration has nothing to carry.
        after.elapsed = after.duration > 0 ? after.elapsed - after.duration : 0;
        return;
    }
    Complete(index);
}

// The start value is read when the delay is over, not when the tween is added, so changes made to
// the object meanwhile are taken in.
void TweenRunner::Begin(TweenRecord& record)
{
    record.started = true;
    switch (record.property)
    {
    case TweenProperty::Position:
        record.from = Of(record.transform->position());
        break;
    case TweenProperty::AnchoredPosition:
    {
        const DivivUvozev::Vector2 anchored = record.rect->anchoredPosition();
        record.from = {anchored.x, anchored.y, 0, 0};
        break;
    }
    case TweenProperty::X:
    case TweenProperty::Y:
    {
        const Vector3 position = record.transform->position();
        record.from = Of(position);
        // The target holds just one axis until now; the other two are pinned to their present
        // values. X to 5 from (1, 2, 3) gives the target (5, 2, 3).
        record.to = record.property == TweenProperty::X ? Vector4{record.to.x, position.y, position.z, 0}
                                                         : Vector4{position.x, record.to.y, position.z, 0};
        break;
    }
    case TweenProperty::LocalY:
    {
        const Vector3 local = record.transform->localPosition();
        record.from = Of(local);
        record.to = Vector4{local.x, record.to.y, local.z, 0};
        break;
    }
    case TweenProperty::LocalScale:
        record.from = Of(record.transform->localScale());
        break;
    case TweenProperty::Alpha:
    {
        const Color colour = ColourOf(record);
        record.from = Of(colour);
        // Only w of the target was given; taking the current red, green and blue keeps the fade
        // from changing the tint.
        record.to = {colour.r, colour.g, colour.b, record.to.w};
        break;
    }
    case TweenProperty::Colour:
        record.from = Of(ColourOf(record));
        break;
    // Nothing to read from an object: a value tween keeps the from and to it was added with.
    case TweenProperty::Value:
    case TweenProperty::Call:
        break;
    }
}

void TweenRunner::Apply(size_t index, float progress)
{
    TweenRecord& record = m_Records[index];
    const Vector4 value = Lerp(record.from, record.to, EvaluateTweenEase(record.ease, progress));
    switch (record.property)
    {
    case TweenProperty::Position:
    case TweenProperty::X:
    case TweenProperty::Y:
        record.transform->set_position(AsVector3(value));
        break;
    case TweenProperty::LocalY:
        record.transform->set_localPosition(AsVector3(value));
        break;
    case TweenProperty::AnchoredPosition:
        record.rect->set_anchoredPosition({value.x, value.y});
        break;
    case TweenProperty::LocalScale:
        record.transform->set_localScale(AsVector3(value));
        break;
    case TweenProperty::Alpha:
    case TweenProperty::Colour:
        SetColour(record, AsColour(value));
        break;
    case TweenProperty::Value:
        // The local reference keeps the call alive, and value is a copy, so neither depends on the
        // record if the callback makes the vector grow.
        if (Ref<TweenRecord::UpdateCall> onUpdate = record.onUpdate)
            Guarded([&] { onUpdate->Invoke(value.x); });
        break;
    case TweenProperty::Call:
        break;
    }
}

// Marks the record done and moves the call out before invoking it. The callback then sees the
// tween as ended, finishing it again does nothing, and the record is not touched after the call.
void TweenRunner::Complete(size_t index)
{
    TweenRecord& record = m_Records[index];
    record.done = true;
    Ref<TweenRecord::CompleteCall> onComplete = std::move(record.onComplete);
    Ref<System::Object> argument = std::move(record.argument);
    if (onComplete)
        Guarded([&] { onComplete->Invoke(argument); });
}

void TweenRunner::Finish(int32_t id)
{
    TweenRecord* record = Find(id);
    if (!record)
        return;
    // The index stays right if the update call in Apply adds tweens; the pointer would not.
    const size_t index = static_cast<size_t>(record - m_Records.data());
    if (record->bound && !record->owner)
    {
        record->done = true;
        return;
    }
    // Finishing during the delay still needs the start value, and for single-axis and alpha tweens
    // the rest of the target.
    if (!record->started)
        Begin(*record);
    // A ping-pong with an even number of legs left ends where this leg began.
    if (record->pingPong && record->legs != TweenRecord::kEndless && record->legs % 2 == 0)
        std::swap(record->from, record->to);
    Apply(index, 1);
    // The update call may have ended the tween itself; this check prevents a second completion.
    if (!m_Records[index].done)
        Complete(index);
}

// Marks the records without making completion calls. Nothing is erased here, so it can be called
// from a callback during a step.
void TweenRunner::CancelAll(const Ref<DivivUvozev::GameObject>& owner)
{
    for (TweenRecord& record : m_Records)
        if (record.owner.Get() == owner.Get())
            record.done = true;
}

// Counts paused and delayed tweens too, but not ended ones that still wait to be erased.
int32_t TweenRunner::runningCount() const
{
    return static_cast<int32_t>(std::count_if(m_Records.begin(), m_Records.end(),
                                              [](const TweenRecord& record) { return !record.done; }));
}

void TweenRunner::DescribeScriptClass(ScriptRuntime::ClassBuilder<TweenRunner>& b)
{
    b.Name("", "TweenRunner").Base<DivivUvozev::MonoBehaviour>().Method<&TweenRunner::Update>("Update");
}
