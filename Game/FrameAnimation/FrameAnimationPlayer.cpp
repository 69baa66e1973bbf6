/*
 * Shows a list of sprites one after another on the renderer of the same object, at a fixed rate.
 * Update feeds the elapsed time to Advance, which turns it into whole frames, and every change of
 * picture goes through Show. Frame numbers start at 1, and 0 means that nothing has been shown
 * yet.
 */
#include "Game/FrameAnimation/FrameAnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"

void FrameAnimationPlayer::Awake() { m_Renderer = gameObject()->GetComponent<DivivUvozev::SpriteRenderer>(); }

void FrameAnimationPlayer::Start()
{
    if (playOnStart)
        GotoAndPlay(1);
}

void FrameAnimationPlayer::Update() { Advance(DivivUvozev::Time::deltaTime()); }

// The finite test matters because an infinite rate would make the frame time 0, and Advance
// divides by it.
bool FrameAnimationPlayer::Playable() const { return frameCount() > 0 && frameRate > 0 && std::isfinite(frameRate); }

void FrameAnimationPlayer::Advance(float seconds)
{
    // Written as a negated comparison so that NaN is rejected along with zero and negative times.
    if (!m_Playing || !Playable() || !(seconds > 0))
        return;
    const float frameSeconds = 1.0f / frameRate;
    m_FrameTime += seconds;
    int32_t frame = m_CurrentFrame;
    // Whole frames passed; a long pause skips frames instead of stepping each.
    const float passed = std::floor(m_FrameTime / frameSeconds);
    // The remainder carries over: at 10 frames a second, 0.25 s passes 2 frames and keeps 0.05 s.
    m_FrameTime -= passed * frameSeconds;
    const int32_t count = frameCount();
    if (loop)
    {
        // Reduced while still a float, so a huge count cannot overflow the integer. With 8 frames,
        // at frame 7 with 12 passed, steps is 4 and the next line gives (6 + 4) % 8 + 1 = 3.
        const int64_t steps = static_cast<int64_t>(std::fmod(passed, static_cast<float>(count)));
        frame = static_cast<int32_t>((frame - 1 + steps) % count) + 1;
    }
    else if (passed >= static_cast<float>(count - frame))
    {
        // Playing ends as soon as the last frame is reached: from frame 6 of 8, two or more passed
        // frames land here.
        frame = count;
        m_Playing = false;
        m_FrameTime = 0;
    }
    else
    {
        frame += static_cast<int32_t>(passed);
    }
    if (frame != m_CurrentFrame)
        Show(frame);
}

void FrameAnimationPlayer::Play()
{
    if (!Playable())
        return;
    // A finished clip that does not loop starts over; otherwise playing resumes at the current
    // frame.
    if (m_CurrentFrame == 0 || (!loop && m_CurrentFrame == frameCount()))
        Show(1);
    m_Playing = true;
}

void FrameAnimationPlayer::Stop() { m_Playing = false; }

void FrameAnimationPlayer::GotoAndStop(int32_t frame)
{
    if (frameCount() == 0)
        return;
    m_FrameTime = 0;
    Show(std::clamp(frame, 1, frameCount()));
    m_Playing = false;
}

void FrameAnimationPlayer::GotoAndPlay(int32_t frame)
{
    // Sets the clamped frame and clears the frame time, but also stops, so playing must be
    // switched on afterwards.
    GotoAndStop(frame);
    m_Playing = Playable();
}

void FrameAnimationPlayer::Show(int32_t frame)
{
    // frame must lie between 1 and frameCount(). The number is kept even without a renderer.
    m_CurrentFrame = frame;
    if (m_Renderer)
        m_Renderer->set_sprite(frames[frame - 1]);
}

void FrameAnimationPlayer::DescribeScriptClass(ScriptRuntime::ClassBuilder<FrameAnimationPlayer>& b)
{
    using C = FrameAnimationPlayer;
    b.Name("", "FrameAnimationPlayer")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("frames", &C::frames)
        .Field("frameRate", &C::frameRate)
        .Field("loop", &C::loop)
        .Field("playOnStart", &C::playOnStart)
        .Field("m_Renderer", &C::m_Renderer, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&C::Awake>("Awake")
        .Method<&C::Start>("Start")
        .Method<&C::Update>("Update")
        .Method<&C::Play>("Play")
        .Method<&C::Stop>("Stop")
        .Method<&C::GotoAndStop>("GotoAndStop")
        .Method<&C::GotoAndPlay>("GotoAndPlay")
        .Method<&C::currentFrame>("get_currentFrame")
        .Method<&C::isPlaying>("get_isPlaying");
}
