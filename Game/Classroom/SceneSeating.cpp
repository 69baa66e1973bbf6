// SceneBuilderSc: seating the class from a layer's "Tables" and "Mates"
// sections: the tables and their looks, the classmates of the named kinds,
// the hero's table and the blocked ones.
#include <string>

#include "Game/Classroom/Mate.h"
#include "Game/Classroom/MatesPrefabsSc.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Classroom/Table.h"
#include "Game/Kit/KitText.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Math/Quaternion.h"

namespace
{
using DivivUvozev::Debug;
using DivivUvozev::GameObject;
using SeatDictionary = SceneBuilderSc::Dictionary;

Ref<System::String> SeatText(const std::string& text) { return System::String::New(text); }

void SeatLog(const std::string& text) { Debug::Log(SeatText(text)); }
void SeatError(const std::string& text) { Debug::LogError(SeatText(text)); }

bool IsZero(const DivivUvozev::Vector3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// The slot of a table number; a number outside the slots raises, as an
// index outside an array does, so nothing is read or written beyond them.
size_t TableSlot(int32_t number)
{
    if (number < 0 || number >= SceneBuilderSc::kTableSlots)
        ScriptRuntime::Raise<System::IndexOutOfRangeException>("Table number " + std::to_string(number) +
                                                               " is outside the class's 10 slots.");
    return static_cast<size_t>(number);
}
} // namespace

Ref<GameObject> SceneBuilderSc::GetTablePrefabByTypeId(int32_t type)
{
    switch (type)
    {
    case 2: return MateTablePrefab2;
    case 3: return MateTablePrefab3;
    case 4: return MateTablePrefab4;
    default: return MateTablePrefab1;
    }
}

void SceneBuilderSc::ReadPListTablesToScene(Ref<Dictionary> layer)
{
    Ref<Dictionary> tablesSection = Section(layer, "Tables");
    if (tablesSection == nullptr)
        return;
    EnsureSlots();
    for (const Ref<GameObject>& tagged : GameObject::FindGameObjectsWithTag(SeatText("Table")))
        if (Ref<Table> table = tagged->GetComponent<Table>(); table != nullptr)
            _tables[TableSlot(table->tableInstance)] = tagged;
    int32_t tableType = 0;
    Ref<Dictionary> blinking;
    for (const auto& [key, value] : *tablesSection)
    {
        const std::string keyText = KitText::Of(key);
        if (keyText == "Blinking" || keyText == "blinking")
        {
            blinking = DivivUvozev::As<Dictionary>(value);
            continue;
        }
        SeatTableEntry(layer, key, value, tableType, blinking);
    }
    SetPlayerTableInstance(_playerTableInstance);
}

void SceneBuilderSc::SeatTableEntry(const Ref<Dictionary>& layer, const String& key, const Ref<System::Object>& value,
                                    int32_t& tableType, const Ref<Dictionary>& blinking)
{
    const std::string name = KitText::Of(gameObject()->name());
    const int32_t number = DecimalKey(key);
    Ref<Dictionary> entry = DivivUvozev::As<Dictionary>(value);
    if (entry == nullptr)
    {
        SeatError(name + " didn't find tablesParams of table " + KitText::Of(key));
        return;
    }
    tableType = (tableType + 1) % 5;
    const Vector3 spot = Table::GetXYZPosition(number);
    if (IsZero(spot))
        return;
    const size_t slot = TableSlot(number);
    if (_tables[slot] == nullptr)
    {
        SeatLog("_____Instantiate table");
        _tables[slot] = DivivUvozev::As<GameObject>(DivivUvozev::Object::Instantiate(
            GetTablePrefabByTypeId(tableType), spot, DivivUvozev::Quaternion::identity()));
    }
    Ref<Table> table = _tables[slot] == nullptr ? Ref<Table>() : _tables[slot]->GetComponent<Table>();
    if (table == nullptr)
    {
        SeatError(name + " no attached table script to " + KitText::Of(key));
        return;
    }
    table->SetTableIdInClass(number);
    table->tableType = tableType;
    table->progressBarColor = GetPref(entry, SeatText("progressBarColor"), table->progressBarColor);
    const Ref<System::String> mateType = GetPref(entry, SeatText("mateType"), SeatText(""));
    const std::string kind = KitText::Of(mateType);
    if (kind == "player" || kind == "Player")
    {
        _playerTableInstance = number;
        return;
    }
    if (kind == "blocked" || kind == "Blocked")
    {
        table->blocked = true;
        return;
    }
    if (kind.empty())
        return;
    _mates[slot] = InstantiateMateFromPlistToScene(layer, mateType, table, number);
    if (_mates[slot] == nullptr)
        return;
    Ref<Mate> mate = _mates[slot]->GetComponent<Mate>();
    if (mate == nullptr)
    {
        SeatLog(name + " no attached mate script to " + kind);
        return;
    }
    table->UpdateFromXml(entry);
    if (blinking != nullptr)
        mate->UpdateFromXml(blinking);
    mate->UpdateFromXml(entry);
    mate->SetInitialTrasform(number);
    table->SetMate(_mates[slot]);
    SeatLog(name + " Mate blinking probability " + std::to_string(mate->mateBlinkingProbability));
}

Ref<SceneBuilderSc::Dictionary> SceneBuilderSc::FindMatesSection(const Ref<Dictionary>& layer) const
{
    if (Ref<Dictionary> own = Section(layer, "Mates"); own != nullptr)
        return own;
    for (int32_t slot = kLayerSlots - 1; slot >= 0; --slot)
        if (Ref<Dictionary> mates = Section(_levelParamsHirarchy[static_cast<size_t>(slot)], "Mates"); mates != nullptr)
            return mates;
    return nullptr;
}

Ref<SceneBuilderSc::Dictionary> SceneBuilderSc::FindMateDefinition(const Ref<Dictionary>& mates, const String& mateType) const
{
    if (Ref<Dictionary> definition = Section(mates, KitText::Of(mateType).c_str()); definition != nullptr)
        return definition;
    for (int32_t slot = kLayerSlots - 1; slot >= 0; --slot)
    {
        Ref<Dictionary> slotMates = Section(_levelParamsHirarchy[static_cast<size_t>(slot)], "Mates");
        if (Ref<Dictionary> definition = Section(slotMates, KitText::Of(mateType).c_str()); definition != nullptr)
            return definition;
    }
    return nullptr;
}

Ref<GameObject> SceneBuilderSc::InstantiateMateFromPlistToScene(Ref<Dictionary> layer, String mateType, Ref<Table> table,
                                                                int32_t number)
{
    const std::string name = KitText::Of(gameObject()->name());
    const std::string kind = KitText::Of(mateType);
    Ref<Dictionary> mates = FindMatesSection(layer);
    if (mates == nullptr)
    {
        SeatLog(name + " mates IDictionary empty !");
        return nullptr;
    }
    Ref<Dictionary> definition = FindMateDefinition(mates, mateType);
    if (definition == nullptr)
    {
        SeatLog(name + " no mateType with name " + kind + " in plist file !");
        return nullptr;
    }
    const Ref<System::String> prefabName = GetPref(definition, SeatText("mateType"), mateType);
    Ref<GameObject> created;
    try
    {
        SeatLog("_____Instantiate mate");
        Ref<GameObject> prefab = MatesPrefabsSc::GetMatePrefabByName(prefabName);
        created = DivivUvozev::As<GameObject>(
            DivivUvozev::Object::Instantiate(prefab, Table::GetXYZPosition(number), DivivUvozev::Quaternion::identity()));
        if (created == nullptr)
            ScriptRuntime::ThrowNullReference();
    }
    catch (const ScriptRuntime::ScriptException& raised)
    {
        SeatError("MateType: " + kind + ", " + KitText::Of(raised.GetException()->Message()));
        return nullptr;
    }
    created->set_name(prefabName);
    Ref<Mate> mate = created->GetComponent<Mate>();
    if (mate == nullptr)
    {
        SeatLog(name + " no Mate script attach to " + KitText::Of(prefabName) + " Prefab");
        return created;
    }
    mate->SetTable(table->gameObject());
    for (const Ref<Dictionary>& slotLayer : FilledLayers())
        if (Ref<Dictionary> slotDefinition = Section(Section(slotLayer, "Mates"), kind.c_str()); slotDefinition != nullptr)
            mate->UpdateFromXml(slotDefinition);
    return created;
}

void SceneBuilderSc::SetPlayerTableInstance(int32_t number)
{
    Brenvik::Player::GetInstance()->SetPlayerTableInstance(Ref<SceneBuilderSc>(this), number);
    EnsureSlots();
    for (int32_t i = 0; i < kTableSlots; ++i)
    {
        Ref<GameObject> table = _tables[static_cast<size_t>(i)];
        if (table == nullptr)
            continue;
        const bool heroTable = i == number;
        table->set_tag(SeatText(heroTable ? "PlayerTable" : "Table"));
        if (table->transform()->childCount() > 0)
            table->transform()->GetChild(0)->gameObject()->set_tag(SeatText(heroTable ? "PlayerChair" : "Chair"));
    }
}
