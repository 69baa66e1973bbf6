#include "Runtime/Misc/UserAuthorizationState.h"

void UserAuthorizationState::Reply(bool allowed, bool /*remember*/)
{
    if (allowed)
        m_Granted |= m_Requested;
    m_Requested = 0;
}

namespace
{
// Constant-initialised, so it exists before any static constructor runs.
constinit UserAuthorizationState gUserAuthorizationState;
} // namespace

UserAuthorizationState& GetUserAuthorizationState() { return gUserAuthorizationState; }
