#pragma once
// Brenvik.Player: the hero. Here only what the level controller, the scene
// builder, the tables and the classmates read and call: its animation
// state, whether it walks or stands still, its seat, the walk it was sent
// on, and the operations that start, stop and end its play.
#include <cstdint>

#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Vector3.h"
#include "Sdk/Scripts/PropertyListReader.h"

class SceneBuilderSc;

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
    bool _isMoving = false;
    bool _returning = false;
    float xPosDelta = 0;
    float yPosDelta = 0;
    DivivUvozev::Vector3 newPos{};
    float _stopXDistance = 0;
    Ref<DivivUvozev::GameObject> _lastMateForScore;
    static inline int32_t _myTableLocation = 0;

    // The hero on the object tagged "Player"; none without one.
    static Ref<Player> GetInstance();
    void ContinuePlay();
    void JoryBustedAnim() { _playerAnimState = ePlayerAnimState::busted; }
    void JoryWin() { _playerAnimState = ePlayerAnimState::win; }
    void ReturnToChair() { _returning = true; }
    void MoveToPosition(DivivUvozev::Vector3 position, float stopXDistance, Ref<DivivUvozev::GameObject> mate);
    void SetPlayerTableInstance(Ref<SceneBuilderSc>, int32_t tableLocation) { _myTableLocation = tableLocation; }
    void UpdateFromXml(Ref<SceneBuilderSc>, Ref<Brenvik::Plugins::ZOLT::PropertyListDictionary> playerParams);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Player>& b);
};
} // namespace Brenvik
