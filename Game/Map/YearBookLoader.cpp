/*
 * Turns the level data into two lists of entries, each name once with the first level that uses
 * it. Awake hands the data to ReadLevels, which walks the levels in order, settles each one's
 * class type and lines up three sections from broad to specific. The two Populate methods then
 * take the most specific section that names anyone. A Reading lives for one such walk and
 * remembers names already entered and sections already read. The HasNew methods only search the
 * finished lists, so they need the read to have run.
 */
#include "Game/Map/YearBookLoader.h"

#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Services/ZOLTWrapper.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"

#include <string_view>
#include <unordered_set>

namespace
{
using LoaderDictionary = YearBookLoader::Dictionary;

Ref<System::String> LoaderText(const char* text) { return System::String::New(text); }

// The dictionary under key, or null when it is missing or of another kind.
Ref<LoaderDictionary> LoaderSection(const Ref<LoaderDictionary>& section, const Ref<System::String>& key)
{
    Ref<System::Object> value;
    if (section == nullptr || key == nullptr || !section->TryGetValue(key, value))
        return nullptr;
    return DivivUvozev::As<LoaderDictionary>(value);
}

// Compares text, not identity, because tables may hold equal names in separate strings. No held
// name may be null.
bool LoaderNamesHold(const Ref<YearBookLoader::NameList>& names, const Ref<System::String>& name)
{
    for (const Ref<System::String>& held : *names)
        if (held->Equals(name.Get()))
            return true;
    return false;
}

bool HasEntryOfLevel(const Ref<YearBookLoader::PhotoList>& list, int32_t level)
{
    for (const Ref<YearBookLoader::PhotoData>& entry : *list)
        if (entry->level == level)
            return true;
    return false;
}

// The class type of a level whose section (null when missing) was looked up
// already; without it the first level's, without either none (and quits).
Ref<System::String> ClassTypeOf(const Ref<LoaderDictionary>& plist, const Ref<LoaderDictionary>& level,
                                const Ref<System::String>& firstLevel, const Ref<System::String>& typeKey,
                                const Ref<System::String>& fallback)
{
    // A missing level borrows the first level's section; a level that is present but lacks the key
    // gets fallback, not the first level's value.
    const Ref<LoaderDictionary> typed = level != nullptr ? level : LoaderSection(plist, firstLevel);
    if (typed == nullptr)
    {
        DivivUvozev::Debug::Log(LoaderText("SceneBuilder::GetLevelClassType  no levels "));
        DivivUvozev::Application::Quit();
        // Quitting is only a request and the code runs on, so null tells ReadLevels to stop.
        return nullptr;
    }
    return SceneBuilderSc::GetPref(typed, typeKey, fallback);
}

// Tables seating these are no classmates.
bool IsSeatOfNoMate(const std::u16string_view type)
{
    // The comparison is exact, so a spelling such as "PLAYER" would count as a classmate.
    return type == u"player" || type == u"Player" || type == u"blocked" || type == u"Blocked" || type == u"aaa";
}
} // namespace

Ref<YearBookLoader::PhotoData> YearBookLoader::PhotoData::New(String name, int32_t level)
{
    Ref<PhotoData> entry = MakeRef<PhotoData>();
    entry->name = std::move(name);
    entry->level = level;
    return entry;
}

void YearBookLoader::Awake()
{
    ZQUSingleton<YearBookLoader>::Awake();
    ReadLevels(ZOLTWrapper::GetGLDInfo());
}

// The keys the loader reads, made once a read; the names already entered
// (views of the loader's name lists); and what the last section met at each
// place of the hierarchy names. The defaults are the same sections for every
// level, so each is read once a read rather than once a level.
struct YearBookLoader::Reading
{
    struct SectionNames
    {
        Ref<Dictionary> section;
        String teacher;        // null when the section names none
        Ref<NameList> seated;  // null until the place has been read
    };

    String defaults = LoaderText("Defaults");
    String global = LoaderText("Global");
    String teacher = LoaderText("Teacher");
    String teacherName = LoaderText("teacherName");
    String tables = LoaderText("Tables");
    String mateType = LoaderText("mateType");
    String level1 = LoaderText("level1");
    String classType = LoaderText("levelClassType");
    String readingClass = LoaderText("TeacherReadingClass");
    String empty = System::String::Empty();
    // The views point into strings that teacherNames and studentNames hold; dropping a name from
    // its list during the read could leave its view dangling.
    std::unordered_set<std::u16string_view> teachers;
    std::unordered_set<std::u16string_view> students;
    SectionNames met[kHierarchySlots];

    const SectionNames& NamesAt(int32_t place, const Ref<Dictionary>& section);
    String TeacherOf(const Ref<Dictionary>& section) const;
    Ref<NameList> SeatedBy(const Ref<Dictionary>& section) const;
};

