/*
 * Hands out the up-call table kept inside the base services.
 */
#include "Runtime/Base/BaseHooks.h"

#include "Runtime/Base/BaseServices.h"

BaseHooks& GetBaseHooks() { return GetBaseServices().hooks; }
