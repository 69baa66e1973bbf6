/*
 * Gives teachers a weighted random choice of animation states and the small actions around it.
 * Weight is expressed by repetition: FillLookList turns a class of weight n into n equal records,
 * so PickState can draw a plain index and still favour heavy classes. The float it needs is the
 * record count minus one, which FillLookList stores once the list is built. The level's values
 * should be copied before they are used as weights, and FindBook has to run before BookStart can
 * have an effect.
 */
#include "Game/Classroom/ScheduledTeacher.h"

#include "Game/Classroom/ExclamationMarkSc.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/TeacherViewSc.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Random.h"

void ScheduledTeacher::AppendStates(StateList& list, int32_t count, const char* name, float duration, float minRandom,
                                    float maxRandom)
{
    // Every pass creates its own record, so the copies are separate objects with equal contents.
    // The final false marks them as not looking.
    for (int32_t i = 0; i < count; ++i)
        list.Add(TeacherAnimationState::New(System::String::New(name), duration, minRandom, maxRandom, false));
}

// Rounding to the nearest index gives the two end records half the share of an inner one. With 5
// records the draw runs from 0 to 4: index 0 takes 0 to 0.5, an eighth, while index 1 takes 0.5 to
// 1.5, a quarter.
int32_t ScheduledTeacher::PickIndex(float drawn) { return DivivUvozev::Mathf::RoundToInt(drawn); }

Ref<TeacherAnimationState> ScheduledTeacher::PickState(StateList& list, float countMinusOne)
{
    return list[PickIndex(DivivUvozev::Random::Range(0.0f, countMinusOne))];
}

void ScheduledTeacher::CopyLevelSchedule()
{
    Ref<GameController> c = _gameController;
    if (c == nullptr)
        ScriptRuntime::ThrowNullReference();
    // These assignments replace the defaults from the class declaration. goingUp and the cough
    // clip are not part of the level's schedule and keep their own values.
    touchGlassDuration = c->touchGlassDuration;
    lookingDuration = c->lookingDuration;
    notLookingFirstInterval = c->notLookingFirstInterval;
    lookingAPercentage = c->lookingAPercentage;
    lookingBPercentage = c->lookingBPercentage;
    lookingCPercentage = c->lookingCPercentage;
    lookingDPercentage = c->lookingDPercentage;
    readingPercentage = c->readingPercentage;
    coughingPercentage = c->coughingPercentage;
    bookPercentage = c->bookPercentage;
}

void ScheduledTeacher::FindBook()
{
    // Without a tagged object the animator field stays as it was, and BookStart does nothing while
    // it is null.
    if (Ref<DivivUvozev::GameObject> book = DivivUvozev::GameObject::FindWithTag(System::String::New("TeacherBook")))
        _bookAnimSprite = book->GetComponent<DivivUvozev::Animator>();
}

void ScheduledTeacher::FillLookList(const char* name, const RestClass (&classes)[4])
{
    // Records are appended without clearing the list, so a second call would add to the first. The
    // class's times become the random bounds, and the fixed duration is 0.
    for (const RestClass& rest : classes)
        AppendStates(*_teacherLookingStateStr, rest.weight, name, 0, rest.minTime, rest.maxTime);
    // Holds the highest index, not the count: weights 5, 20, 25 and 50 in an empty list give 100
    // records and a value of 99.
    _teacherLookingStatesCount = static_cast<float>(_teacherLookingStateStr->Count() - 1);
}

void ScheduledTeacher::BookStart()
{
    if (_bookAnimSprite != nullptr)
        _bookAnimSprite->Play(System::String::New("book start"));
}

void ScheduledTeacher::PlayCough()
{
    Ref<DivivUvozev::AudioSource> source = audio();
    if (source == nullptr)
        ScriptRuntime::ThrowNullReference();
    // The clip is optional and its absence is silent, whereas a missing audio source has already
    // raised an error above.
    if (coughingAC != nullptr)
        source->PlayOneShot(coughingAC);
}

bool ScheduledTeacher::Playing()
{
    if (_gameController == nullptr)
        ScriptRuntime::ThrowNullReference();
    return _gameController->IsPlaying();
}

Ref<TeacherViewSc> ScheduledTeacher::Beam()
{
    Ref<TeacherViewSc> beam = TeacherViewSc::GetInstance();
    if (beam == nullptr)
        ScriptRuntime::ThrowNullReference();
    return beam;
}

// The millisecond part runs from 0 to 999, so there are at most 1000 different seeds. The
// generator is static, so reseeding affects its other users too.
void ScheduledTeacher::Reseed() { DivivUvozev::Random::set_seed(System::DateTime::Now().Millisecond()); }

Ref<DivivUvozev::WaitForSeconds> ScheduledTeacher::Wait(float seconds) { return DivivUvozev::WaitForSeconds::New(seconds); }

void ScheduledTeacher::DescribeScriptClass(ScriptRuntime::ClassBuilder<ScheduledTeacher>& b)
{
    using T = ScheduledTeacher;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "ScheduledTeacher")
        .Base<Teacher>()
        .Field("coughingAC", &T::coughingAC)
        .Field("goingUp", &T::goingUp)
        .Field("touchGlassDuration", &T::touchGlassDuration)
        .Field("lookingDuration", &T::lookingDuration)
        .Field("notLookingFirstInterval", &T::notLookingFirstInterval)
        .Field("lookingAPercentage", &T::lookingAPercentage)
        .Field("lookingBPercentage", &T::lookingBPercentage)
        .Field("lookingCPercentage", &T::lookingCPercentage)
        .Field("lookingDPercentage", &T::lookingDPercentage)
        .Field("readingPercentage", &T::readingPercentage)
        .Field("coughingPercentage", &T::coughingPercentage)
        .Field("bookPercentage", &T::bookPercentage)
        .Field("_bookAnimSprite", &T::_bookAnimSprite, kept)
        .Field("_teacherStateStr", &T::_teacherStateStr, kept)
        .Field("_teacherLookingStateStr", &T::_teacherLookingStateStr, kept)
        .Field("_teacherStatesCount", &T::_teacherStatesCount, kept)
        .Field("_teacherLookingStatesCount", &T::_teacherLookingStatesCount, kept)
        .Field("_excMarkSc", &T::_excMarkSc, kept)
        .Field("_firstTimeStartLookingCoro", &T::_firstTimeStartLookingCoro, kept)
        .Field("debugTime", &T::debugTime, kept)
        .Method<&T::Awake>("Awake")
        .Method<&T::looking>("looking")
        .Method<&T::BookStart>("BookStart");
}
