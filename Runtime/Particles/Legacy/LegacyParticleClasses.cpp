/*
 * Builds the list through which the legacy particle classes, the ParticleEmitter base included,
 * reach the class table, pairing those that need it with their start and cleanup functions.
 */
#include "Runtime/Particles/Legacy/LegacyParticleClasses.h"

#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/MeshParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/Legacy/WorldParticleCollider.h"

std::vector<ClassImplementation> GetLegacyParticleClassImplementations()
{
    // The animator and the emitters pass both hooks, because their InitializeClass sets up state
    // outside any object, such as the reseed callback after level loads, and CleanupClass has to
    // undo it. The renderer and the collider pass none.
    return {MakeClassImplementation<ParticleAnimator>(&ParticleAnimator::InitializeClass, nullptr,
                                                      &ParticleAnimator::CleanupClass),
            MakeClassImplementation<EllipsoidParticleEmitter>(&EllipsoidParticleEmitter::InitializeClass, nullptr,
                                                              &EllipsoidParticleEmitter::CleanupClass),
            MakeClassImplementation<ParticleRenderer>(),
            MakeClassImplementation<WorldParticleCollider>(),
            MakeClassImplementation<MeshParticleEmitter>(&MeshParticleEmitter::InitializeClass, nullptr,
                                                         &MeshParticleEmitter::CleanupClass),
            MakeClassImplementation<ParticleEmitter>(&ParticleEmitter::InitializeClass, nullptr,
                                                     &ParticleEmitter::CleanupClass)};
}
