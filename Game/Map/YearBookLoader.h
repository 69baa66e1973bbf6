#pragma once
// YearBookLoader: the yearbook's two lists of entries, teachers and
// students, each entry a name and the first level (counted from 1) whose
// level data names it. Made once through its singleton accessor: its Awake
// reads every level of the SDK's level data at once. A level's teacher is
// the most specific section naming one; its classmates come whole from the
// most specific section seating any. The lists are built once per run.
#include <cstdint>

#include "Game/Kit/ZQUSingleton.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/List.h"
#include "Sdk/Scripts/PropertyListReader.h"

class YearBookLoader : public ZQUSingleton<YearBookLoader>
{
public:
    using Dictionary = Brenvik::Plugins::ZOLT::PropertyListDictionary;
    using String = Ref<System::String>;

    class PhotoData : public System::Object
    {
    public:
        static Ref<PhotoData> New(String name, int32_t level);

        String name;
        int32_t level = 0;

        Ref<System::String> ToString() { return System::String::New("[PhotoData]"); }
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PhotoData>& b);
    };
    using PhotoList = System::Collections::Generic::List<Ref<PhotoData>>;
    using NameList = System::Collections::Generic::List<String>;

    static constexpr int32_t kHierarchySlots = 3;

    Ref<Dictionary> _plist = MakeRef<Dictionary>();
    System::ArrayOf<Ref<Dictionary>> _levelParamsHirarchy;
    String _levelClassType;
    Ref<PhotoList> allStudents = MakeRef<PhotoList>();
    Ref<PhotoList> allTeachers = MakeRef<PhotoList>();
    Ref<NameList> teacherNames = MakeRef<NameList>();
    Ref<NameList> studentNames = MakeRef<NameList>();

    // Creating the loader through the accessor is the whole work.
    void Init() {}
    // The loader's own lists, not copies.
    Ref<PhotoList> GetAllStudents() { return allStudents; }
    Ref<PhotoList> GetAllTeachers() { return allTeachers; }
    // True when an entry of the list was first met at curLevel - 1.
    bool HasNewStudentContent(int32_t curLevel);
    bool HasNewTeacherContent(int32_t curLevel);
    bool HasNewContentForLevel(int32_t curLevel);
    bool HasNewContentForCurrentLevel();

    // The entries of every level of `plist`'s "levelNames", in order.
    void ReadLevels(Ref<Dictionary> plist);

    // The level's "levelClassType" ("level1"'s entry when the level has
    // none; "TeacherReadingClass" without the key). Without either entry it
    // logs, asks the application to quit and answers null.
    static String GetLevelClassType(Ref<Dictionary> plist, String levelName);
    // The text form of the value under key, or defaultValue when it is missing or null.
    static String GetPref(Ref<Dictionary> ht, String key, String defaultValue);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<YearBookLoader>& b);

protected:
    void Awake() override;

private:
    struct Reading;  // what one ReadLevels keeps between its levels

    void BuildLevelFromPlist(Reading& reading, const Ref<Dictionary>& level, int32_t levelNumber);
    void PopulateTeacherList(Reading& reading, int32_t levelNumber);
    void PopulateStudentsList(Reading& reading, int32_t levelNumber);
};
