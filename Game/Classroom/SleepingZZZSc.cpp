/*
 * Animates a sprite in a repeating climb by means of a coroutine that Enable starts and Disable
 * stops by name. Awake must have run first, as it caches the transform that the other methods use.
 * The rest position and scale are shared state: the coroutine and Disable both go back to them
 * through Rest.
 */
#include "Game/Classroom/SleepingZZZSc.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/YieldInstructions.h"

namespace
{
Ref<System::String> ZZZText(const char* text) { return System::String::New(text); }
} // namespace

void SleepingZZZSc::Awake()
{
    _transform = transform();
    _initPos = _transform->position();
    _initScale = _transform->localScale();
}

void SleepingZZZSc::Start() { Shown(false); }

void SleepingZZZSc::Shown(bool shown)
{
    // Just the renderer is switched, so the object stays active and its coroutine can go on while
    // the sprite is hidden.
    if (Ref<DivivUvozev::Renderer> look = renderer(); look != nullptr)
        look->set_enabled(shown);
}

void SleepingZZZSc::Rest()
{
    _transform->set_localScale(_initScale);
    _transform->set_position(_initPos);
}

void SleepingZZZSc::Enable() { StartCoroutine(ZZZText("ZZZCoro")); }

void SleepingZZZSc::Disable()
{
    // Stopping comes first, so that the loop cannot move or show the sprite again after it has
    // been hidden and put back.
    StopCoroutine(ZZZText("ZZZCoro"));
    Shown(false);
    Rest();
}

Ref<System::Collections::IEnumerator> SleepingZZZSc::ZZZCoro()
{
    // The position is taken again because the object may have moved since Awake. The scale from
    // Awake is kept.
    _initPos = _transform->position();
    Shown(true);
    int32_t step = 0;
    co_yield DivivUvozev::WaitForSeconds::New(kStageTime);
    for (;;)
    {
        _transform->Translate(_deltaDirection);
        _transform->set_localScale(_transform->localScale() + _deltaScale);
        // The rest pose and three moves are visible, 0.4 s each, so a cycle lasts 1.6 s. The third
        // move has added 6 to the x and y scale. The fourth raises step to 4 and is undone before
        // the next wait, so it is not seen.
        if (++step > kSteps)
        {
            Shown(false);
            Rest();
            Shown(true);
            step = 0;
        }
        co_yield DivivUvozev::WaitForSeconds::New(kStageTime);
    }
}

void SleepingZZZSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<SleepingZZZSc>& b)
{
    using Z = SleepingZZZSc;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "SleepingZZZSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_initPos", &Z::_initPos, kept)
        .Field("_transform", &Z::_transform, kept)
        .Field("_deltaScale", &Z::_deltaScale, ScriptRuntime::kFieldPrivate)
        .Field("_deltaDirection", &Z::_deltaDirection, ScriptRuntime::kFieldPrivate)
        .Field("_initScale", &Z::_initScale, kept)
        .Method<&Z::Awake>("Awake")
        .Method<&Z::Start>("Start")
        .Method<&Z::Enable>("Enable")
        .Method<&Z::Disable>("Disable")
        .Method<&Z::ZZZCoro>("ZZZCoro");
}
