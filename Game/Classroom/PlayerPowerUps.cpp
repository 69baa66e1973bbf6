// What each power-up does to the hero: his music, postures, speed, size and
// visibility while it lasts. The timed ones blink a renderer for their last
// two seconds; the ghost runs on the per-frame hook.
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Player.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQUBgMusicMng.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/YieldInstructions.h"
#include "ScriptAPI/Math/Random.h"
#include "Platform/ScriptRuntime/Boxed.h"

namespace Brenvik
{
namespace
{
using DivivUvozev::Debug;
using DivivUvozev::Time;

Ref<System::String> PowerUpText(const char* text) { return System::String::New(text); }

// Toggles instead of setting a state, so whoever blinks a renderer must put it in a known state
// when the blinking stops. A null renderer is ignored.
void FlipRenderer(const Ref<DivivUvozev::Renderer>& shown)
{
    if (shown.Get())
        shown->set_enabled(!shown->enabled());
}
} // namespace

void Player::PlayPowerupMusic(Ref<AudioClip> clip)
{
    Ref<ZQUBgMusicMng> music = ZQUBgMusicMng::Instance();
    if (!music.Get())
        return;
    // Going back to the main track first ends the tune of an earlier power-up, and with a null
    // clip the main track simply goes on.
    music->BackToMainPlayBack();
    if (clip.Get())
        music->PlayOver(clip, false);
}

void Player::StopPowerupMusic()
{
    if (Ref<ZQUBgMusicMng> music = ZQUBgMusicMng::Instance(); music.Get())
        music->BackToMainPlayBack();
}

// --- candy ---

void Player::ActivateCandyPowerUp(float effectiveTime)
{
    PlayPowerupMusic(candyAC);
    if (haloRenderer.Get())
        haloRenderer->set_enabled(true);
    StartCoroutine(CandyCoro(effectiveTime));
}

// Waits out the time less the warning, then blinks the halo. With effectiveTime 10 that is 8
// seconds plus 8 steps of 0.25, so the halo goes off after about 10.
Ref<System::Collections::IEnumerator> Player::CandyCoro(float effectiveTime)
{
    co_yield DivivUvozev::WaitForSeconds::New(effectiveTime - kWarningBlinkTime);
    for (int32_t i = 0; i < kWarningBlinks; ++i)
    {
        FlipRenderer(haloRenderer);
        co_yield DivivUvozev::WaitForSeconds::New(kWarningBlinkStep);
    }
    DeactivateCandyPowerUp();
}

void Player::DeactivateCandyPowerUp()
{
    StopPowerupMusic();
    if (haloRenderer.Get())
        haloRenderer->set_enabled(false);
}

// --- skates ---

void Player::ActivateSkatesPowerUp(float effectiveTime)
{
    // Outlasts the next call, because ending the teleport or the ghost leaves the multiplier
    // alone.
    _movementMultiplier = kSkatesMultiplier;
    DeactivatePowerUps();
    PlayPowerupMusic(teleportAC);
    // Started by name so that DeactivateSkatesPowerUp can stop it by the same name; the text must
    // match the method's name.
    StartCoroutine(PowerUpText("SetSkatesCoro"), ScriptRuntime::Box(effectiveTime));
}

Ref<System::Collections::IEnumerator> Player::SetSkatesCoro(float effectiveTime)
{
    AddPowerUpsAnimationsToAnimStack(PowerUpText("skates"));
    co_yield DivivUvozev::WaitForSeconds::New(effectiveTime - kWarningBlinkTime);
    for (int32_t i = 0; i < kWarningBlinks; ++i)
    {
        FlipRenderer(renderer());
        co_yield DivivUvozev::WaitForSeconds::New(kWarningBlinkStep);
    }
    StopPowerupMusic();
    DeactivateSkatesPowerUp();
}

void Player::DeactivateSkatesPowerUp()
{
    _movementMultiplier = 1;
    // When the skates are ended early, this keeps the coroutine from running on to its own end and
    // popping a second posture from the stacks.
    StopCoroutine(PowerUpText("SetSkatesCoro"));
    // An early stop can fall on a blink step that left the renderer off.
    ShowHero(true);
    StopPowerupMusic();
    PopTopStackAnimations();
    if (Ref<ZQUBgMusicMng> music = ZQUBgMusicMng::Instance(); music.Get())
        music->BackToMainPlayBack();
}

// --- teleport ---

void Player::ActivateTeleportPW(float effectiveTime)
{
    DeactivatePowerUps();
    PlayPowerupMusic(teleportAC);
    StartCoroutine(PowerUpText("ActivateTeleportPWCoro"), ScriptRuntime::Box(effectiveTime));
}

Ref<System::Collections::IEnumerator> Player::ActivateTeleportPWCoro(float effectiveTime)
{
    // Marks the teleport as running; DeactivateTeleportPW does nothing without it.
    _teleport = true;
    AddPowerUpsAnimationsToAnimStack(PowerUpText("teleport"));
    Ref<DivivUvozev::Object> effect = DivivUvozev::Resources::Load(PowerUpText("Prefabs/PowerUps/TeleportEffect"));
    // The effect appears one unit nearer the camera than the hero; without the prefab the teleport
    // still runs.
    if (effect.Get())
        Instantiate(effect, transform()->position() + Vector3{0, 0, -1}, DivivUvozev::Quaternion::identity());
    co_yield DivivUvozev::WaitForSeconds::New(effectiveTime - kWarningBlinkTime);
    for (int32_t i = 0; i < kWarningBlinks; ++i)
    {
        FlipRenderer(renderer());
        co_yield DivivUvozev::WaitForSeconds::New(kWarningBlinkStep);
    }
    DeactivateTeleportPW();
}

void Player::DeactivateTeleportPW()
{
    // Lets the teleport's posture be popped only once, however often this is called.
    if (!_teleport)
        return;
    StopCoroutine(PowerUpText("ActivateTeleportPWCoro"));
    StopPowerupMusic();
    ShowHero(true);
    // Restores his full size in case the teleport ends while he is scaled down.
    transform()->set_localScale(_initialScale);
    PopTopStackAnimations();
    _teleport = false;
}

// --- ghost ---

void Player::SetSpriteAlpha(float alpha)
{
    if (!_spriteRenderer.Get())
        return;
    // The colour is read, changed and written back whole, so that only its alpha differs.
    DivivUvozev::Color colour = _spriteRenderer->color();
    colour.a = alpha;
    _spriteRenderer->set_color(colour);
}

void Player::SetInvisible(float effectiveTime)
{
    // Must come before _invisible is set, or SetVisible would end the new ghost at once, and
    // before the music, which SetVisible would switch back to the main track.
    DeactivatePowerUps();
    PlayPowerupMusic(invisibleAC);
    _invisible = true;
    AddPowerUpsAnimationsToAnimStack(PowerUpText("ghost"));
    SetSpriteAlpha(kGhostAlpha);
    ghostEffectiveTimeInSeconds = effectiveTime;
    Ref<Updater> ghost = Updater::New<&Player::InvisibilityGhostPowerupUpdater>(Ref<Player>(this));
    // Removing before combining keeps a single entry in updater; a double one would run the
    // ghost's time down twice a frame.
    updater = Updater::Combine(Updater::Remove(updater, ghost), ghost);
}

void Player::InvisibilityGhostPowerupUpdater()
{
    // Ghost time stands still while the game is paused or not in play.
    if (Time::timeScale() == 0 || !Playing())
        return;
    // The time loses 1.135 a second, so 10 lasts about 8.8 seconds of play. The frame that takes
    // it below zero does not end the ghost; the next one does, through the else branch.
    if (ghostEffectiveTimeInSeconds >= 0)
        ghostEffectiveTimeInSeconds -= kGhostTimePace * Time::deltaTime();
    else
    {
        ghostEffectiveTimeInSeconds = 0;
        updater = Updater::Remove(updater, Updater::New<&Player::InvisibilityGhostPowerupUpdater>(Ref<Player>(this)));
        StopPowerupMusic();
        SetVisible();
    }
    if (ghostEffectiveTimeInSeconds > 0 && ghostEffectiveTimeInSeconds < ghostBlinkTime)
    {
        // Falls by 7 a second from ghostBlinkTime, so with the default of 1 the hero flips about
        // every seventh of a second, frame rate permitting.
        ghostBlinkFrequency -= kGhostBlinkPace * Time::deltaTime();
        if (ghostBlinkFrequency <= 0)
        {
            ghostBlinkFrequency = ghostBlinkTime;
            FlipRenderer(renderer());
        }
    }
}

void Player::SetVisible()
{
    // Keeps a call without a running ghost from popping a posture that belongs to something else.
    if (!_invisible)
        return;
    ghostEffectiveTimeInSeconds = 0;
    updater = Updater::Remove(updater, Updater::New<&Player::InvisibilityGhostPowerupUpdater>(Ref<Player>(this)));
    // The number of ghost blinks depends on the frames, so the renderer may be off at this point.
    ShowHero(true);
    SetSpriteAlpha(1);
    _invisible = false;
    PopTopStackAnimations();
    if (Ref<ZQUBgMusicMng> music = ZQUBgMusicMng::Instance(); music.Get())
        music->BackToMainPlayBack();
}

// --- magnet, abduction, time and excuse ---

void Player::ActivateGotMagnetPW()
{
    Debug::Log(KitText::Join(name(), " Activate MAgnet PW !!!"));
    StartCoroutine(PowerUpText("ActivateGotMagnetPWCoro"));
}

// Holds the magnet posture for a fixed half second; the push and the pop must stay paired, since
// the pop takes whatever is on top.
Ref<System::Collections::IEnumerator> Player::ActivateGotMagnetPWCoro()
{
    AddPowerUpsAnimationsToAnimStack(PowerUpText("magnet"));
    co_yield DivivUvozev::WaitForSeconds::New(kMagnetPostureTime);
    PopTopStackAnimations();
}

void Player::ActivateAbductionPowerUp(float effectiveTime)
{
    PlayPowerupMusic(abductionAC);
    // Called by name once the time is up, and all it ends is the music.
    Invoke(PowerUpText("DeactivateAbductionPowerUp"), effectiveTime);
}

void Player::DeactivateAbductionPowerUp() { StopPowerupMusic(); }

// Plays its sound once at the hero's place and ignores the duration; the background music is left
// as it is.
void Player::ActivateFreezeTimePowerUp(float)
{
    if (freezeAC.Get())
        DivivUvozev::AudioSource::PlayClipAtPoint(freezeAC, transform()->position());
}

void Player::ActivateExcusePickUp()
{
    // A null array counts as empty, and then no sound is played.
    const int32_t count = excuseSounds.IsNull() ? 0 : static_cast<int32_t>(excuseSounds.Length());
    if (count == 0)
        return;
    // The integer Range leaves out its upper bound, so 3 sounds give an index from 0 to 2.
    Ref<AudioClip> clip = excuseSounds[static_cast<size_t>(DivivUvozev::Random::Range(0, count))];
    if (clip.Get())
        DivivUvozev::AudioSource::PlayClipAtPoint(clip, transform()->position());
}

// Ends only the teleport and the ghost, each of which clears its own flag; candy, skates, magnet
// and abduction run on.
void Player::DeactivatePowerUps()
{
    if (_teleport)
        DeactivateTeleportPW();
    if (_invisible)
        SetVisible();
}
} // namespace Brenvik
