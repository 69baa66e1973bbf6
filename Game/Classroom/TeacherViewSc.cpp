#include "Game/Classroom/TeacherViewSc.h"

#include "Game/Classroom/ExclamationMarkSc.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/RscScnAttrSc.h"
#include "Game/Classroom/Table.h"
#include "Game/Classroom/Teacher.h"
#include "Game/Kit/KitText.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Math/Random.h"

namespace
{
Ref<System::String> ViewText(const char* text) { return System::String::New(text); }

// The plan's error lines, built out of line so that the plan's own frame
// stays small.
[[gnu::cold, gnu::noinline]] void LogPlanError(const Ref<System::String>& beam, const char* what,
                                               const Ref<System::String>& name)
{
    DivivUvozev::Debug::LogError(name != nullptr ? KitText::Join(beam, what, name) : KitText::Join(beam, what));
}
} // namespace

TeacherViewSc::TeacherViewSc()
{
    if (_nullProbabilityString == nullptr)
        _nullProbabilityString = ViewText("");
    _angryProbability = MyProbabilityGeneratorSc::New(_nullProbabilityString);
    _nextRegularProbability = MyProbabilityGeneratorSc::New(_nullProbabilityString);
}

Ref<TeacherViewSc> TeacherViewSc::GetInstance()
{
    Ref<DivivUvozev::GameObject> teacher = DivivUvozev::GameObject::FindWithTag(ViewText("Teacher"));
    return teacher != nullptr ? teacher->GetComponentInChildren<TeacherViewSc>() : Ref<TeacherViewSc>();
}

Ref<TeacherViewSc::ViewTypes> TeacherViewSc::TeacherViewTypes()
{
    if (_teacherViewTypes == nullptr)
        _teacherViewTypes = MakeRef<ViewTypes>();
    return _teacherViewTypes;
}

void TeacherViewSc::ResetStatics()
{
    _teacherViewTypes = nullptr;
    _activeBeams = 0;
    _nullProbabilityString = nullptr;
}

void TeacherViewSc::Awake() { _initialScale = transform()->localScale(); }

void TeacherViewSc::Start()
{
    _playerGO = DivivUvozev::GameObject::FindWithTag(ViewText("Player"));
    if (_playerGO != nullptr)
        _playerSc = _playerGO->GetComponent<Brenvik::Player>();
    _teacherSc = GetParentTeacher();
    if (_teacherSc != nullptr)
        _teacher = _teacherSc->gameObject();
    else
        DivivUvozev::Debug::LogError(KitText::Join(name(), " has no parent teacher: it cannot catch"));
    _sprite = GetComponent<DivivUvozev::SpriteRenderer>();
    _gameController = GameController::GetInstance();
    _initialRotation = (_teacher != nullptr ? _teacher->transform() : transform())->rotation();
    DivivUvozev::Random::set_seed(System::DateTime::Now().Millisecond());
    if (Ref<DivivUvozev::GameObject> attributes = DivivUvozev::GameObject::FindWithTag(ViewText("RscScnAttr")))
        _rscSncAttrSc = attributes->GetComponent<RscScnAttrSc>();
    UnRenderTeacherView();
}

void TeacherViewSc::OnDestroy() { DivivUvozev::Debug::Log(KitText::Join(ToString(), "OnDestroy()")); }

// --- level data ---

void TeacherViewSc::UpdateFromXml(Ref<Dictionary> tv)
{
    Ref<System::Object> types;
    if (tv->TryGetValue(ViewText("types"), types))
    {
        if (Ref<Dictionary> sets = DivivUvozev::As<Dictionary>(types); sets != nullptr)
            UpdateTypesFromXml(sets);
        else
            DivivUvozev::Debug::LogError(KitText::Join(name(), " types is not a dictionary"));
    }
    BeamSettingsReader{rotationPace,     catchingColorDist, timeToRed, viewBeamPace, beamBlissSeconds, *beamTypesDict,
                       *_angryProbability, *_nextRegularProbability}
        .Read(tv, name());
    UpdateTeacherViewType();
}

void TeacherViewSc::UpdateTypesFromXml(Ref<Dictionary> types)
{
    for (const auto& [setName, value] : *types)
    {
        Ref<Dictionary> section = DivivUvozev::As<Dictionary>(value);
        if (section == nullptr)
        {
            DivivUvozev::Debug::LogError(KitText::Join(name(), " view type ", setName, " is not a dictionary"));
            continue;
        }
        Ref<TeacherViewType> set = TeacherViewType::New();
        set->Settings().Read(section, setName);
        TeacherViewTypes()->Set(setName, set);
    }
}

void TeacherViewSc::UpdateTeacherViewType() { FollowTeacherViewType(); }

inline void TeacherViewSc::FollowTeacherViewType()
{
    // Every plan asks for the teacher: the one found first is kept while it
    // lives, since the beam never changes parents.
    if (_teacherSc == nullptr)
        _teacherSc = GetParentTeacher();
    if (_teacherSc == nullptr || _teacherSc->teacherViewType == nullptr || _teacherSc->teacherViewType->Length() == 0)
        return;
    ApplyTeacherViewType(_teacherSc->teacherViewType);
}

void TeacherViewSc::ApplyTeacherViewType(const Ref<System::String>& setName)
{
    Ref<TeacherViewType> set;
    if (!TeacherViewTypes()->TryGetValue(setName, set) || set == nullptr)
        return;
    rotationPace = set->rotationPace;
    catchingColorDist = set->catchingColorDist;
    timeToRed = set->timeToRed;
    viewBeamPace = set->viewBeamPace;
    beamBlissSeconds = set->beamBlissSeconds;
    // An entry that already holds the set's type is left as it is, so the
    // table's version (which the plan's kept look-ups follow) moves only when
    // a type is replaced.
    for (const auto& [typeName, bt] : *set->beamTypesDict)
    {
        Ref<BeamType> held;
        if (!beamTypesDict->TryGetValue(typeName, held) || held.Get() != bt.Get())
            beamTypesDict->Set(typeName, bt);
    }
}

