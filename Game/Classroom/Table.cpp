/*
 * Turns touches on a classroom table into hero movement and keeps a shared register of tables by
 * number. A table with a mate passes its touches on to the mate; an empty one moves the hero
 * itself. The controller's nonStickyCheating flag picks the style: when set, the hero stays while
 * the touch is held, otherwise a second press sends him back. The last table clicked is shared by
 * all tables, so each path that sends the hero back must also clear it. Start has to run before
 * touches, since it finds the player and the controller.
 */
#include "Game/Classroom/Table.h"

#include <string>

#include "Game/Classroom/ChairSc.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/RscScnAttrSc.h"
#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Kit/KitText.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Input/Input.h"

namespace
{
Ref<System::String> TableText(const std::string& text) { return System::String::New(text); }

// The classroom's grid, row per table number 1 to 9, before the offset; any
// other number stands where table 5 does.
DivivUvozev::Vector3 FallbackGridSpot(int32_t number)
{
    // Table 6 has index 5, so row 1 and column 2, which gives {1090, 520, 52}. Numbers 0 and 12
    // both fall back to index 4, which gives {570, 520, 52}.
    static constexpr float kColumns[] = {50, 570, 1090};
    static constexpr float kRowY[] = {950, 520, 100};
    static constexpr float kRowZ[] = {150, 52, 10};
    const int32_t index = number >= 1 && number <= 9 ? number - 1 : 4;
    const int32_t row = index / 3;
    return {kColumns[index % 3], kRowY[row], kRowZ[row]};
}

// The object's name, or "null" for none, as the debug line shows it.
std::string ObjectText(const Ref<DivivUvozev::Object>& object)
{
    return object == nullptr ? std::string("null") : KitText::Of(object->ToString());
}
} // namespace

void Table::ResetStatics()
{
    // Statics outlive the scene's objects, so the references are dropped here together.
    _lastTableClicked = nullptr;
    s_RscSncAttrSc = nullptr;
    s_TablesDict.clear();
}

void Table::Start()
{
    _player = Brenvik::Player::GetInstance();
    _playerTable = GameObject::FindWithTag(TableText("PlayerTable"));
    _gameController = GameObject::FindWithTag(TableText("GameController"))->GetComponent<GameController>();
    // The shared reference is replaced just when a tagged object exists, so a scene without one
    // leaves the earlier value.
    if (Ref<GameObject> attributes = GameObject::FindWithTag(TableText("RscScnAttr")); attributes != nullptr)
        s_RscSncAttrSc = attributes->GetComponent<RscScnAttrSc>();
}

void Table::Update()
{
    if (!DivivUvozev::Input::GetKeyDown(TableText("t")))
        return;
    DivivUvozev::Debug::Log(TableText("TABLE: num" + std::to_string(tableInstance) + " mate: " + ObjectText(_myMate) +
                                      " script: " + ObjectText(_myMateSc)));
}

void Table::OnDestroy()
{
    // A newer table may have taken this number, so the entry is cleared just when it still points
    // here. The key stays with a null value, which GetByIdInClass treats like a missing one.
    const auto found = s_TablesDict.find(tableInstance);
    if (found != s_TablesDict.end() && found->second.Get() == this)
        found->second = nullptr;
}

void Table::SetTableIdInClass(int32_t number)
{
    // The number is set first because the chair lookup below may search by it.
    tableInstance = number;
    s_TablesDict[number] = Ref<Table>(this);
    UpdateKidsChairForTable();
}

Ref<Table> Table::GetByIdInClass(int32_t number)
{
    const auto found = s_TablesDict.find(number);
    return found == s_TablesDict.end() || found->second == nullptr ? Ref<Table>() : found->second;
}

void Table::UpdateKidsChairForTable()
{
    // The loop has no early exit, so with several children tagged "Chair" the last one wins.
    for (const Ref<DivivUvozev::Transform>& child : *transform())
        if (KitText::Of(child->tag()) == "Chair")
            _chairSc = child->GetComponent<ChairSc>();
    // Reached with no tagged child and no chair registered earlier; the class-wide lookup then
    // goes by table number.
    if (_chairSc == nullptr)
        _chairSc = ChairSc::GetChairInClass(tableInstance);
}

void Table::SetMate(Ref<GameObject> mate)
{
    _myMate = mate;
    if (mate == nullptr)
    {
        _myMateSc = nullptr;
        return;
    }
    _myMateSc = mate->GetComponent<Mate>();
    // The link back is set just for a mate without a table, so one that already has a table keeps
    // it.
    if (_myMateSc != nullptr && _myMateSc->GetTable() == nullptr)
        _myMateSc->SetTable(gameObject());
}

void Table::UpdateFromXml(Ref<Brenvik::Plugins::ZOLT::PropertyListDictionary> tableParams)
{
    if (tableParams == nullptr)
        return;
    mateBlinkingProbability = SceneBuilderSc::GetPref(tableParams, TableText("mateBlinkingProbability"), mateBlinkingProbability);
    xPosDelta = SceneBuilderSc::GetPref(tableParams, TableText("xPosDelta"), xPosDelta);
    yPosDelta = SceneBuilderSc::GetPref(tableParams, TableText("yPosDelta"), yPosDelta);
}

