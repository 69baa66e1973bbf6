/*
 * Drives the teacher's reactions: catching a cheating hero, and sitting out the electric and
 * abduction power-ups. A catch is latched by a flag, so it counts once until ContinuePlay clears
 * it. The electric effect is a coroutine that waits out its time, while abduction is a state
 * machine stepped by Update from a request that merely sets its fields. Both have an early way
 * out, and each must leave the state as its normal end would. Level settings arrive through
 * UpdateFromXml and go partly to the game controller and partly to the teacher.
 */
#include "Game/Classroom/Teacher.h"

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Classroom/TeacherViewSc.h"
#include "Game/Kit/KitText.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/YieldInstructions.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace
{
Ref<System::String> TeacherText(const char* text) { return System::String::New(text); }

// Throws when no object carries the tag, so Start cannot go on without a controller object.
Ref<GameController> TaggedController()
{
    Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::FindWithTag(TeacherText("GameController"));
    if (holder == nullptr)
        ScriptRuntime::ThrowNullReference();
    return holder->GetComponent<GameController>();
}
} // namespace

Ref<Teacher> Teacher::GetInstance()
{
    Ref<DivivUvozev::GameObject> teacher = DivivUvozev::GameObject::FindWithTag(TeacherText("Teacher"));
    // A scene without a teacher gives a null reference here, which callers must test for.
    return teacher != nullptr ? teacher->GetComponent<Teacher>() : Ref<Teacher>();
}

void Teacher::Start()
{
    _player = Brenvik::Player::GetInstance();
    _gameController = TaggedController();
    // The animator may already be set from the scene, so it is looked up just when empty.
    if (_animator == nullptr)
        _animator = GetComponent<DivivUvozev::Animator>();
    // The shift is relative and happens once, so the deltas must be loaded before Start; later
    // changes to them do not move the teacher.
    transform()->Translate(xPosDelta, yPosDelta, 0);
}

void Teacher::UpdateFromXml(Ref<Dictionary> param)
{
    using B = SceneBuilderSc;
    // Settings can arrive before Start has found the controller, so it is searched for here.
    // Without one the controller's values are skipped and the teacher's own are still read.
    if (_gameController == nullptr)
        if (Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::FindWithTag(TeacherText("GameController")))
            _gameController = holder->GetComponent<GameController>();
    if (Ref<GameController> c = _gameController; c != nullptr)
    {
        // These values live on the controller, not on the teacher, so they affect whatever else
        // reads them there.
        c->touchGlassDuration = B::GetPref(param, TeacherText("touchGlassDuration"), c->touchGlassDuration);
        c->lookingDuration = B::GetPref(param, TeacherText("lookingDuration"), c->lookingDuration);
        c->notLookingFirstInterval = B::GetPref(param, TeacherText("notLookingFirstInterval"), c->notLookingFirstInterval);
        c->lookingAPercentage = B::GetPref(param, TeacherText("lookingAPercentage"), c->lookingAPercentage);
        c->lookingBPercentage = B::GetPref(param, TeacherText("lookingBPercentage"), c->lookingBPercentage);
        c->lookingCPercentage = B::GetPref(param, TeacherText("lookingCPercentage"), c->lookingCPercentage);
        c->lookingDPercentage = B::GetPref(param, TeacherText("lookingDPercentage"), c->lookingDPercentage);
        c->readingPercentage = B::GetPref(param, TeacherText("readingPercentage"), c->readingPercentage);
        c->coughingPercentage = B::GetPref(param, TeacherText("coughingPercentage"), c->coughingPercentage);
        c->bookPercentage = B::GetPref(param, TeacherText("bookPercentage"), c->bookPercentage);
    }
    teacherViewType = B::GetPref(param, TeacherText("teacherViewType"), teacherViewType);
    xPosDelta = B::GetPref(param, TeacherText("xPosDelta"), xPosDelta);
    yPosDelta = B::GetPref(param, TeacherText("yPosDelta"), yPosDelta);
    DivivUvozev::Debug::Log(KitText::Join(name(), " selected teacher view ", teacherViewType));
}

