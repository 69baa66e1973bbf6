// The open beam: opening, the per-frame jitter, sweep, colour and growth,
// and closing.
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/RscScnAttrSc.h"
#include "Game/Classroom/TeacherViewSc.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Math/Mathf.h"

namespace
{
// The built-in turn toward each table 1 to 9 and the first sweep's direction.
struct TableTurn
{
    float degrees;
    int32_t direction;
};
// Entry p - 1 belongs to table p. Table 1 turns by 40, which TurnBy applies as -40 about z, so
// from an unrotated start z reads 320; direction -1 then raises z, back through 0 toward the other
// side.
constexpr TableTurn kTableTurns[9] = {{40, -1}, {0, 1}, {-40, 1}, {30, -1}, {0, 1}, {-30, 1}, {20, -1}, {0, 1}, {-20, 1}};
} // namespace

bool TeacherViewSc::CanOpen()
{
    // The test for a planned beam type comes first, so without a plan the answer is a plain false
    // even when there is no controller to ask.
    if (_currentBeamType == nullptr)
        return false;
    if (_gameController == nullptr)
        ScriptRuntime::ThrowNullReference();
    return _gameController->IsPlaying();
}

void TeacherViewSc::SetBeamCollidersOn(bool on)
{
    if (Ref<DivivUvozev::Collider> collider = this->collider(); collider != nullptr)
    {
        // The collider becomes a trigger before it is enabled, so it is never switched on as a
        // solid one. Switching off leaves the trigger flag alone.
        if (on)
            collider->set_isTrigger(true);
        collider->set_enabled(on);
    }
    if (Ref<DivivUvozev::Collider2D> collider = collider2D(); collider != nullptr)
    {
        if (on)
            collider->set_isTrigger(true);
        collider->set_enabled(on);
    }
}

void TeacherViewSc::StartTeacherView(bool)
{
    if (!CanOpen())
        return;
    ++_activeBeams;
    _viewActive = true;
    _fromScale = {0, 0, 0};
    transform()->set_localScale({0, 0, 0});
    // Turns are relative, so the rotation has to be reset before the call below turns the beam to
    // its table; otherwise the previous look's angle would be added in.
    transform()->set_rotation(_initialRotation);
    if (Ref<DivivUvozev::AudioSource> source = audio(); source != nullptr && !source->isPlaying())
        source->Play();
    UpdateTeacherViewNotFromZeroScale();
}

// Opens from _fromScale, leaving the present scale and rotation as they are. A new plan must come
// first: it resets the opening progress and replaces the zero-width _targetScale that
// StopTeacherView leaves behind.
void TeacherViewSc::UpdateTeacherViewNotFromZeroScale()
{
    if (!CanOpen())
        return;
    _beamBlissTime = beamBlissSeconds;
    _forceCloseBeam = false;
    _beamClosingPace = 1;
    colorLerpTime = 0;
    _alreadyGotToTargetScale = false;
    SetBeamCollidersOn(true);
    _inBeamSession = true;
    if (Ref<DivivUvozev::Renderer> beamRenderer = renderer(); beamRenderer != nullptr)
        beamRenderer->set_enabled(true);
    // An angry demand overrides the planned table and is used up by this one opening.
    if (_angryView != 0)
    {
        _nextLookAtPosition = _angryView;
        _angryView = 0;
    }
    TurnToTable(_nextLookAtPosition);
    // 0 means no table is chosen, which lets SetLookAtPosition fill in the next one.
    _nextLookAtPosition = 0;
}

void TeacherViewSc::TurnBy(float degrees) { transform()->Rotate(Vector3{0, 0, -1} * degrees); }

