#include "Game/Classroom/GameController.h"

void GameController::ResetStatics()
{
    lookingAMinTime = lookingAMaxTime = lookingBMinTime = lookingBMaxTime = 0;
    lookingCMinTime = lookingCMaxTime = lookingDMinTime = lookingDMaxTime = 0;
    rvButtonShown = false;
    rvTemplatedID = 0;
    s_CurrentLevel = 0;
}
