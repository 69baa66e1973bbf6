/*
 * Holds one file-local pointer per module interface; each setter overwrites its pointer and the
 * matching getter, where there is one, hands it back unchanged. Setting null withdraws a module,
 * and a second registration simply replaces the first. The pointers start null by constant
 * initialization, so code running during another file's static initialization already reads null.
 */
#include "Runtime/Interfaces/ModuleInterfaces.h"

namespace
{
// A pointer to const, as for audio: callers can reach only const methods through it.
const IPhysics* gPhysics = nullptr;
IRaycast* gRaycast = nullptr;
const IAudio* gAudio = nullptr;
ITerrainManager* gTerrain = nullptr;
IAnimation* gAnimation = nullptr;
IAnimationStateNetworkProvider* gAnimationStateNetworkProvider = nullptr;
IPhysics2D* gPhysics2D = nullptr;
ISubstanceLoading* gSubstanceLoading = nullptr;
} // namespace

const IPhysics* GetIPhysics() { return gPhysics; }
void SetIPhysics(const IPhysics* physics) { gPhysics = physics; }

IRaycast* GetRaycastInterface() { return gRaycast; }
void SetRaycastInterface(IRaycast* raycast) { gRaycast = raycast; }

const IAudio* GetIAudio() { return gAudio; }
void SetIAudio(const IAudio* audio) { gAudio = audio; }

ITerrainManager* GetITerrainManager() { return gTerrain; }
void SetITerrainManager(ITerrainManager* terrain) { gTerrain = terrain; }

IAnimation* GetIAnimation() { return gAnimation; }
void SetIAnimation(IAnimation* animation) { gAnimation = animation; }

IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider() { return gAnimationStateNetworkProvider; }
void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider) { gAnimationStateNetworkProvider = provider; }

void SetIPhysics2D(IPhysics2D* physics2D) { gPhysics2D = physics2D; }

ISubstanceLoading* GetISubstanceLoading() { return gSubstanceLoading; }
void SetISubstanceLoading(ISubstanceLoading* substance) { gSubstanceLoading = substance; }
