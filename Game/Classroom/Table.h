#pragma once
// Table: a seat of the class with its number (1 to 9), its classmate and
// its chair. A touch on an empty table sends the hero there and back;
// GetXYZPosition says where a table number stands, from the classroom's
// scene attributes or, without them, from a fixed 3 by 3 grid.
#include <cstdint>
#include <map>

#include "Game/Classroom/ChairSc.h"
#include "Game/Classroom/RscScnAttrSc.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Vector3.h"
#include "Sdk/Scripts/PropertyListReader.h"

class GameController;
class Mate;
namespace Brenvik
{
class Player;
}

class Table : public DivivUvozev::MonoBehaviour
{
public:
    using Vector3 = DivivUvozev::Vector3;
    using GameObject = DivivUvozev::GameObject;

    float playerStandingXDist = 300;
    float playerStandingYDist = 20;
    int32_t tableType = 1;
    int32_t progressBarColor = 1;
    int32_t mateBlinkingProbability = 0;
    int32_t tableInstance = 0;
    float xPosDelta = 0;
    float yPosDelta = 0;
    bool blocked = false;
    Ref<Brenvik::Player> _player;
    Vector3 resetPosition{};
    Ref<GameObject> _playerTable;
    Ref<GameController> _gameController;
    Vector3 _playerMoveTo{};
    Ref<GameObject> _myMate;
    Ref<Mate> _myMateSc;
    Ref<ChairSc> _chairSc;

    void Start();
    void Update();
    void OnDestroy();
    void OnMouseUp() { TouchedUp(); }

    // Numbers the table and registers it under the number, replacing an earlier one.
    void SetTableIdInClass(int32_t number);
    static Ref<Table> GetByIdInClass(int32_t number);
    void RegisterChair(Ref<ChairSc> chair) { _chairSc = std::move(chair); }
    Ref<ChairSc> GetMyChair() const { return _chairSc; }
    int32_t GetTableInstance() const { return tableInstance; }
    int32_t GetTableType() const { return tableType; }
    Ref<GameObject> GetMate() const { return _myMate; }
    void SetMate(Ref<GameObject> mate);
    void UpdateFromXml(Ref<Brenvik::Plugins::ZOLT::PropertyListDictionary> tableParams);

    void TouchedDown();
    void TouchedUp();
    void MyChairMouseDown() { TouchedDown(); }
    void MyChairMouseUp() { TouchedUp(); }

    static Vector3 GetXYZPosition(int32_t number);

    static void ResetStatics();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Table>& b);

    // The empty table the hero was last sent to by a touch.
    static inline Ref<GameObject> _lastTableClicked;

private:
    void UpdateKidsChairForTable();
    bool NonSticky() const;
    void SendHeroBack();

    static inline Ref<RscScnAttrSc> s_RscSncAttrSc;
    static inline std::map<int32_t, Ref<Table>> s_TablesDict;
};
