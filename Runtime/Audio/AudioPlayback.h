#pragma once
// What the audio manager's source lists hold: a playing thing with a main
// kit channel, its own pause flag and the calls the listener pause and the
// scheduled starts make. The audio source component implements it.
#include "Platform/AudioKit/Channel.h"
#include "Runtime/Audio/AudioList.h"

class AudioPlayback
{
public:
    AudioPlayback();
    virtual ~AudioPlayback();
    AudioPlayback(const AudioPlayback&) = delete;
    AudioPlayback& operator=(const AudioPlayback&) = delete;
    // Whether the address is a playback that still exists, made since the
    // record of live playbacks was.
    static bool IsLive(const AudioPlayback* playback);

    virtual AudioKit::Channel GetChannel() const = 0;
    // The playback's own pause flag (set by Pause, cleared by a fresh Play).
    virtual bool IsPaused() const = 0;
    virtual bool IsPlaying() const = 0;
    // Pauses the main channel and joins the paused list.
    virtual void Pause() = 0;
    // Starts or resumes at the start time (0: now) and joins the playing list.
    virtual void Play(double startTime) = 0;
    virtual void PauseOneShots(bool /*paused*/) {}
    // A clip took back the channel this playback was given.
    virtual void ReleaseChannel(const AudioKit::Channel& /*channel*/) {}
    virtual void Update() {}
    virtual void FixedUpdate() {}

    bool HasScheduledStart() const { return m_HasScheduledStart; }
    void SetHasScheduledStart(bool scheduled) { m_HasScheduledStart = scheduled; }

    AudioListNode<AudioPlayback> m_PlayingNode;   // playing list, paused list or neither
    AudioListNode<AudioPlayback> m_ScheduledNode; // scheduled list or not
    double m_ScheduledTime = 0.0;

private:
    bool m_HasScheduledStart = false;
};

// The record of live playbacks, from the audio source class's start to its
// cleanup; playbacks made outside that span are never live.
void CreateLivePlaybacks();
void DestroyLivePlaybacks();
