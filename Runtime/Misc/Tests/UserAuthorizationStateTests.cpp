/*
 * Checks the request and reply bookkeeping of UserAuthorizationState without creating a dialog
 * object. The tests on the shared instance make no request, and those that call Request or Reply
 * use local instances, so the order of the tests does not matter.
 */
#include "Runtime/Misc/UserAuthorizationState.h"

#include <gtest/gtest.h>

TEST(UserAuthorizationStateTest, StartsWithBothKindsGrantedAndNothingRequested)
{
    const UserAuthorizationState& state = GetUserAuthorizationState();
    EXPECT_EQ(state.GetGranted(), UserAuthorizationState::kWebCam | UserAuthorizationState::kMicrophone);
    EXPECT_EQ(state.GetGranted(), 3);
    EXPECT_EQ(state.GetRequested(), 0);
    EXPECT_EQ(&GetUserAuthorizationState(), &state);
}

// Allowing adds the requested set to the granted one, and that set is empty here.
TEST(UserAuthorizationStateTest, RepliesWithoutARequestChangeNothing)
{
    for (bool allowed : {true, false})
        for (bool remember : {true, false})
        {
            UserAuthorizationState state;
            state.Reply(allowed, remember);
            EXPECT_EQ(state.GetGranted(), 3);
            EXPECT_EQ(state.GetRequested(), 0);
        }
}

TEST(UserAuthorizationStateTest, WithoutARequestThereIsNoDialog)
{
    EXPECT_EQ(GetUserAuthorizationState().GetDialogBehaviour(), nullptr);
}

TEST(UserAuthorizationStateTest, ARequestIsPendingUntilAnyReply)
{
    struct Case
    {
        int request;
        bool allowed;
        int requestedAfterRequest;
    };
    // Granted starts as both kinds, so only the requested set shows a change.
    const Case cases[] = {{1, true, 1}, {2, false, 2}, {3, true, 3}, {7, true, 3}, {4, false, 0}};
    for (const Case& c : cases)
    {
        UserAuthorizationState state;
        state.Request(c.request);
        EXPECT_EQ(state.GetRequested(), c.requestedAfterRequest) << c.request;
        state.Reply(c.allowed, false);
        EXPECT_EQ(state.GetRequested(), 0) << c.request;
        EXPECT_EQ(state.GetGranted(), 3) << c.request;
    }
}
