/*
 * Keeps a progress record per calling object and turns it into the meter's fill, its sprite and
 * the classmate's face. AccumulateCopy leaves the latest progress in _copyValue, which Update
 * writes to the horizontal scale on each frame; AccumulateAnger uses the same records but does not
 * touch the fill. The sprite depends on the anger state and the candy flag, and the flag wins
 * while it is set. Init finds the objects the other methods work with, so it has to run before
 * them.
 */
#include "Game/Classroom/AngerMeterFrontSc.h"

#include <algorithm>

#include "Game/Classroom/AngerMeterBackSc.h"
#include "Game/Classroom/ChunkScoreSc.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/MateFaceSc.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Transform.h"

void AngerMeterFrontSc::Init()
{
    candyPowerUpActive = false;
    _gameController = GameController::GetInstance();
    Ref<DivivUvozev::Transform> parent = transform()->parent();
    _parentSc = parent == nullptr ? nullptr : parent->GetComponent<AngerMeterBackSc>();
    _clipSpriteRenderer = GetComponent<DivivUvozev::SpriteRenderer>();
    // Kept because the normal state has no sprite field of its own; UpdateSpriteByAngerState puts
    // this one back.
    _originalSprite = _clipSpriteRenderer == nullptr ? nullptr : _clipSpriteRenderer->sprite();
    // _vec3 starts as (1, 0, 1), so the front has no height until Update gives it height 1 and its
    // fill width.
    transform()->set_localScale(_vec3);
    _matesAnger.clear();
    if (_MateFaceGO != nullptr)
        _MateFaceSc = _MateFaceGO->GetComponent<MateFaceSc>();
    _chunkScoreSc = nullptr;
    // The score text is a sibling of the front, so it is searched for among the parent's children;
    // if several carry the component, the last one is kept.
    if (parent != nullptr)
        for (int32_t i = 0; i < parent->childCount(); ++i)
            if (Ref<ChunkScoreSc> text = parent->GetChild(i)->GetComponent<ChunkScoreSc>(); text != nullptr)
                _chunkScoreSc = text;
}

// The fill is the x scale alone: a progress of 0.25 draws the front at a quarter of its width.
void AngerMeterFrontSc::Update() { transform()->set_localScale(DivivUvozev::Vector3{_copyValue, 1, 1}); }

// Without a controller the game counts as playing, so the meter still works.
bool AngerMeterFrontSc::GameNotPlaying() const { return _gameController != nullptr && _gameController->GameNotPlaying(); }

// The map lookup adds a null entry for an unseen object, and the reference lets the new record be
// stored straight into it. Records are keyed by instance id and stay until Init clears them. The
// calling object must not be null.
Ref<MateAnger> AngerMeterFrontSc::RecordOf(const Ref<GameObject>& calling)
{
    Ref<MateAnger>& record = _matesAnger[calling->GetInstanceID()];
    if (record == nullptr)
        record = MakeRef<MateAnger>();
    return record;
}

float AngerMeterFrontSc::AccumulateCopy(Ref<GameObject> calling, float copyDuration, float fullMateCopyBar)
{
    // Done before the playing check, so the back is brought up to date even on a step that adds no
    // progress.
    if (_parentSc != nullptr)
        _parentSc->ShowFullChunkMark(fullMateCopyBar);
    // The last progress is returned unchanged and no record is touched.
    if (GameNotPlaying())
        return _copyValue;
    Render();
    Ref<MateAnger> record = RecordOf(calling);
    _copyValue = record->AccumulateCopy(copyDuration);
    if (_copyValue >= 1)
    {
        // The next chunk starts from nothing; the fill shows full until the next step.
        record->ResetCopyValue();
        if (_chunkScoreSc != nullptr)
            _chunkScoreSc->ShowChunkScore();
    }
    // Only the record was reset, so the caller still sees the value that reached 1 and can tell
    // that the chunk is complete.
    return _copyValue;
}

// Both the shown fill and the record are cleared; with the fill alone, the next copying step would
// bring the old progress back.
void AngerMeterFrontSc::ResetCopyValue(Ref<GameObject> calling)
{
    _copyValue = 0;
    RecordOf(calling)->ResetCopyValue();
}

bool AngerMeterFrontSc::AccumulateAnger(Ref<GameObject> calling, float apace)
{
    if (GameNotPlaying())
        return false;
    // With the default granularity of 0.01, an apace of 5 hands 0.05 to the record.
    _angerValue = RecordOf(calling)->AccumulateAnger(apace * angerPaceGranularity);
    if (_angerValue >= 1)
        return true;
    // A zero or negative apace has been recorded by now, but it does not animate the face.
    if (apace <= 0)
        return false;
    // The flag turns true only above 0.4: a value of 0.4f passes false, 0.5 passes true.
    if (_MateFaceSc != nullptr)
        _MateFaceSc->AnimateFace(calling->name(), _angerValue > 0.4f, _angerValue);
    return false;
}

