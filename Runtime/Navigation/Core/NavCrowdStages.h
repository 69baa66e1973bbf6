#pragma once
// The per-member stages of a crowd update. The parallel ones work on one
// slice of the active list with the slice's own query and write only the
// records of that slice's members.
#include "Runtime/Navigation/Core/NavCrowd.h"

struct dtCrowdSlice
{
    dtCrowdSimulation* crowd;
    int first; // into the active list
    int count;
    dtNavMeshQuery* query;
    float dt;
};

struct dtCrowdStages
{
    // Stage A: neighbours, walls, corridor shortcuts and path validity.
    static void neighboursAndCorridors(const dtCrowdSlice& slice);
    // Stage B, in two passes so that no slice reads a position another slice
    // is writing: desired velocities with braking (an arrival moves the
    // member), then separation from the neighbours.
    static void steer(const dtCrowdSlice& slice);
    static void separate(const dtCrowdSlice& slice);
    // Stage C, likewise: obstacle avoidance over the neighbours' velocities,
    // then integration.
    static void avoid(const dtCrowdSlice& slice);
    static void integrate(const dtCrowdSlice& slice);
    // Stage D: actual velocities, corridors moved to the members, new corners.
    static void finishStep(const dtCrowdSlice& slice);
    // Main thread, after stage C: four passes pushing overlapping members apart.
    static void resolveCollisions(dtCrowdSimulation& crowd);

    // The slot of a proximity id; -1 for an obstacle.
    static int memberOf(const dtCrowdSimulation& crowd, int proximityId);
    // The x-z box (min x, min z, max x, max z) a body sweeps in two seconds.
    static void gridBox(const float* position, const float* velocity, float radius, float* box);
};