void TeacherViewSc::TurnToTable(int32_t p)
{
    // Scene attributes replace the built-in table completely, even for a table they have no entry
    // for.
    if (_rscSncAttrSc != nullptr)
    {
        const System::ArrayOf<float>& angles = _rscSncAttrSc->beamTableRotationAngle;
        const System::ArrayOf<int32_t>& directions = _rscSncAttrSc->beamTableRotationDirection;
        const int32_t count = angles.IsNull() ? 0 : static_cast<int32_t>(angles.Length());
        const int32_t directionCount = directions.IsNull() ? 0 : static_cast<int32_t>(directions.Length());
        // A table the attributes give no angle and direction for: no turn, direction +1.
        if (p >= 1 && p <= count && p <= directionCount)
        {
            TurnBy(angles[p - 1]);
            rotationDirection = directions[p - 1];
        }
        else
            rotationDirection = 1;
        return;
    }
    // Outside 1 to 9 both the angle and the previous rotationDirection stay as they were.
    if (p < 1 || p > 9)
        return;
    TurnBy(kTableTurns[p - 1].degrees);
    rotationDirection = kTableTurns[p - 1].direction;
}

// Only sets up the closing unless fast is true. _inBeamSession stays set, so Update keeps running
// and Scale narrows the beam until it hides it. _forceCloseBeam lets that finish even when the
// level is no longer playing.
void TeacherViewSc::StopTeacherView(bool fast)
{
    if (_gameController != nullptr)
        _gameController->OnTeacherStopLooking();
    _forceCloseBeam = true;
    _beamClosingPace = kClosingPace;
    _alreadyGotToTargetScale = true;
    const Vector3 scale = transform()->localScale();
    _targetScale = {0, scale.y, scale.z};
    _fromScale = scale;
    // A closing beam cannot catch.
    SetBeamCollidersOn(false);
    if (fast)
        UnRenderTeacherView();
}

void TeacherViewSc::UnRenderTeacherView()
{
    if (Ref<DivivUvozev::AudioSource> source = audio(); source != nullptr && source->isPlaying())
        source->Stop();
    if (Ref<DivivUvozev::Renderer> beamRenderer = renderer(); beamRenderer != nullptr)
        beamRenderer->set_enabled(false);
    SetBeamCollidersOn(false);
    _inBeamSession = false;
    // Start also comes through here before this beam has opened, so the test keeps the count from
    // going below 0.
    if (_activeBeams > 0)
        --_activeBeams;
    _viewActive = false;
    _nextLookAtPosition = 0;
}

// Answers from the renderer's state, not from _inBeamSession.
bool TeacherViewSc::IsInBeamSession()
{
    Ref<DivivUvozev::Renderer> beamRenderer = renderer();
    return beamRenderer != nullptr && beamRenderer->enabled();
}

void TeacherViewSc::SwitchBeamDirection()
{
    // With _rotationNumber 2 the beam sweeps twice. After that the count is 0 or less, so Sweep
    // only comes back here after each end delay and the beam holds its angle.
    _actualRotationNumber -= 1;
    _actualRotationTime = _rotationTime;
    rotationDirection = -rotationDirection;
    _actualRotationEndDelay = _rotationEndDelay;
    _firstRotationSpan = 1;
}

// Tests only the limit the beam is moving toward, so one that has passed a limit can still turn
// back. Direction -1 raises z and fails at 70; direction 1 lowers z and fails at 290. The 180 mark
// separates the two sides.
bool TeacherViewSc::IsBeamAngleValid()
{
    const float z = transform()->eulerAngles().z;
    if (rotationDirection == -1 && z > MAX_ANGLE_RIGHT && z < 180)
        return false;
    if (rotationDirection == 1 && z > 180 && z < MIN_ANGLE_LEFT)
        return false;
    return true;
}

// --- per frame ---

bool TeacherViewSc::Frozen()
{
    // A closing beam is never frozen, and this answer comes before the null checks.
    if (_forceCloseBeam)
        return false;
    if (_playerSc == nullptr || _gameController == nullptr)
        ScriptRuntime::ThrowNullReference();
    return _playerSc->_playerStopped || !_gameController->IsPlaying();
}

void TeacherViewSc::Jitter()
{
    const Ref<DivivUvozev::Transform> own = transform();
    Vector3 at = own->position();
    at.x += _slightMovement;
    own->set_position(at);
    // The sign flips between the two moves, so the hero shifts opposite to the beam. The next call
    // reverses both shifts, and neither drifts.
    _slightMovement = -_slightMovement;
    if (_playerGO != nullptr)
        _playerGO->transform()->Translate(_slightMovement, 0, 0);
}

