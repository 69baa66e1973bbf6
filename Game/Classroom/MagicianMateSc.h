#pragma once
// MagicianMateSc: the magician, beside its Mate. From each level start it
// vanishes in smoke, stays away, and shows up again with smoke at the table
// it left, on a cycle of showUpTime seen and showingUpInterval away; it
// does not vanish while the hero copies from it.
#include <vector>

#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class GameController;
class Mate;
class Table;

class MagicianMateSc : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kBusyRecheck = 1;
    static constexpr float kCopyHold = 1;
    static constexpr float kFirstShowMin = 2;

    Ref<Mate> _mateSc;
    std::vector<Ref<Table>> _emptyTableList;
    Ref<Table> _tmptable;
    bool _isInCopySession = false;
    Ref<DivivUvozev::GameObject> _tmpgo;
    float _blockTime = 7.0f;
    Ref<GameController> _gameController;
    std::vector<Ref<Table>> _availableTablesList;
    float _startCoroTime = 0;

    void Awake();
    void Start();
    void Update();
    void LevelStarted(int32_t level);
    void LevelEnded(int32_t level, int32_t remainingSeconds);
    void OnTriggerEnter2D(Ref<DivivUvozev::Collider2D> other);
    void OnTriggerStay2D(Ref<DivivUvozev::Collider2D> other);
    void OnTriggerExit2D(Ref<DivivUvozev::Collider2D> other);
    Ref<System::Collections::IEnumerator> FirstCoro();
    Ref<System::Collections::IEnumerator> ShowingUpCoro();
    // The player continued a failed level: the magician shows up soon.
    void ContinueMagician();
    bool IsInCopySession() const { return _isInCopySession; }
    // The table the magician left, or none.
    Ref<Table> GetTableWithNoMate();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MagicianMateSc>& b);

private:
    void GetAvailableTables();
    void Show(bool shown);
};
