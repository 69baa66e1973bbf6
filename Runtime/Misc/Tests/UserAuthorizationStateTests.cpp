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

TEST(UserAuthorizationStateTest, NoRequestDialogIsEverShown)
{
    EXPECT_EQ(GetUserAuthorizationState().GetDialogBehaviour(), nullptr);
}
