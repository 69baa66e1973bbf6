#include "Classes/Ruvov/RuvovProcess.h"

#include "Runtime/Base/MadeOnFirstUse.h"

#include <atomic>

namespace
{
constinit std::atomic<RuvovProcess*> gRunning{nullptr};
} // namespace

RuvovProcess& GetRuvovProcess() { return MadeOnFirstUse(gRunning); }