// --- the catch ---

void Teacher::CheckCheating()
{
    if (_player == nullptr)
        ScriptRuntime::ThrowNullReference();
    // An invisible hero is let off here, before the cheating test. CatchJory has no such test, so
    // a direct call catches him regardless.
    if (_player->_invisible)
        return;
    if (_player->IsCheating())
        CatchJory();
}

void Teacher::CatchJory()
{
    if (_joryCaught)
        return;
    // Set before CatchPlayer runs, so a call that comes back here during the catch returns at
    // once.
    _joryCaught = true;
    if (_gameController == nullptr || _player == nullptr)
        ScriptRuntime::ThrowNullReference();
    _gameController->CatchPlayer();
    _player->_playerStopped = true;
    if (_animator == nullptr)
        ScriptRuntime::ThrowNullReference();
    _animator->Play(TeacherText("catchAnim"));
    // The whistle depends on the object's name, so renaming that object in the scene silences it.
    // It sounds 0.9 seconds after the catch.
    if (KitText::Of(gameObject()->name()) == "GymTeacher")
        StartCoroutine(PlayClipAtPoint(TeacherText("Audio/Teachers/whistle"), 0.9f));
}

void Teacher::PlayIdle()
{
    if (_animator == nullptr)
        ScriptRuntime::ThrowNullReference();
    _animator->Play(TeacherText("Idle"));
}

void Teacher::ContinuePlay()
{
    // Clearing the latch lets the next catch count.
    _joryCaught = false;
    _looking = false;
    StopLooking(true);
}

void Teacher::InvokeTeacherLookingDelegates()
{
    // Handlers run in list order and empty entries are skipped; the list itself must exist.
    for (const Ref<TeacherLookingDelegate>& handler : *_teacherLookingDelgateList)
        if (handler != nullptr)
            handler->Invoke();
}

// --- electric ---

void Teacher::ElectrifyPowerUp(float effectiveTime)
{
    // Started by name, with the time boxed as its argument, because DeactivateElectrifyPowerUp
    // stops it by that same name.
    StartCoroutine(TeacherText("ElectrifyPowerUpCoro"), ScriptRuntime::Box(effectiveTime));
}

Ref<System::Collections::IEnumerator> Teacher::ElectrifyPowerUpCoro(float effectiveTime)
{
    if (Ref<TeacherViewSc> beam = TeacherViewSc::GetInstance(); beam != nullptr)
        beam->StopTeacherView(true);
    Ref<DivivUvozev::SpriteRenderer> sprite = GetComponent<DivivUvozev::SpriteRenderer>();
    // Without a sprite the effect ends here: the beam has been stopped, but _electrify stays as it
    // was and there is no wait.
    if (sprite == nullptr)
        co_return;
    // The colour is held across the wait, so the end writes back the red, green and blue read here
    // with alpha set to 1.
    DivivUvozev::Color color = sprite->color();
    color.a = 0.5f;
    sprite->set_color(color);
    _electrify = true;
    co_yield DivivUvozev::WaitForSeconds::New(effectiveTime);
    _electrify = false;
    color.a = 1;
    sprite->set_color(color);
}

void Teacher::DeactivateElectrifyPowerUp()
{
    // Stopping the coroutine skips everything after its wait, so the lines below must restore the
    // alpha and the flag themselves.
    StopCoroutine(TeacherText("ElectrifyPowerUpCoro"));
    Ref<DivivUvozev::SpriteRenderer> sprite = GetComponent<DivivUvozev::SpriteRenderer>();
    if (sprite == nullptr)
        return;
    DivivUvozev::Color color = sprite->color();
    color.a = 1;
    sprite->set_color(color);
    _electrify = false;
}

// --- abduction ---

