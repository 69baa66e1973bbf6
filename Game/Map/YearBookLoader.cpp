#include "Game/Map/YearBookLoader.h"

#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Services/ZOLTWrapper.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"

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

// Tables seating these are no classmates.
bool IsSeatOfNoMate(const std::u16string_view type)
{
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

void YearBookLoader::ReadLevels(Ref<Dictionary> plist)
{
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
    if (levelNames == nullptr)
        return;
    for (int32_t i = 0; i < levelNames->Count(); ++i)
    {
        const Ref<System::Object>& name = (*levelNames)[i];
        const String levelName = name != nullptr ? DivivUvozev::ScriptToString(name) : System::String::Empty();
        _levelClassType = GetLevelClassType(_plist, levelName);
        if (_levelClassType == nullptr)
            return;  // the application is quitting
        BuildLevelFromPlist(_plist, levelName, i + 1);
    }
}

void YearBookLoader::BuildLevelFromPlist(Ref<Dictionary> plist, String levelName, int32_t levelNumber)
{
    _levelParamsHirarchy = System::ArrayOf<Ref<Dictionary>>::New(kHierarchySlots);
    if (Ref<Dictionary> defaults = LoaderSection(plist, LoaderText("Defaults")); defaults != nullptr)
    {
        _levelParamsHirarchy[0] = LoaderSection(defaults, LoaderText("Global"));
        _levelParamsHirarchy[1] = LoaderSection(defaults, _levelClassType);
    }
    _levelParamsHirarchy[2] = LoaderSection(plist, levelName);
    PopulateTeacherList(levelNumber);
    PopulateStudentsList(levelNumber);
}

void YearBookLoader::PopulateTeacherList(int32_t levelNumber)
{
    String name;
    for (const Ref<Dictionary>& section : _levelParamsHirarchy)
        if (Ref<Dictionary> teacher = LoaderSection(section, LoaderText("Teacher")); teacher != nullptr)
            if (String named = GetPref(teacher, LoaderText("teacherName"), nullptr); named != nullptr && named->Length() > 0)
                name = named;
    if (name == nullptr || LoaderNamesHold(teacherNames, name))
        return;
    allTeachers->Add(PhotoData::New(name, levelNumber));
    teacherNames->Add(name);
}

void YearBookLoader::PopulateStudentsList(int32_t levelNumber)
{
    Ref<NameList> types;
    for (const Ref<Dictionary>& section : _levelParamsHirarchy)
        if (section != nullptr)
            if (Ref<NameList> seated = ReadPListTablesToScene(section); seated->Count() > 0)
                types = seated;
    if (types == nullptr)
        return;
    for (const String& type : *types)
    {
        if (LoaderNamesHold(studentNames, type))
            continue;
        studentNames->Add(type);
        allStudents->Add(PhotoData::New(type, levelNumber));
    }
}

Ref<YearBookLoader::NameList> YearBookLoader::ReadPListTablesToScene(const Ref<Dictionary>& section)
{
    Ref<NameList> types = MakeRef<NameList>();
    Ref<Dictionary> tables = LoaderSection(section, LoaderText("Tables"));
    if (tables == nullptr)
        return types;
    for (const auto& [key, value] : *tables)
    {
        // A table entry of another kind seats no one.
        Ref<Dictionary> table = DivivUvozev::As<Dictionary>(value);
        if (table == nullptr)
            continue;
        String type = GetPref(table, LoaderText("mateType"), System::String::Empty());
        if (type->Length() > 0 && !IsSeatOfNoMate(type->View()) && !LoaderNamesHold(types, type))
            types->Add(type);
    }
    return types;
}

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
    Ref<Dictionary> level = LoaderSection(plist, levelName);
    if (level == nullptr)
        level = LoaderSection(plist, LoaderText("level1"));
    if (level == nullptr)
    {
        DivivUvozev::Debug::Log(LoaderText("SceneBuilder::GetLevelClassType  no levels "));
        DivivUvozev::Application::Quit();
        return nullptr;
    }
    return GetPref(level, LoaderText("levelClassType"), LoaderText("TeacherReadingClass"));
}

YearBookLoader::String YearBookLoader::GetPref(Ref<Dictionary> ht, String key, String defaultValue)
{
    return SceneBuilderSc::GetPref(ht, key, defaultValue);
}

void YearBookLoader::PhotoData::DescribeScriptClass(ScriptRuntime::ClassBuilder<PhotoData>& b)
{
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
