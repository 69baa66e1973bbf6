/*
 * Drives the copying from one classmate as a small state machine. Accumulate runs one copying
 * step: it colours the meter, refuses while a block is running, and otherwise adds progress, which
 * may finish the chunk, anger the classmate and book the answers, all in the same call. Decrease
 * is its counterpart for idle time and is the one place that counts a block down. Both work on
 * _currentChunk, a fractional count that is rounded before it is compared, and on
 * _waitForCopyBeAllowed, where a value above zero means blocked.
 */
#include "Game/Classroom/MateChunksManager.h"

#include <cmath>

#include "Game/Classroom/Alien.h"
#include "Game/Classroom/CopyBarToBarSc.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/ProgressBarFrameSc.h"
#include "Game/Classroom/ScoreSc.h"
#include "Game/Classroom/StopSignRedSc.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Math/Mathf.h"

namespace
{
using AngerState = AngerMeterFrontSc::AngerState;
using DivivUvozev::GameObject;

// The behaviour T of the object with that tag, or null.
template <class T>
Ref<T> TaggedBehaviour(const char* tag)
{
    Ref<GameObject> holder = GameObject::FindWithTag(System::String::New(tag));
    return holder == nullptr ? nullptr : holder->GetComponent<T>();
}
} // namespace

Ref<MateChunksManager> MateChunksManager::New(Ref<AngerMeterFrontSc> angerMeter, Ref<DivivUvozev::GameObject> go,
                                              int32_t chunks, int32_t greenChunks, int32_t fullMateCheatingBar,
                                              float copyDuration, float angerPace, float notAllowedCopyInterval,
                                              bool gettingAngry, Ref<DivivUvozev::GameObject> mateStopSign)
{
    // The pointers are moved into the fields, so from here on the fields are read and not the
    // parameters. A missing stop sign is only logged, but a missing go throws, because the Mate
    // component is looked up on it.
    Ref<MateChunksManager> manager = MakeRef<MateChunksManager>();
    manager->_chunks = chunks;
    manager->_greenChunks = greenChunks;
    manager->_fullMateCheatingBar = fullMateCheatingBar;
    manager->_copyDuration = copyDuration;
    manager->_angerPace = angerPace;
    manager->_go = std::move(go);
    manager->_angerMeter = std::move(angerMeter);
    manager->_currentChunk = static_cast<float>(chunks);
    // Without a meter the classmate still seats; each copying step then fails on its own.
    if (manager->_angerMeter != nullptr)
        manager->_angerMeter->SetAngerState(AngerState::normal);
    manager->_notAllowedCopyInterval = notAllowedCopyInterval;
    manager->_gettingAngry = gettingAngry;
    manager->_mateStopSign = std::move(mateStopSign);
    manager->_waitForCopyBeAllowed = 0;
    manager->_gameController = GameController::GetInstance();
    if (manager->_mateStopSign != nullptr)
        manager->_mateStopSignSc = manager->_mateStopSign->GetComponent<StopSignRedSc>();
    else
        DivivUvozev::Debug::LogError(System::String::New("--NO STOP SIGN POINTER !!!"));
    if (manager->_go == nullptr)
        ScriptRuntime::ThrowNullReference();
    // This may be null when the object has no Mate; the methods below check before calling through
    // it.
    manager->_mate = manager->_go->GetComponent<Mate>();
    manager->_copyBarToBarSc = TaggedBehaviour<CopyBarToBarSc>("CopyBarToBar");
    manager->_scoreSc = TaggedBehaviour<ScoreSc>("Score");
    manager->_copiedChunksCount = 0;
    // Example: 5 chunks with 2 green give 5 - 1 - 2 = 2, so counts 5 and 4 are green, 3 is the
    // step between, and 2 and below are red.
    manager->_firstRedChunk = chunks - 1 - greenChunks;
    return manager;
}

