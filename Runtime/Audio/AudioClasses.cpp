/*
 * Builds the list through which the audio classes and their set-up and clean-up functions reach
 * the start-up code. Each entry comes from MakeClassImplementation for one class, so a new audio
 * class needs both its header and an entry here.
 */
#include "Runtime/Audio/AudioClasses.h"

#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioChorusFilter.h"
#include "Runtime/Audio/AudioDistortionFilter.h"
#include "Runtime/Audio/AudioEchoFilter.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioHighPassFilter.h"
#include "Runtime/Audio/AudioLowPassFilter.h"
#include "Runtime/Audio/AudioReverbFilter.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"

std::vector<ClassImplementation> GetAudioClassImplementations()
{
    // AudioListener adds an initialize function; AudioSource adds one too, plus a cleanup
    // function, with null for the argument in between. The order is not one of derivation: the
    // listener and the source stand before their base AudioBehaviour.
    return {MakeClassImplementation<AudioManager>(),
            MakeClassImplementation<AudioListener>(&AudioListener::InitializeClass),
            MakeClassImplementation<AudioSource>(&AudioSource::InitializeClass, nullptr, &AudioSource::CleanupClass),
            MakeClassImplementation<AudioClip>(),
            MakeClassImplementation<AudioBehaviour>(), MakeClassImplementation<AudioFilter>(),
            MakeClassImplementation<AudioChorusFilter>(), MakeClassImplementation<AudioDistortionFilter>(),
            MakeClassImplementation<AudioEchoFilter>(), MakeClassImplementation<AudioHighPassFilter>(),
            MakeClassImplementation<AudioLowPassFilter>(), MakeClassImplementation<AudioReverbFilter>(),
            MakeClassImplementation<AudioReverbZone>()};
}