const YearBookLoader::Reading::SectionNames& YearBookLoader::Reading::NamesAt(int32_t place,
                                                                              const Ref<Dictionary>& section)
{
    SectionNames& names = met[place];
    // seated is never null once filled, so it marks a place as read even when its section is null.
    // A second level of the same class type thus reads only place 2, its own section, anew.
    if (names.seated != nullptr && names.section.Get() == section.Get())
        return names;
    names.section = section;
    names.teacher = TeacherOf(section);
    names.seated = SeatedBy(section);
    // This refers to the slot itself, which a later call for the same place may overwrite, so
    // callers copy what they keep.
    return names;
}

YearBookLoader::String YearBookLoader::Reading::TeacherOf(const Ref<Dictionary>& section) const
{
    const Ref<Dictionary> entry = LoaderSection(section, teacher);
    if (entry == nullptr)
        return nullptr;
    String named = GetPref(entry, teacherName, nullptr);
    // An empty name counts as none, so it cannot override the teacher of a broader section.
    return named != nullptr && named->Length() > 0 ? named : nullptr;
}

Ref<YearBookLoader::NameList> YearBookLoader::Reading::SeatedBy(const Ref<Dictionary>& section) const
{
    // An empty list, never null, stands for no classmates; NamesAt relies on that.
    Ref<NameList> types = MakeRef<NameList>();
    Ref<Dictionary> seats = LoaderSection(section, tables);
    if (seats == nullptr)
        return types;
    for (const auto& [key, value] : *seats)
    {
        // A table entry of another kind seats no one.
        Ref<Dictionary> table = DivivUvozev::As<Dictionary>(value);
        if (table == nullptr)
            continue;
        // A table without the key gives the empty text, which the next test drops. Tables of types
        // A, B and A yield A and B.
        String type = GetPref(table, mateType, empty);
        if (type->Length() > 0 && !IsSeatOfNoMate(type->View()) && !LoaderNamesHold(types, type))
            types->Add(type);
    }
    return types;
}

void YearBookLoader::ReadLevels(Ref<Dictionary> plist)
{
    // Each read starts fresh lists, so a second one does not add to the first; references handed
    // out earlier keep the old lists.
    allStudents = MakeRef<PhotoList>();
    allTeachers = MakeRef<PhotoList>();
    teacherNames = MakeRef<NameList>();
    studentNames = MakeRef<NameList>();
    // Without level data (the wrapper has logged why) the lists stay empty.
    _plist = plist != nullptr ? plist : MakeRef<Dictionary>();
    Ref<System::Object> names;
    _plist->TryGetValue(LoaderText("levelNames"), names);
    Ref<Brenvik::Plugins::ZOLT::PropertyListArray> levelNames =
        DivivUvozev::As<Brenvik::Plugins::ZOLT::PropertyListArray>(names);
    // Missing level names, or a value that is no array, leave the lists empty.
    if (levelNames == nullptr)
        return;
    Reading reading;
    for (int32_t i = 0; i < levelNames->Count(); ++i)
    {
        const Ref<System::Object>& name = (*levelNames)[i];
        // A null name becomes empty text and still takes up its number, so the levels after it
        // keep theirs.
        const String levelName = name != nullptr ? DivivUvozev::ScriptToString(name) : System::String::Empty();
        // This may be null; the level is then built from the defaults, with the first level's
        // class type.
        const Ref<Dictionary> level = LoaderSection(_plist, levelName);
        _levelClassType = ClassTypeOf(_plist, level, reading.level1, reading.classType, reading.readingClass);
        if (_levelClassType == nullptr)
            return;  // the application is quitting
        // Index 0 is level 1. Going upwards is what gives a repeated name its lowest level.
        BuildLevelFromPlist(reading, level, i + 1);
    }
}

void YearBookLoader::BuildLevelFromPlist(Reading& reading, const Ref<Dictionary>& level, int32_t levelNumber)
{
    // The places run from broad to specific: global defaults, defaults of the class type, the
    // level itself. A missing section stays null and names no one. Both Populate methods read the
    // places, so they are set first.
    _levelParamsHirarchy = System::ArrayOf<Ref<Dictionary>>::New(kHierarchySlots);
    if (Ref<Dictionary> defaults = LoaderSection(_plist, reading.defaults); defaults != nullptr)
    {
        _levelParamsHirarchy[0] = LoaderSection(defaults, reading.global);
        _levelParamsHirarchy[1] = LoaderSection(defaults, _levelClassType);
    }
    _levelParamsHirarchy[2] = level;
    PopulateTeacherList(reading, levelNumber);
    PopulateStudentsList(reading, levelNumber);
}