// Read afresh on each call, so a changed flag counts from the next touch.
bool Table::NonSticky() const { return _gameController->nonStickyCheating; }

void Table::SendHeroBack() { _player->ReturnToChair(); }

void Table::TouchedDown()
{
    if (_myMateSc != nullptr)
    {
        _myMateSc->TouchedDown();
        return;
    }
    const bool lastClicked = _lastTableClicked != nullptr && _lastTableClicked.Get() == gameObject().Get();
    // In the non-sticky style the hero is already on his way to this table, and the release will
    // send him back, so a repeated press does nothing.
    if (NonSticky() && lastClicked)
        return;
    // A press on the hero's own table sends him home in both styles and forgets the last mate.
    if (_playerTable != nullptr && _playerTable.Get() == gameObject().Get())
    {
        _lastTableClicked = nullptr;
        Mate::UnregisterLastMate();
        SendHeroBack();
        return;
    }
    // In the sticky style a second press on the same table is the way back.
    if (!NonSticky() && lastClicked)
    {
        _lastTableClicked = nullptr;
        SendHeroBack();
        Mate::UnregisterLastMate();
        return;
    }
    _lastTableClicked = gameObject();
    const Vector3 at = transform()->position();
    // A table at {570, 520, 52} with the default standing distance of 20 gives {570, 640, 47}. The
    // sideways distance is not added here but passed to MoveToPosition by itself.
    _playerMoveTo = Vector3{at.x, at.y + playerStandingYDist + 100, at.z - 5};
    _player->MoveToPosition(_playerMoveTo, playerStandingXDist, nullptr);
}

void Table::TouchedUp()
{
    if (_myMateSc != nullptr)
    {
        _lastTableClicked = nullptr;
        _myMateSc->TouchedUp();
        return;
    }
    // In the sticky style a release means nothing; the hero stays until a later press.
    if (!NonSticky())
        return;
    SendHeroBack();
    Mate::UnregisterLastMate();
    _lastTableClicked = nullptr;
}

DivivUvozev::Vector3 Table::GetXYZPosition(int32_t number)
{
    // This static method can be called before any table has started, so it looks for the
    // attributes itself and keeps them for later calls.
    if (s_RscSncAttrSc == nullptr)
        if (Ref<GameObject> attributes = GameObject::FindWithTag(TableText("RscScnAttr")); attributes != nullptr)
            s_RscSncAttrSc = attributes->GetComponent<RscScnAttrSc>();
    if (s_RscSncAttrSc != nullptr)
        return s_RscSncAttrSc->GetTableLocation(number);
    const Vector3 spot = FallbackGridSpot(number);
    // Table 1 starts at {50, 950, 150} and ends at {248, 1081, 150}.
    return {spot.x + 198, spot.y + 131, spot.z};
}

void Table::DescribeScriptClass(ScriptRuntime::ClassBuilder<Table>& b)
{
    using C = Table;
    // Marks fields filled at run time, which are not saved with the scene; the tuning values below
    // go without it.
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "Table")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("playerStandingXDist", &C::playerStandingXDist)
        .Field("playerStandingYDist", &C::playerStandingYDist)
        .Field("tableType", &C::tableType)
        .Field("progressBarColor", &C::progressBarColor)
        .Field("mateBlinkingProbability", &C::mateBlinkingProbability)
        .Field("tableInstance", &C::tableInstance)
        .Field("xPosDelta", &C::xPosDelta)
        .Field("yPosDelta", &C::yPosDelta)
        .Field("blocked", &C::blocked)
        .Field("_player", &C::_player, kept)
        .Field("resetPosition", &C::resetPosition)
        .Field("_playerTable", &C::_playerTable, kept)
        .Field("_gameController", &C::_gameController, kept)
        .Field("_playerMoveTo", &C::_playerMoveTo, kept)
        .Field("_myMate", &C::_myMate, kept)
        .Field("_myMateSc", &C::_myMateSc, kept)
        .Field("_chairSc", &C::_chairSc, kept)
        .Method<&C::Start>("Start")
        .Method<&C::Update>("Update")
        .Method<&C::OnDestroy>("OnDestroy")
        .Method<&C::OnMouseUp>("OnMouseUp")
        .Method<&C::SetTableIdInClass>("SetTableIdInClass")
        .Method<&C::GetByIdInClass>("GetByIdInClass")
        .Method<&C::RegisterChair>("RegisterChair")
        .Method<&C::GetMyChair>("GetMyChair")
        .Method<&C::GetTableInstance>("GetTableInstance")
        .Method<&C::GetTableType>("GetTableType")
        .Method<&C::GetMate>("GetMate")
        .Method<&C::SetMate>("SetMate")
        .Method<&C::UpdateFromXml>("UpdateFromXml")
        .Method<&C::TouchedDown>("TouchedDown")
        .Method<&C::TouchedUp>("TouchedUp")
        .Method<&C::MyChairMouseDown>("MyChairMouseDown")
        .Method<&C::MyChairMouseUp>("MyChairMouseUp")
        .Method<&C::GetXYZPosition>("GetXYZPosition");
}
