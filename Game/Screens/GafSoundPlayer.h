#pragma once
// GafSoundPlayer: plays sounds on given frames of the frame animation on
// its object, in rising frame order, at most one a frame and each once in
// its life (also when the animation loops). Silent while the music is muted.
#include "Game/FrameAnimation/FrameAnimationPlayer.h"
#include "ScriptAPI/Core/Components.h"

class GafSoundPlayer : public DivivUvozev::MonoBehaviour
{
public:
    class GafSound : public System::Object
    {
    public:
        Ref<DivivUvozev::AudioClip> sound;
        int32_t frame = 0;
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GafSound>& b);
    };

    System::ArrayOf<Ref<GafSound>> sounds;

    void Start();
    void Update();
    int32_t get_currentSoundIndex() const { return _currentSoundIndex; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GafSoundPlayer>& b);

private:
    Ref<FrameAnimationPlayer> _gafPlayer;
    int32_t _currentSoundIndex = 0;
};
