/*
 * Holds the program's single service table; installing replaces it whole, and its pointers start
 * null.
 */
#include "Runtime/SceneSettings/OcclusionServices.h"

namespace
{
OcclusionServices gServices;
}

void SetOcclusionServices(const OcclusionServices& services) { gServices = services; }

const OcclusionServices& GetOcclusionServices() { return gServices; }
