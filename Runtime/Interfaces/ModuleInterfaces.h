#pragma once
// One process-wide pointer per optional module's interface, null until the
// module registers its object at start-up and again after its clean-up. The
// registry owns nothing. Written on the main thread before and after every
// reader runs; no locks. 2D physics is reached through the player loop's
// hooks, so its slot has no reader.
class IPhysics;
class IRaycast;
class IAudio;
class ITerrainManager;
class IAnimation;
class IAnimationStateNetworkProvider;
class IPhysics2D;
class ISubstanceLoading;

const IPhysics* GetIPhysics();
void SetIPhysics(const IPhysics* physics);

IRaycast* GetRaycastInterface();
void SetRaycastInterface(IRaycast* raycast);

const IAudio* GetIAudio();
void SetIAudio(const IAudio* audio);

ITerrainManager* GetITerrainManager();
void SetITerrainManager(ITerrainManager* terrain);

IAnimation* GetIAnimation();
void SetIAnimation(IAnimation* animation);

IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider();
void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider);

void SetIPhysics2D(IPhysics2D* physics2D);

ISubstanceLoading* GetISubstanceLoading();
void SetISubstanceLoading(ISubstanceLoading* substance);
