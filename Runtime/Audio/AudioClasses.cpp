#include "Runtime/Audio/AudioClasses.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"

std::vector<ClassImplementation> GetAudioClassImplementations()
{
    return {MakeClassImplementation<AudioManager>(), MakeClassImplementation<AudioClip>()};
}