// --- planning ---

template <class Keep>
inline void TeacherViewSc::ApplyBeamType(const Ref<BeamType>& bt, Keep keep)
{
    // The plan keeps the type; the same type planned again keeps its
    // reference as it is. The reference changes last: a count it changes
    // orders every later memory access behind it, so the type's fields are
    // read first. Only the table draw below can raise, so the reference is
    // taken before it, as it was taken before everything else.
    const BeamType* const type = bt.Get();
    if (type == nullptr)
    {
        _currentBeamType = nullptr;
        LogPlanError(name(), " beam type is NULL !!", nullptr);
        return;
    }
    _targetScale = {type->beamXscale * _initialScale.x, type->beamYscale * _initialScale.y, _initialScale.z};
    // Views of known length: a bare u"" literal would be measured on every compare.
    constexpr std::u16string_view kDynamic = u"dynamic", kRandom = u"random";
    const std::u16string_view mode = type->mode != nullptr ? type->mode->View() : std::u16string_view();
    if (mode == kDynamic && !_teacherShouldLook.empty())
    {
        _nextLookAtPosition = _teacherShouldLook.front();
        _teacherShouldLook.pop_front();
    }
    else if (mode == kDynamic || mode == kRandom)
    {
        keep();
        _nextLookAtPosition = RandomTableNumber();
    }
    else if (const int32_t table = BeamType::TableNumberOf(type->mode); table != 0)
        _nextLookAtPosition = table;
    // "trigger" and any other text keep the position SetLookAtPosition gave.
    _warningDelay = type->warningDelay;
    _warningNumber = type->warningNumber;
    _beamSpanTime = type->beamSpanTime;
    _rotationStartDelay = type->rotationStartDelay;
    _rotationNumber = type->rotationNumber;
    _rotationEndDelay = type->rotationEndDelay;
    _rotationTime = type->rotationTime;
    _rotationRangeAngle = type->rotationRangeAngle;
    _actualRotationStartDelay = type->rotationStartDelay;
    _actualRotationNumber = static_cast<float>(type->rotationNumber);
    _actualRotationTime = type->rotationTime;
    _actualRotationEndDelay = 0;
    _firstRotationSpan = 2;
    _actualBeamSpanTime = 0;
    keep();
}

void TeacherViewSc::UpdateAccordingToBeamType(Ref<BeamType> bt)
{
    ApplyBeamType(bt, [&] { KeepBeamType(bt); });
}

bool TeacherViewSc::CreateNewBeamState(int32_t lookingAt, bool angry)
{
    FollowTeacherViewType();
    SetLookAtPosition(lookingAt, false);
    const Ref<System::String>& noLook = _nullProbabilityString;
    const BeamTypeChoices::Choice chosen = angry ? _angryChoices.Draw(_angryProbability, beamTypesDict, noLook)
                                                 : _regularChoices.Draw(_nextRegularProbability, beamTypesDict, noLook);
    if (chosen.kind == BeamTypeChoices::Kind::kNullState)
    {
        // The compare with the no-look text raises, with the type cleared.
        _currentBeamType = nullptr;
        ScriptRuntime::ThrowNullReference();
    }
    if (chosen.kind == BeamTypeChoices::Kind::kNoLook || beamTypesDict->Count() == 0)
    {
        _currentBeamType = nullptr;
        return false;
    }
    if (chosen.type == nullptr)
    {
        // A weight naming a beam type the level data does not define: no look.
        _currentBeamType = nullptr;
        LogPlanError(name(), " has no beam type ", chosen.state);
        return false;
    }
    BeamTypeChoices& choices = angry ? _angryChoices : _regularChoices;
    ApplyBeamType(*chosen.type, [&] { choices.Keep(_currentBeamType, chosen); });
    // A beam type is a plain script object: null only when there is none.
    return _currentBeamType.Get() != nullptr;
}

int32_t TeacherViewSc::RandomTableNumber()
{
    Ref<MyProbabilityGeneratorSc> tables = MyProbabilityGeneratorSc::New(ViewText("0"));
    for (const Ref<DivivUvozev::GameObject>& table : DivivUvozev::GameObject::FindGameObjectsWithTag(ViewText("Table")))
        if (Ref<Table> tableSc = table->GetComponent<Table>(); tableSc != nullptr)
            tables->Add(System::String::New(KitText::Of(tableSc->tableInstance)), 1);
    return BeamType::TableNumberOf(tables->GetNextState());
}

float TeacherViewSc::GetTotalLookingDuration() const
{
    return _beamSpanTime + _rotationStartDelay + static_cast<float>(_rotationNumber) * (_rotationEndDelay + _rotationTime);
}

void TeacherViewSc::StartExclamationMark(Ref<ExclamationMarkSc> mark)
{
    if (mark == nullptr)
        ScriptRuntime::ThrowNullReference();
    mark->seconds = _warningDelay;
    mark->times = _warningNumber;
    mark->StartCoroutine(ViewText("RotateMarkCoro"));
}

Ref<Teacher> TeacherViewSc::GetParentTeacher() { return GetComponentInParent<Teacher>(); }

void TeacherViewSc::AskTeacherToCatch()
{
    // A beam without a teacher was logged at its start; it cannot catch.
    if (Ref<Teacher> teacher = GetParentTeacher(); teacher != nullptr)
        teacher->CheckCheating();
}
