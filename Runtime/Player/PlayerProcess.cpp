#include "Runtime/Player/PlayerProcess.h"

#include "Runtime/Base/MadeOnFirstUse.h"

namespace
{
// Never destroyed (see PlayerProcess.h).
constinit std::atomic<PlayerProcess*> gRunning{nullptr};
} // namespace

PlayerProcess& GetPlayerProcess() { return MadeOnFirstUse(gRunning); }