void TeacherViewSc::Sweep(float dt)
{
    // _actualBeamSpanTime is the opened fraction, not seconds; sweeping waits until it reaches 1.
    if (_actualBeamSpanTime < 1)
        return;
    if (_actualRotationStartDelay >= 0.01f)
        _actualRotationStartDelay -= dt;
    else if (_actualRotationEndDelay >= 0.01f)
        _actualRotationEndDelay -= dt;
    // A sweep time of (nearly) 0 ends every sweep here, before the speed divides by it.
    else if (!IsBeamAngleValid() || _actualRotationTime <= 0.01f || _actualRotationNumber <= 0)
        SwitchBeamDirection();
    else
    {
        _actualRotationTime -= dt;
        // _firstRotationSpan is 2 for the first sweep and 1 afterwards, because the first starts
        // mid-range. With range 60 and time 0.3, the first runs at 100 degrees a second and covers
        // about 30; later ones run at 200 and cover about 60.
        const float speed = static_cast<float>(_rotationRangeAngle) / _firstRotationSpan / _rotationTime;
        TurnBy(static_cast<float>(rotationDirection) * speed * dt);
    }
}

void TeacherViewSc::Colour(float dt)
{
    // No time to red turns the beam red at once rather than dividing by 0.
    colorLerpTime = timeToRed > 0 ? colorLerpTime + dt * 0.5f / timeToRed : 1.0f;
    if (!changeBeamColor)
        return;
    if (_sprite == nullptr)
        ScriptRuntime::ThrowNullReference();
    // The blend starts from the sprite's current colour each frame, so the red accumulates from
    // frame to frame.
    _sprite->set_color(DivivUvozev::Color::Lerp(_sprite->color(), DivivUvozev::Color::red(),
                                                DivivUvozev::Mathf::Clamp01(colorLerpTime)));
}

void TeacherViewSc::Scale(float dt)
{
    if (!_alreadyGotToTargetScale)
    {
        const Vector3 opened =
            Vector3::Lerp(_fromScale, _targetScale, DivivUvozev::Mathf::Clamp01(_beamClosingPace * _actualBeamSpanTime));
        // Once open the scale holds: writing it again would only rebuild the cone's collider.
        const Vector3 scale = transform()->localScale();
        if (opened.x != scale.x || opened.y != scale.y || opened.z != scale.z)
            transform()->set_localScale(opened);
        return;
    }
    const Vector3 scale = transform()->localScale();
    // Narrows by a share of the current width: at pace 15 and a frame of 0.02 seconds, 30 percent
    // goes each frame. Such steps never reach exactly 0, hence the kHiddenWidth test below.
    const Vector3 narrowed =
        Vector3::Lerp(scale, {0, scale.y, scale.z}, DivivUvozev::Mathf::Clamp01(_beamClosingPace * dt));
    transform()->set_localScale(narrowed);
    if (narrowed.x < kHiddenWidth)
        UnRenderTeacherView();
}

void TeacherViewSc::Update()
{
    if (!_inBeamSession)
        return;
    // Returning before any timer advances lets the opening, sweep and colour resume where they
    // stopped.
    if (Frozen())
    {
        if (Ref<DivivUvozev::AudioSource> source = audio(); source != nullptr)
            source->Stop();
        return;
    }
    const float dt = DivivUvozev::Time::deltaTime();
    Jitter();
    Sweep(dt);
    Colour(dt);
    // With a _beamSpanTime of 0.3, a frame of 0.03 seconds adds 0.1. Advancing before Scale lets
    // the frame that reaches 1 also set the full target scale.
    if (_actualBeamSpanTime < 1)
        // No opening time opens the beam at once rather than dividing by 0.
        _actualBeamSpanTime = _beamSpanTime > 0 ? _actualBeamSpanTime + dt / _beamSpanTime : 1.0f;
    Scale(dt);
}