// The count runs downwards as answers are used up, so a higher c is the calmer one. With
// _firstRedChunk at 2, c = 4 is normal, c = 3 is angry and c = 2 or less is veryAngry. When
// angering is off, the colour stays normal at any count.
AngerState MateChunksManager::ChunkColour(int32_t c, bool angering) const
{
    if (!angering || c > _firstRedChunk + 1)
        return AngerState::normal;
    return c == _firstRedChunk + 1 ? AngerState::angry : AngerState::veryAngry;
}

bool MateChunksManager::Accumulate(bool& veryAngry, bool instantly, bool notGettingAngry)
{
    // Cleared first so that the early returns report a classmate that is not very angry.
    veryAngry = false;
    // An instant step is worth one answer, while a chunk copied over time is worth the whole
    // _fullMateCheatingBar.
    const int32_t answers = instantly ? 1 : _fullMateCheatingBar;
    const bool angering = _gettingAngry && !notGettingAngry;
    // Taken once, before booking changes _currentChunk, so that colour, anger and booking all
    // judge the same chunk. Recovery leaves fractions: 2.6 counts as chunk 3.
    const int32_t c = DivivUvozev::Mathf::RoundToInt(_currentChunk);
    if (_angerMeter == nullptr)
        ScriptRuntime::ThrowNullReference();
    if (!_finishedOneChunk)
    {
        // Done before the block check, so the meter shows the right colour even on a refused step.
        _angerMeter->SetAngerState(ChunkColour(c, angering));
        if (_waitForCopyBeAllowed > 0)
        {
            _inCopySession = false;
            return false;
        }
        _inCopySession = true;
        ++_copySteps;
        const float progress = _angerMeter->AccumulateCopy(_go, instantly ? 0.0f : _copyDuration,
                                                           static_cast<float>(answers));
        // CompleteChunk sets _finishedOneChunk, which lets this same call pass the second test
        // below and book the chunk.
        if (progress >= 1)
            CompleteChunk(static_cast<float>(answers), notGettingAngry);
        // Runs after completion too, so an instant step that fills a red chunk at once still
        // angers the classmate.
        if (angering)
            AngerInRedChunk(c, progress, veryAngry);
        PlayWritingSound();
    }
    if (!_finishedOneChunk)
        return false;
    return BookFinishedChunk(c, answers, veryAngry);
}

// Handles the moment the meter is full: effects and score first, then the count that decides on a
// block. It leaves _currentChunk alone; BookFinishedChunk lowers that afterwards.
void MateChunksManager::CompleteChunk(float answers, bool notGettingAngry)
{
    _angerMeter->UnRender();
    if (_mate != nullptr && _mate->finishedChunkAC != nullptr)
        DivivUvozev::AudioSource::PlayClipAtPoint(_mate->finishedChunkAC, DivivUvozev::Vector3{}, 1.0f);
    if (_scoreSc != nullptr)
    {
        _scoreSc->Accumulate();
        _scoreSc->StartingNextChunk(true);
    }
    if (_copyBarToBarSc != nullptr)
        _copyBarToBarSc->ActivateAtPosition(_angerMeter->transform()->position(), _angerMeter->GetAngerMeterSprite(),
                                            static_cast<int32_t>(answers));
    _finishedOneChunk = true;
    // The count wraps to 0 after a full round: with 3 chunks it goes 1, 2, 0, and the third chunk
    // starts the block. The zero test avoids a modulo by zero. The count advances even when
    // notGettingAngry suppresses the block.
    _copiedChunksCount = _chunks == 0 ? 0 : (_copiedChunksCount + 1) % _chunks;
    if (_copiedChunksCount != 0 || notGettingAngry)
        return;
    // A full round is copied: the classmate blocks for a while.
    _waitForCopyBeAllowed = _notAllowedCopyInterval;
    // The wait is already set at this point, so copying is refused even without a stop sign; only
    // the visible part of the block is skipped.
    if (_mateStopSignSc == nullptr)
        return;
    if (_mate != nullptr)
        _mate->SetBlocking(true);
    _mateStopSignSc->SetActivateTimer(_notAllowedCopyInterval);
}

