#include "Runtime/Audio/AudioClasses.h"

#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"

std::vector<ClassImplementation> GetAudioClassImplementations()
{
    return {MakeClassImplementation<AudioManager>(),
            MakeClassImplementation<AudioListener>(&AudioListener::InitializeClass),
            MakeClassImplementation<AudioSource>(&AudioSource::InitializeClass), MakeClassImplementation<AudioClip>(),
            MakeClassImplementation<AudioBehaviour>()};
}