void YearBookLoader::PopulateTeacherList(Reading& reading, int32_t levelNumber)
{
    String name;
    // Later places overwrite earlier ones: if the global defaults name one teacher and the level
    // another, the level's wins.
    for (int32_t place = 0; place < kHierarchySlots; ++place)
        if (const String& named = reading.NamesAt(place, _levelParamsHirarchy[place]).teacher; named != nullptr)
            name = named;
    // The null test has to come before View. insert reports false for a name already entered,
    // which then keeps the level it was first met at.
    if (name == nullptr || !reading.teachers.insert(name->View()).second)
        return;
    allTeachers->Add(PhotoData::New(name, levelNumber));
    teacherNames->Add(name);
}

void YearBookLoader::PopulateStudentsList(Reading& reading, int32_t levelNumber)
{
    Ref<NameList> types;
    // A later place replaces the whole list, with no merging: class type defaults seating three
    // and a level seating one give just that one.
    for (int32_t place = 0; place < kHierarchySlots; ++place)
        if (const Ref<NameList>& seated = reading.NamesAt(place, _levelParamsHirarchy[place]).seated;
            seated->Count() > 0)
            types = seated;
    if (types == nullptr)
        return;
    for (const String& type : *types)
    {
        // A type seated at levels 2 and 5 stays entered at 2; the rest of the list is still looked
        // at.
        if (!reading.students.insert(type->View()).second)
            continue;
        studentNames->Add(type);
        allStudents->Add(PhotoData::New(type, levelNumber));
    }
}

// For curLevel 5 an entry of level 4 counts and one of level 5 does not.
bool YearBookLoader::HasNewStudentContent(int32_t curLevel) { return HasEntryOfLevel(allStudents, curLevel - 1); }

bool YearBookLoader::HasNewTeacherContent(int32_t curLevel) { return HasEntryOfLevel(allTeachers, curLevel - 1); }

bool YearBookLoader::HasNewContentForLevel(int32_t curLevel)
{
    return HasNewStudentContent(curLevel) || HasNewTeacherContent(curLevel);
}

bool YearBookLoader::HasNewContentForCurrentLevel()
{
    return HasNewContentForLevel(PersistenceManager::Instance()->MaxOpenNoneFinishedLevel());
}

YearBookLoader::String YearBookLoader::GetLevelClassType(Ref<Dictionary> plist, String levelName)
{
    // The keys are made anew because a Reading exists only inside ReadLevels, which calls
    // ClassTypeOf directly.
    return ClassTypeOf(plist, LoaderSection(plist, levelName), LoaderText("level1"), LoaderText("levelClassType"),
                       LoaderText("TeacherReadingClass"));
}

YearBookLoader::String YearBookLoader::GetPref(Ref<Dictionary> ht, String key, String defaultValue)
{
    return SceneBuilderSc::GetPref(ht, key, defaultValue);
}

void YearBookLoader::PhotoData::DescribeScriptClass(ScriptRuntime::ClassBuilder<PhotoData>& b)
{
    // The slash form names a class nested in YearBookLoader.
    b.Name("", "YearBookLoader/PhotoData")
        .Field("name", &PhotoData::name, ScriptRuntime::kFieldPublic)
        .Field("level", &PhotoData::level, ScriptRuntime::kFieldPublic)
        .Method<&PhotoData::ToString>("ToString");
}

void YearBookLoader::DescribeScriptClass(ScriptRuntime::ClassBuilder<YearBookLoader>& b)
{
    using L = YearBookLoader;
    b.Name("", "YearBookLoader")
        .Base<ZQUSingleton<YearBookLoader>>()
        .Field("_plist", &L::_plist, ScriptRuntime::kFieldPrivate)
        .Field("_levelParamsHirarchy", &L::_levelParamsHirarchy, ScriptRuntime::kFieldPrivate)
        .Field("_levelClassType", &L::_levelClassType, ScriptRuntime::kFieldPrivate)
        .Field("allStudents", &L::allStudents, ScriptRuntime::kFieldPrivate)
        .Field("allTeachers", &L::allTeachers, ScriptRuntime::kFieldPrivate)
        .Field("teacherNames", &L::teacherNames, ScriptRuntime::kFieldPrivate)
        .Field("studentNames", &L::studentNames, ScriptRuntime::kFieldPrivate)
        .Method<&L::Init>("Init")
        .Method<&L::GetAllStudents>("GetAllStudents")
        .Method<&L::GetAllTeachers>("GetAllTeachers")
        .Method<&L::HasNewStudentContent>("HasNewStudentContent")
        .Method<&L::HasNewTeacherContent>("HasNewTeacherContent")
        .Method<&L::HasNewContentForLevel>("HasNewContentForLevel")
        .Method<&L::HasNewContentForCurrentLevel>("HasNewContentForCurrentLevel")
        .Method<&L::GetLevelClassType>("GetLevelClassType")
        .Method<&L::GetPref>("GetPref");
}
