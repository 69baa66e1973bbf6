#pragma once
// CheaterMateSc: the cheater, beside its Mate. From each level start it
// waits, then leaves its chair on a cycle: it walks along the path graph to
// another classmate, stays there, and walks back; when the teacher starts
// to look it heads back to its chair at once.
#include <vector>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Vector3.h"

class GameController;
class Mate;
class Path;
class PathSeeker;

class CheaterMateSc : public DivivUvozev::MonoBehaviour
{
public:
    using Vector3 = DivivUvozev::Vector3;

    static constexpr float kBusyRecheck = 2;
    // A leg of length d takes d * _movingDuration / kPaceLength seconds.
    static constexpr float kPaceLength = 300;
    static constexpr float kNotPlayingRecheck = 0.2f;

    float _movingDuration = 0.3f;
    float _stopXDistance = 70;
    Ref<Mate> _mateSc;
    std::vector<Ref<Mate>> _matesList;
    Ref<Mate> _tmpMate;
    bool _isInCopySession = false;
    System::ArrayOf<Ref<DivivUvozev::GameObject>> _tmpgos;
    Ref<PathSeeker> _seeker;
    Vector3 _initialPos{};
    bool _onMyChair = true;
    Ref<GameController> _gameController;

    void Awake();
    void Start();
    void LevelStarted(int32_t level);
    void LevelEnded(int32_t level, int32_t remainingSeconds);
    void OnTriggerEnter2D(Ref<DivivUvozev::Collider2D> other);
    void OnTriggerExit2D(Ref<DivivUvozev::Collider2D> other);
    Ref<System::Collections::IEnumerator> FirstCoro();
    Ref<System::Collections::IEnumerator> ShowingUpCoro();
    // A classmate drawn from the list, refilled from the scene whenever its
    // size is a multiple of 4; none when the scene has no classmate.
    Ref<Mate> GetMateToCopyFrom();
    void OnSeekerPathComplete(Ref<Path> path);
    Ref<System::Collections::IEnumerator> MoveTo(System::ArrayOf<Vector3> waypoints);
    void TeacherLookingDelegate();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<CheaterMateSc>& b);

private:
    void WalkTo(Vector3 target);
};
