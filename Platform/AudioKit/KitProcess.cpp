/*
 * Defines the one state object that the whole process shares.
 */
#include "Platform/AudioKit/KitProcess.h"

namespace AudioKit
{
constinit KitProcess gKitProcess;
} // namespace AudioKit
