#include "Runtime/Particles/ParticleSystemClasses.h"

#include "Runtime/Particles/ParticleSystem.h"

std::vector<ClassImplementation> GetParticleClassImplementations()
{
    return {MakeClassImplementation<ParticleSystem>(&ParticleSystem::InitializeClass)};
}