void Teacher::ActivateAbductionPowerUp(float effectiveTimeInSeconds)
{
    // A request during a running abduction is dropped, and neither its time nor its state is
    // touched.
    if (_abductionStatus != AbductionStates::None)
        return;
    _abductionTime = effectiveTimeInSeconds;
    // Nothing plays yet; the next Update sees this state and begins the sequence.
    _abductionStatus = AbductionStates::SwitchToIdle;
    _timer = 0;
}

void Teacher::DeactivateAbductionPowerUp()
{
    // Jumps the clock to the threshold that Update tests. With a time of 10 and a beam length of 2
    // the timer becomes 8, and the next frame's step takes it past 8 and starts the beam out. In
    // the other states the call has no effect.
    if (_abductionStatus == AbductionStates::TeacherGone)
        _timer = _abductionTime - _beamAnimationLength;
}

float Teacher::PlayAbductionClip(const char* state)
{
    if (_animator == nullptr)
        ScriptRuntime::ThrowNullReference();
    _animator->Play(TeacherText(state));
    return _animator->GetCurrentAnimatorStateInfo(0).length();
}

// The opening sound is the same for both directions; the named one follows a quarter of a second
// later.
void Teacher::StartAbductionSounds(const char* second)
{
    StartCoroutine(PlayClipAtPoint(TeacherText("Audio/PowerUp/Abduction/beamOpen"), 0));
    StartCoroutine(PlayClipAtPoint(System::String::New(std::string("Audio/PowerUp/Abduction/") + second), 0.25f));
}

// Steps the abduction by at most one state per frame. With a time of 10 and a beam-in length of 2,
// BeamIn takes 2 seconds and TeacherGone about 8, so the beam out begins about 10 seconds after
// the beam in and its own length comes on top.
void Teacher::Update()
{
    const float dt = DivivUvozev::Time::deltaTime();
    switch (_abductionStatus)
    {
    case AbductionStates::SwitchToIdle:
        // Pairs with RestartTeacherCoroutines at the end of BeamOut; leaving the sequence in
        // between would skip the restart.
        StopTeacherCoroutines();
        _beamAnimationLength = PlayAbductionClip("beamIn");
        _timer = 0;
        StartAbductionSounds("beamIn");
        _abductionStatus = AbductionStates::BeamIn;
        break;
    case AbductionStates::BeamIn:
        _timer += dt;
        if (_timer >= _beamAnimationLength)
        {
            _timer = 0;
            _abductionStatus = AbductionStates::TeacherGone;
        }
        break;
    case AbductionStates::TeacherGone:
        _timer += dt;
        // The length here is still that of the beam in; the next step replaces it with that of the
        // beam out. If it exceeds the whole time, the difference is negative and the beam out
        // starts on the first frame in this state.
        if (_timer > _abductionTime - _beamAnimationLength)
        {
            _beamAnimationLength = PlayAbductionClip("beamOut");
            _timer = 0;
            StartAbductionSounds("beamOut");
            _abductionStatus = AbductionStates::BeamOut;
        }
        break;
    case AbductionStates::BeamOut:
        _timer += dt;
        if (_timer >= _beamAnimationLength)
        {
            RestartTeacherCoroutines();
            // Back at None, ActivateAbductionPowerUp accepts requests again.
            _abductionStatus = AbductionStates::None;
        }
        break;
    case AbductionStates::None:
        break;
    }
}

Ref<System::Collections::IEnumerator> Teacher::PlayClipAtPoint(Ref<System::String> path, float delay)
{
    // Even a delay of 0 gives up control once, so the sound does not start within the caller's own
    // step.
    co_yield DivivUvozev::WaitForSeconds::New(delay);
    Ref<DivivUvozev::AudioClip> clip = DivivUvozev::Resources::Load<DivivUvozev::AudioClip>(path);
    // The position is read after the wait, so the sound comes from where the teacher stands by
    // then. A clip that did not load is skipped.
    if (clip != nullptr)
        DivivUvozev::AudioSource::PlayClipAtPoint(clip, transform()->position());
}

