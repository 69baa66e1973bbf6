/*
 * Pairs the particle system and its renderer with their own InitializeClass functions, which set
 * up their message handlers or other class-wide state.
 */
#include "Runtime/Particles/ParticleSystemClasses.h"

#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"

std::vector<ClassImplementation> GetParticleClassImplementations()
{
    return {MakeClassImplementation<ParticleSystem>(&ParticleSystem::InitializeClass),
            MakeClassImplementation<ParticleSystemRenderer>(&ParticleSystemRenderer::InitializeClass)};
}
