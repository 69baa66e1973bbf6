#pragma once
// SceneBuilderSc: the classroom scene's builder, on the object tagged
// "SceneBuilder". A classroom scene holds only the room; the builder's Awake
// makes the level from the three layers of the level data (the global
// defaults, the class type's defaults, the level), in a fixed order: the
// controller's keys, the delegated sections, the teacher with his beam, the
// principal, the game mode, the tables with their classmates, the hero's
// keys and the progress bars. It also answers lookups for what it made.
//
// Its typed readers of the level data serve every component's reader:
// GetPref reads a key through its text form (so 12, 12.0 and "12" serve
// alike), logging a text that does not parse and answering the default;
// PlistTraverse walks a path of keys down the dictionaries.
#include <cstdint>
#include <vector>

#include "Platform/ScriptRuntime/Array.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Vector3.h"
#include "Sdk/Scripts/PropertyListReader.h"

class GameController;
class Mate;
class PrincipalDoorKeeper;
class Table;
class TeacherViewSc;

class SceneBuilderSc : public DivivUvozev::MonoBehaviour
{
public:
    using Dictionary = Brenvik::Plugins::ZOLT::PropertyListDictionary;
    using String = Ref<System::String>;

    // A missing key, or one without a value, answers the default; a null
    // dictionary is the null-reference error.
    static int32_t GetPref(const Ref<Dictionary>& dictionary, const String& key, int32_t defaultValue);
    static bool GetPref(const Ref<Dictionary>& dictionary, const String& key, bool defaultValue);
    static float GetPref(const Ref<Dictionary>& dictionary, const String& key, float defaultValue);
    static String GetPref(const Ref<Dictionary>& dictionary, const String& key, const String& defaultValue);
    // The dictionary at the end of the path (the root for an empty one); a
    // missing key raises; a value that is no dictionary ends the walk with
    // none, and a further step is the null-reference error.
    static Ref<Dictionary> PlistTraverse(Ref<Dictionary> root, const System::ArrayOf<String>& path);

    using GameObject = DivivUvozev::GameObject;
    using Vector3 = DivivUvozev::Vector3;

    // Table and classmate slots, by table number.
    static constexpr int32_t kTableSlots = 10;
    static constexpr int32_t kLayerSlots = 3;

    String levelName = System::String::New("level3");
    String xmlFilePrefix = System::String::New("_");
    Vector3 teacherPosition{};
    Ref<PrincipalDoorKeeper> principalDoorKeeper;
    Ref<GameObject> MateTablePrefab1;
    Ref<GameObject> MateTablePrefab2;
    Ref<GameObject> MateTablePrefab3;
    Ref<GameObject> MateTablePrefab4;
    Ref<GameObject> PlayerTableMarkPrefab;
    Ref<GameObject> ProgressBarShadowPrefab;
    bool frontFacingClass = false;
    System::ArrayOf<Ref<GameObject>> _tables;
    Ref<GameObject> _player;
    Ref<GameObject> _playerTableMark;
    System::ArrayOf<Ref<GameObject>> _mates;
    Ref<GameController> _gameController;
    String _levelClassType;
    Ref<Dictionary> _plist = MakeRef<Dictionary>();
    String xmlscnfilename;
    int32_t _playerTableInstance = 8;
    System::ArrayOf<Ref<Dictionary>> _levelParamsHirarchy;

    // The builder of the scene, on the object tagged "SceneBuilder"; none without one.
    static Ref<SceneBuilderSc> GetInstance();

    // --- building ---
    void Awake();
    void Start() {}
    void Update() {}
    void SceneBuildAwake();
    void BuildLevelFromPlist(Ref<Dictionary> plist, String name);
    // Seats new classmates at the tables of the last build, from its layers.
    void RebuildLevel();
    // The level's classroom scene; neither the level nor "level1": logged, the application quits.
    String GetLevelClassType(Ref<Dictionary> plist, String name);
    void OnMouseDown();

    // --- lookups ---
    // None for a number outside the slots.
    Ref<GameObject> GetTableGameObject(int32_t tableNumber);
    Ref<Mate> GetFirstMate();

    // --- section readers ---
    void ReadDelegatedGameObjectsFromXml(Ref<Dictionary> layer);
    void ReadTeacherToScene();
    Ref<GameObject> ReadPListTeacherToScene(Ref<Dictionary> layer);
    void ReadPListTeacherViewToScene(Ref<Dictionary> layer, Ref<TeacherViewSc> view);
    void ReadPrincipalToScene();
    Ref<GameObject> ReadPListPrincipalToScene(Ref<Dictionary> layer);
    void ReadGameModeToScene();
    void ReadPListPlayerToScene(Ref<Dictionary> layer);
    void ReadPListProgressBarToScene(Ref<Dictionary> layer);

    // --- seating ---
    void ReadPListTablesToScene(Ref<Dictionary> layer);
    Ref<GameObject> InstantiateMateFromPlistToScene(Ref<Dictionary> layer, String mateType, Ref<Table> table,
                                                    int32_t number);
    void SetPlayerTableInstance(int32_t number);
    Ref<GameObject> GetTablePrefabByTypeId(int32_t type);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SceneBuilderSc>& b);

private:
    // The whole text as a decimal integer; FormatException otherwise.
    static int32_t DecimalKey(const String& key);
    void EnsureSlots();
    // The filled layer slots, in order 0, 1, 2.
    std::vector<Ref<Dictionary>> FilledLayers() const;
    // The slot's section under the key, when the slot is filled and the section a dictionary.
    static Ref<Dictionary> Section(const Ref<Dictionary>& layer, const char* key);
    void SeatTableEntry(const Ref<Dictionary>& layer, const String& key, const Ref<System::Object>& value,
                        int32_t& tableType, const Ref<Dictionary>& blinking);
    Ref<Dictionary> FindMatesSection(const Ref<Dictionary>& layer) const;
    Ref<Dictionary> FindMateDefinition(const Ref<Dictionary>& mates, const String& mateType) const;
};