void Teacher::OnDestroy()
{
    DivivUvozev::Debug::Log(KitText::Join(ToString(), "OnDestroy()"));
    // The looking handlers target the mates that watch this teacher.
    if (_teacherLookingDelgateList != nullptr)
        _teacherLookingDelgateList->Clear();
}

Teacher::Teacher() = default;
Teacher::~Teacher() = default;

void Teacher::DescribeScriptClass(ScriptRuntime::ClassBuilder<Teacher>& b)
{
    using T = Teacher;
    // _animator is registered without the not-serialized flag, unlike the other private fields,
    // which is why Start may find it already filled.
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    // The name "ElectrifyPowerUpCoro" must match the text used to start and stop that coroutine,
    // so a rename has to change all of them together.
    b.Name("", "Teacher")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("dontLook", &T::dontLook)
        .Field("teacherViewType", &T::teacherViewType)
        .Field("xPosDelta", &T::xPosDelta)
        .Field("yPosDelta", &T::yPosDelta)
        .Field("beamGoingToNewLookAt", &T::beamGoingToNewLookAt)
        .Field("_nextTableLookAt", &T::_nextTableLookAt, kept)
        .Field("_inLookingSession", &T::_inLookingSession, kept)
        .Field("_teacherShouldLook", &T::_teacherShouldLook, kept)
        .Field("_player", &T::_player, kept)
        .Field("_animator", &T::_animator, ScriptRuntime::kFieldPrivate)
        .Field("_gameController", &T::_gameController, kept)
        .Field("_initialPos", &T::_initialPos, kept)
        .Field("_standingPos", &T::_standingPos, kept)
        .Field("_joryCaught", &T::_joryCaught, kept)
        .Field("_looking", &T::_looking, kept)
        .Field("_electrify", &T::_electrify, kept)
        .Field("_teacherLookingDelgateList", &T::_teacherLookingDelgateList, kept)
        .Field("_abductionStatus", &T::_abductionStatus, kept)
        .Field("_timer", &T::_timer, kept)
        .Field("_abductionTime", &T::_abductionTime, kept)
        .Field("_beamAnimationLength", &T::_beamAnimationLength, kept)
        .Method<&T::Start>("Start")
        .Method<&T::TeacherShouldLook>("TeacherShouldLook")
        .Method<&T::StopTeacherCoroutines>("StopTeacherCoroutines")
        .Method<&T::RestartTeacherCoroutines>("RestartTeacherCoroutines")
        .Method<&T::ContinuePlay>("ContinuePlay")
        .Method<&T::StopLooking>("StopLooking")
        .Method<&T::UpdateFromXml>("UpdateFromXml")
        .Method<&T::ElectrifyPowerUp>("ElectrifyPowerUp")
        .Method<&T::DeactivateElectrifyPowerUp>("DeactivateElectrifyPowerUp")
        .Method<&T::GetInstance>("GetInstance")
        .Method<&T::CheckCheating>("CheckCheating")
        .Method<&T::CatchJory>("CatchJory")
        .Method<&T::PlayIdle>("PlayIdle")
        .Method<&T::IsLooking>("IsLooking")
        .Method<&T::RegisterTeacherLookingDelegate>("RegisterTeacherLookingDelegate")
        .Method<&T::InvokeTeacherLookingDelegates>("InvokeTeacherLookingDelegates")
        .Method<&T::ElectrifyPowerUpCoro>("ElectrifyPowerUpCoro")
        .Method<&T::ActivateAbductionPowerUp>("ActivateAbductionPowerUp")
        .Method<&T::DeactivateAbductionPowerUp>("DeactivateAbductionPowerUp")
        .Method<&T::PlayClipAtPoint>("PlayClipAtPoint")
        .Method<&T::Update>("Update")
        .Method<&T::OnDestroy>("OnDestroy");
}