// Acts only on a red chunk that is at least kAngerProgress full. With _firstRedChunk at 2, chunk 3
// never gets past the first test, and chunk 2 does from a progress of 0.15. Up to that point the
// player can still stop without consequences.
void MateChunksManager::AngerInRedChunk(int32_t c, float progress, bool& veryAngry)
{
    if (c > _firstRedChunk || progress < kAngerProgress)
        return;
    // Re-arms Decrease, which switches the angry animation off once per outburst.
    _angryAnimDeactivated = false;
    ActivateMateAngryAnim();
    if (_angerMeter->GetAngerState() != AngerState::normal)
        _gameController->OnStudentGettingAngry(_go);
    // The order of the conditions matters: EnableMateAngryFace is called only in Anger mode, and
    // the counter rises only when it returns true.
    if (_gameController->currentGameMode == GameController::GameModes::Anger && _mate != nullptr &&
        _mate->EnableMateAngryFace())
        _gameController->UpAngerCounter();
    if (_gameController->currentGameMode == GameController::GameModes::Angel)
        _gameController->AngelModeFail(_mate);
    veryAngry = true;
}

// Called on each copying step, so the isPlaying test is what keeps the clip from restarting every
// time.
void MateChunksManager::PlayWritingSound()
{
    Ref<DivivUvozev::AudioSource> source = _go->GetComponent<DivivUvozev::AudioSource>();
    if (source == nullptr || source->isPlaying() || _mate == nullptr)
        return;
    source->set_clip(_mate->writingAC);
    source->Play();
}

bool MateChunksManager::BookFinishedChunk(int32_t c, int32_t answers, bool& veryAngry)
{
    _inCopySession = true;
    // Below one chunk nothing is booked and _finishedOneChunk stays set, so the next step skips
    // the copying part and arrives here again.
    if (c < 1)
    {
        veryAngry = true;
        return true;
    }
    // The last chunk is not used up: at c = 1 the count stays, so the classmate can still be
    // copied from, in whatever colour that chunk has.
    if (c >= 2)
        _currentChunk -= 1;
    // Must be cleared before the returns below, or the next step would book this chunk again
    // instead of copying a new one.
    _finishedOneChunk = false;
    if (_mate != nullptr)
        if (Ref<Alien> alien = _mate->GetComponent<Alien>(); alien != nullptr)
            alien->TeleportMate(_mate);
    // When this returns true, the progress bar and the controller are not touched from here.
    if (_copyBarToBarSc != nullptr && _copyBarToBarSc->AccumulateAnswersAtBar())
        return true;
    // The result is stored and handed back in on the next chunk.
    _progBarFront = GetProgressBarFrame(_progBarFront);
    if (_progBarFront == nullptr)
        ScriptRuntime::ThrowNullReference();
    _progBarFront->accumulateAnswers(answers, kTableType);
    _gameController->OnFinishedCopying();
    return true;
}

void MateChunksManager::Decrease()
{
    if (_currentChunk < static_cast<float>(_chunks))
    {
        _currentChunk += _angerPace;
        // Uses the same rounding as Accumulate: with _firstRedChunk at 2, a recovery to 2.6 rounds
        // to 3 and ends the anger. The flag keeps later calls from deactivating the animation
        // again.
        if (DivivUvozev::Mathf::RoundToInt(_currentChunk) > _firstRedChunk && !_angryAnimDeactivated)
        {
            _angryAnimDeactivated = true;
            DeactivateMateAngryAnim();
        }
    }
    // The wait has to drop below zero before the classmate is released. It then stays negative, so
    // later calls repeat the release and no longer count. As the countdown runs only here, a block
    // lasts as long as Decrease is called for, not a fixed time on the clock.
    if (_waitForCopyBeAllowed < 0)
    {
        if (_mate != nullptr)
            _mate->SetBlocking(false);
    }
    else
        _waitForCopyBeAllowed -= DivivUvozev::Time::deltaTime();
}