void AngerMeterFrontSc::SetAngerState(AngerState angerState)
{
    if (angerState == _angerState)
        return;
    // Stored even during the candy look, which only holds back the sprite change, so that
    // DeactivateCandyPowerUp can show the latest state.
    _angerState = angerState;
    if (!candyPowerUpActive)
        UpdateSpriteByAngerState();
}

// Needs the renderer and raises a null reference without it, while Init accepts its absence.
void AngerMeterFrontSc::UpdateSpriteByAngerState()
{
    if (_clipSpriteRenderer == nullptr)
        ScriptRuntime::ThrowNullReference();
    switch (_angerState)
    {
    case AngerState::normal: _clipSpriteRenderer->set_sprite(_originalSprite); break;
    case AngerState::angry: _clipSpriteRenderer->set_sprite(yellowSprite); break;
    case AngerState::veryAngry: _clipSpriteRenderer->set_sprite(redSprite); break;
    }
}

// Answers the sprite on show, which is the candy sprite while that look lasts.
Ref<DivivUvozev::Sprite> AngerMeterFrontSc::GetAngerMeterSprite()
{
    if (_clipSpriteRenderer == nullptr)
        ScriptRuntime::ThrowNullReference();
    return _clipSpriteRenderer->sprite();
}

void AngerMeterFrontSc::ActivateCandyPowerUp()
{
    candyPowerUpActive = true;
    if (_clipSpriteRenderer == nullptr)
        ScriptRuntime::ThrowNullReference();
    _clipSpriteRenderer->set_sprite(candySprite);
}

// The sprite is chosen anew from the stored state: if the state became angry during the candy
// look, the yellow sprite appears now.
void AngerMeterFrontSc::DeactivateCandyPowerUp()
{
    candyPowerUpActive = false;
    UpdateSpriteByAngerState();
}

// The back's renderer sits on the parent object. The mark needs no call here, as it follows the
// back's renderer by itself.
void AngerMeterFrontSc::SetRenderers(bool on)
{
    if (Ref<DivivUvozev::Transform> parent = transform()->parent(); parent != nullptr)
        if (Ref<DivivUvozev::Renderer> back = parent->renderer(); back != nullptr)
            back->set_enabled(on);
    if (Ref<DivivUvozev::Renderer> front = renderer(); front != nullptr)
        front->set_enabled(on);
}

void AngerMeterFrontSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<AngerMeterFrontSc>& b)
{
    using A = AngerMeterFrontSc;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    // _MateFaceGO is private but lacks the not-serialized flag of the fields after it: Init only
    // reads it, so its value has to come from outside this class.
    b.Name("", "AngerMeterFrontSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .NativeMembers<&A::_matesAnger>()
        .Field("angerPaceGranularity", &A::angerPaceGranularity)
        .Field("yellowSprite", &A::yellowSprite)
        .Field("redSprite", &A::redSprite)
        .Field("candySprite", &A::candySprite)
        .Field("_MateFaceGO", &A::_MateFaceGO, ScriptRuntime::kFieldPrivate)
        .Field("_copyValue", &A::_copyValue, kept)
        .Field("_angerValue", &A::_angerValue, kept)
        .Field("_clipSpriteRenderer", &A::_clipSpriteRenderer, kept)
        .Field("_originalSprite", &A::_originalSprite, kept)
        .Field("_gameController", &A::_gameController, kept)
        .Field("_MateFaceSc", &A::_MateFaceSc, kept)
        .Field("_chunkScoreSc", &A::_chunkScoreSc, kept)
        .Field("_parentSc", &A::_parentSc, kept)
        .Field("_angerState", &A::_angerState, kept)
        .Field("candyPowerUpActive", &A::candyPowerUpActive, kept)
        .Method<&A::Awake>("Awake")
        .Method<&A::Init>("Init")
        .Method<&A::Update>("Update")
        .Method<&A::AccumulateCopy>("AccumulateCopy")
        .Method<&A::ResetCopyValue>("ResetCopyValue")
        .Method<&A::AccumulateAnger>("AccumulateAnger")
        .Method<&A::SetAngerState>("SetAngerState")
        .Method<&A::UpdateSpriteByAngerState>("UpdateSpriteByAngerState")
        .Method<&A::GetAngerState>("GetAngerState")
        .Method<&A::GetAngerMeterSprite>("GetAngerMeterSprite")
        .Method<&A::ActivateCandyPowerUp>("ActivateCandyPowerUp")
        .Method<&A::DeactivateCandyPowerUp>("DeactivateCandyPowerUp")
        .Method<&A::Render>("Render")
        .Method<&A::UnRender>("UnRender");
}
