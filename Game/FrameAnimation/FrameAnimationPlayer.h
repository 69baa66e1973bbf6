#pragma once
// FrameAnimationPlayer: shows `frames` one after another on the object's
// sprite renderer at `frameRate` frames per second of game time, once or
// looped. Frames are numbered from 1, as exported animations number them;
// once a single run ends the last frame stays. No frames or a rate of 0 or
// less shows nothing and advances nothing.
#include "Platform/ScriptRuntime/Array.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

class FrameAnimationPlayer : public DivivUvozev::MonoBehaviour
{
public:
    System::ArrayOf<Ref<DivivUvozev::Sprite>> frames;
    float frameRate = 25;
    bool loop = true;
    bool playOnStart = true;

    void Awake();
    void Start();
    void Update();
    // Advances by `seconds` of game time; what Update does with the frame's time.
    void Advance(float seconds);

    void Play();
    void Stop();
    // Shows frame `frame` (clamped to the clip) and stops there.
    void GotoAndStop(int32_t frame);
    // Shows frame `frame` (clamped to the clip) and plays on from it.
    void GotoAndPlay(int32_t frame);

    int32_t currentFrame() const { return m_CurrentFrame; }
    int32_t frameCount() const { return static_cast<int32_t>(frames.Length()); }
    bool isPlaying() const { return m_Playing; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FrameAnimationPlayer>& b);

private:
    bool Playable() const;
    void Show(int32_t frame);

    Ref<DivivUvozev::SpriteRenderer> m_Renderer;
    int32_t m_CurrentFrame = 0;  // 0: nothing shown yet
    float m_FrameTime = 0;       // time into the current frame
    bool m_Playing = false;
};