void MateChunksManager::CandyPowerupActivated()
{
    // A negative value, not 0, makes the very next Decrease release the classmate instead of
    // counting down one more frame.
    _waitForCopyBeAllowed = -1;
    if (_mateStopSignSc != nullptr)
        _mateStopSignSc->CandyPowerUpActivated();
}

void MateChunksManager::ActivateMateAngryAnim()
{
    if (_mate != nullptr)
        _mate->ActivateAngryAnim();
}

void MateChunksManager::DeactivateMateAngryAnim()
{
    if (_mate != nullptr)
        _mate->DeactivateAngryAnim();
}

Ref<ProgressBarFrameSc> MateChunksManager::GetProgressBarFrame(Ref<ProgressBarFrameSc> frame)
{
    return CopyBarToBarSc::GetProgressBarFrame(std::move(frame));
}

void MateChunksManager::DescribeScriptClass(ScriptRuntime::ClassBuilder<MateChunksManager>& b)
{
    using C = MateChunksManager;
    // The fields are public in C++ but registered as private.
    const uint32_t kept = ScriptRuntime::kFieldPrivate;
    // The names are plain strings, so the compiler won't notice if a renamed member keeps its old
    // name here.
    b.Name("", "MateChunksManager")
        .Field("_currentChunk", &C::_currentChunk, kept)
        .Field("_chunks", &C::_chunks, kept)
        .Field("_greenChunks", &C::_greenChunks, kept)
        .Field("_fullMateCheatingBar", &C::_fullMateCheatingBar, kept)
        .Field("_copyDuration", &C::_copyDuration, kept)
        .Field("_angerPace", &C::_angerPace, kept)
        .Field("_notAllowedCopyInterval", &C::_notAllowedCopyInterval, kept)
        .Field("_gettingAngry", &C::_gettingAngry, kept)
        .Field("_go", &C::_go, kept)
        .Field("_mate", &C::_mate, kept)
        .Field("_angerMeter", &C::_angerMeter, kept)
        .Field("_mateStopSign", &C::_mateStopSign, kept)
        .Field("_mateStopSignSc", &C::_mateStopSignSc, kept)
        .Field("_progBarFront", &C::_progBarFront, kept)
        .Field("_copyBarToBarSc", &C::_copyBarToBarSc, kept)
        .Field("_scoreSc", &C::_scoreSc, kept)
        .Field("_gameController", &C::_gameController, kept)
        .Field("_inCopySession", &C::_inCopySession, kept)
        .Field("_finishedOneChunk", &C::_finishedOneChunk, kept)
        .Field("_waitForCopyBeAllowed", &C::_waitForCopyBeAllowed, kept)
        .Field("_copiedChunksCount", &C::_copiedChunksCount, kept)
        .Field("_firstRedChunk", &C::_firstRedChunk, kept)
        .Field("_angryAnimDeactivated", &C::_angryAnimDeactivated, kept)
        .Method<&C::Decrease>("Decrease")
        .Method<&C::IsInCopySession>("IsInCopySession")
        .Method<&C::OnTriggerEnter>("OnTriggerEnter")
        .Method<&C::OnTriggerExit>("OnTriggerExit")
        .Method<&C::CandyPowerupActivated>("CandyPowerupActivated")
        .Method<&C::ActivateMateAngryAnim>("ActivateMateAngryAnim")
        .Method<&C::DeactivateMateAngryAnim>("DeactivateMateAngryAnim")
        .Method<&C::get_AngryAnimDeactivated>("get_AngryAnimDeactivated")
        .Method<&C::set_AngryAnimDeactivated>("set_AngryAnimDeactivated")
        .Method<&C::GetProgressBarFrame>("GetProgressBarFrame");
}
