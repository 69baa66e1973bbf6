#pragma once
// Brenvik.Player: the hero. Here only what the level controller reads and
// calls: its animation state, whether it stands still, and the operations
// that start, stop and end its play.
#include <cstdint>

#include "ScriptAPI/Core/MonoBehaviour.h"

namespace Brenvik
{
class Player : public DivivUvozev::MonoBehaviour
{
public:
    enum class ePlayerAnimState : int32_t
    {
        idle = 0,
        walkingUp = 1,
        walkingDown = 2,
        sitting = 3,
        standingUp = 4,
        standingDown = 5,
        busted = 6,
        win = 7,
        timesup = 8,
        passed = 9,
        previousChanged = 10,
    };

    ePlayerAnimState _playerAnimState = ePlayerAnimState::sitting;
    ePlayerAnimState _prevPlayerAnimState = ePlayerAnimState::idle;
    bool _playerStopped = false;

    // The hero on the object tagged "Player"; none without one.
    static Ref<Player> GetInstance();
    void ContinuePlay();
    void JoryBustedAnim() { _playerAnimState = ePlayerAnimState::busted; }
    void JoryWin() { _playerAnimState = ePlayerAnimState::win; }
    void ReturnToChair() {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Player>& b);
};
} // namespace Brenvik
