#include "Runtime/MonoCalls/MonoCallsState.h"
#include <memory>
#include "Runtime/Base/Assert.h"

namespace
{
std::unique_ptr<MonoCallsState> gMonoCallsState;
} // namespace

MonoCallsState& GetMonoCallsState()
{
    RUVOV_ASSERT(gMonoCallsState != nullptr);
    return *gMonoCallsState;
}

MonoCallsState* GetMonoCallsStateIfExists() { return gMonoCallsState.get(); }

void CreateMonoCallsState()
{
    if (!gMonoCallsState)
        gMonoCallsState = std::make_unique<MonoCallsState>();
}

void DestroyMonoCallsState()
{
    if (gMonoCallsState)
        ForgetCoroutineLists(gMonoCallsState->coroutineLists);
    gMonoCallsState.reset();
}
