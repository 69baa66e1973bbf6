#pragma once
// The audio filter of a script behaviour with "OnAudioFilterRead": a custom
// kit unit whose read callback, on the mixer thread, copies each block into
// the audio manager's script float array, runs the script method with the
// input channel count and copies the array back. An exception is logged for
// the block it happens in and that block is left as the kit had it.
//
// Teardown order keeps the mixer away from a filter being destroyed:
// Cleanup stops a source that plays the unit, then releases the unit under
// the kit's mixing lock; the kit never runs a released unit.
namespace AudioKit
{
class DSP;
struct DSPState;
}
class AudioSource;
class MonoBehaviour;

class AudioCustomFilter
{
public:
    explicit AudioCustomFilter(MonoBehaviour* behaviour);
    virtual ~AudioCustomFilter();
    AudioCustomFilter(const AudioCustomFilter&) = delete;
    AudioCustomFilter& operator=(const AudioCustomFilter&) = delete;

    // Makes the unit when there is none; a new unit starts bypassed.
    void Init();
    AudioKit::DSP* GetOrCreateDSP();
    AudioKit::DSP* GetDSP() const { return m_DSP; }
    // Stops a source playing the unit directly, then releases the unit.
    void Cleanup();

    // The source that plays the unit as its sound (set and cleared by that source).
    AudioSource* GetPlayingSource() const { return m_PlayingSource; }
    void SetPlayingSource(AudioSource* source) { m_PlayingSource = source; }
    MonoBehaviour* GetBehaviour() const { return m_Behaviour; }

    static int ReadCallback(AudioKit::DSPState* state, float* in, float* out, unsigned length, int inChannels,
                            int outChannels);

private:
    AudioKit::DSP* m_DSP = nullptr;
    MonoBehaviour* m_Behaviour;
    AudioSource* m_PlayingSource = nullptr;
};
