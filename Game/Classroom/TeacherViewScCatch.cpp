// The beam's catch: the physics reports it listens to, its conditions
// before it asks the teacher, and the fixed cone its mesh collider can take;
// and the beam's script class. Compiled alone, without the teacher's
// header: the 3D collision types clash with the core API's stand-ins for
// them (ScriptAPI/Core/ValueTypes.h), which that header pulls in. So
// GetParentTeacher is called from C++ only.
#include <cmath>

#include "Game/Classroom/ExclamationMarkSc.h"
#include "Game/Classroom/TeacherViewSc.h"
#include "Game/Kit/KitText.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Physics/Collision.h"
#include "ScriptAPI/Physics/MeshCollider.h"
#include "ScriptAPI/Physics2D/Collision2D.h"

namespace
{
// The cone from the apex at the beam's origin down to its far outline, in
// the beam's local units, as three triangles of three vertices each.
constexpr float kConeOutline[9][2] = {{0, 0},    {715, -1400}, {200, -1500}, {-200, -1500}, {-715, -1400},
                                      {0, 0},    {200, -1500}, {-200, -1500}, {0, 0}};

// Straight-line distance in RGBA space from opaque red (1, 0, 0, 1). Opaque yellow (1, 1, 0, 1) is
// 1 away and opaque white about 1.41. Alpha counts like a colour channel, so pure red at half
// alpha is still 0.5 away.
float DistanceToRed(DivivUvozev::Color c)
{
    const float dr = c.r - 1, dg = c.g, db = c.b, da = c.a - 1;
    return std::sqrt(dr * dr + dg * dg + db * db + da * da);
}
} // namespace

// The physics callbacks below all end here, so a catch depends on the same conditions whichever
// report brings it. The tests run from the cheapest to the countdown, and a report that fails an
// earlier test takes nothing off _beamBlissTime.
void TeacherViewSc::CheckCheating(Ref<DivivUvozev::GameObject> other)
{
    // Contacts outside a beam session are ignored, so the time left in _beamBlissTime does not
    // shrink between sessions.
    if (!_inBeamSession)
        return;
    // The null test is needed beside the comparison: with no player set, a null object would equal
    // _playerGO and pass as the player.
    if (other == nullptr || other != _playerGO)
        return;
    // Only a beam that changes colour has to look red enough before it catches. With
    // changeBeamColor off, the sprite is not touched and may be null.
    if (changeBeamColor)
    {
        if (_sprite == nullptr)
            ScriptRuntime::ThrowNullReference();
        // The limit itself does not catch. With catchingColorDist 0.5, the colour (1, 0.5, 0, 1)
        // is exactly 0.5 away and returns, while (1, 0.4, 0, 1) goes on. A limit of 0 lets no
        // colour through, since the distance is at least 0.
        if (DistanceToRed(_sprite->color()) >= catchingColorDist)
            return;
    }
    // The time runs down by reports that pass the tests above, not by a clock of its own. With
    // 0.05 s left and a delta of 0.02 s, the reports leave 0.03, 0.01 and then -0.01, and the
    // third one gets past the next test.
    _beamBlissTime -= DivivUvozev::Time::deltaTime();
    if (_beamBlissTime > 0)
        return;
    // This method does not refill the time, so once it has run out a further report that passes
    // the tests asks again.
    AskTeacherToCatch();
}

// The 3D reports. Stay repeats while the player remains in the trigger and does most of the
// counting down; enter and exit each add one step of their own. The collision variant reports only
// the first touch, so it gives a single step per contact.
void TeacherViewSc::OnTriggerEnter(Ref<DivivUvozev::Collider> other) { CheckCheating(other->gameObject()); }
void TeacherViewSc::OnTriggerStay(Ref<DivivUvozev::Collider> other) { CheckCheating(other->gameObject()); }
void TeacherViewSc::OnTriggerExit(Ref<DivivUvozev::Collider> other) { CheckCheating(other->gameObject()); }
void TeacherViewSc::OnCollisionEnter(Ref<DivivUvozev::Collision> col) { CheckCheating(col->gameObject()); }
// The engine reports 2D contacts through separate messages with their own argument types, so the
// set is repeated for them. They share _beamBlissTime with the 3D reports.
void TeacherViewSc::OnTriggerEnter2D(Ref<DivivUvozev::Collider2D> other) { CheckCheating(other->gameObject()); }
void TeacherViewSc::OnTriggerStay2D(Ref<DivivUvozev::Collider2D> other) { CheckCheating(other->gameObject()); }
void TeacherViewSc::OnTriggerExit2D(Ref<DivivUvozev::Collider2D> other) { CheckCheating(other->gameObject()); }
void TeacherViewSc::OnCollisionEnter2D(Ref<DivivUvozev::Collision2D> col) { CheckCheating(col->gameObject()); }

// Builds the flat cone from kConeOutline and gives it to the object's 3D mesh collider, adding
// that collider if there is none. The three triangles are the right side, the left side and the
// middle, all meeting at the apex (0, 0).
void TeacherViewSc::BuildMeshCollider()
{
    // Must equal the number of rows in kConeOutline, and stay a multiple of three because three
    // indices make one triangle.
    constexpr int32_t count = 9;
    System::ArrayOf<Vector3> vertices = System::ArrayOf<Vector3>::New(count);
    System::ArrayOf<DivivUvozev::Vector2> uv = System::ArrayOf<DivivUvozev::Vector2>::New(count);
    System::ArrayOf<int32_t> triangles = System::ArrayOf<int32_t>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        vertices[i] = {kConeOutline[i][0], kConeOutline[i][1], 0};
        uv[i] = {kConeOutline[i][0], kConeOutline[i][1]};
        // Corners are repeated in the outline instead of shared, so the index list is simply 0 to
        // 8: rows 0-2, 3-5 and 6-8 are the triangles. All three wind the same way round, so
        // reordering rows inside one of them would turn its face over.
        triangles[i] = i;
    }
    Ref<DivivUvozev::Mesh> mesh = DivivUvozev::Mesh::New();
    // Vertices go in first: a mesh checks its uv count and triangle indices against the vertices
    // it already has.
    mesh->set_vertices(vertices);
    mesh->set_uv(uv);
    mesh->set_triangles(triangles);
    // The bounds follow from the vertices, here x from -715 to 715 and y from -1500 to 0.
    mesh->RecalculateBounds();
    // An existing collider is reused, so building again replaces its mesh and does not stack a
    // second collider on the object.
    Ref<DivivUvozev::MeshCollider> meshCollider = GetComponent<DivivUvozev::MeshCollider>();
    if (meshCollider == nullptr)
        meshCollider = gameObject()->AddComponent<DivivUvozev::MeshCollider>();
    // An object with a 2D collider takes no 3D one (the engine says why).
    if (meshCollider == nullptr)
    {
        // The method returns nothing, so this log line is the only sign for the caller that the
        // beam has no 3D shape.
        DivivUvozev::Debug::LogError(KitText::Join(name(), " got no mesh collider for its cone"));
        return;
    }
    // Assigned last, when the mesh is complete, because the collider prepares its collision data
    // from the mesh it is handed.
    meshCollider->set_sharedMesh(mesh);
}

// Ties each script-visible name to its C++ member. The strings are written apart from the members,
// so renaming a member does not change the script name, and a new field or method needs its own
// entry here.
void TeacherViewSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<TeacherViewSc>& b)
{
    using T = TeacherViewSc;
    // Flags for run-time state: private and not serialized. The six tuning values take no flags,
    // colorLerpTime, rotationDirection and beamTypesDict are only kept from serialization, and the
    // static fields are only marked private.
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "TeacherViewSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("rotationPace", &T::rotationPace)
        .Field("catchingColorDist", &T::catchingColorDist)
        .Field("timeToRed", &T::timeToRed)
        .Field("viewBeamPace", &T::viewBeamPace)
        .Field("beamBlissSeconds", &T::beamBlissSeconds)
        .Field("changeBeamColor", &T::changeBeamColor)
        .Field("_playerGO", &T::_playerGO, kept)
        .Field("_playerSc", &T::_playerSc, kept)
        .Field("_teacherSc", &T::_teacherSc, kept)
        .Field("_teacher", &T::_teacher, kept)
        .Field("_sprite", &T::_sprite, kept)
        .Field("_initialRotation", &T::_initialRotation, kept)
        .Field("_initialScale", &T::_initialScale, kept)
        .Field("_targetScale", &T::_targetScale, kept)
        .Field("_fromScale", &T::_fromScale, kept)
        .Field("_slightMovement", &T::_slightMovement, kept)
        .Field("colorLerpTime", &T::colorLerpTime, ScriptRuntime::kFieldNotSerialized)
        .Field("rotationDirection", &T::rotationDirection, ScriptRuntime::kFieldNotSerialized)
        .Field("_beamClosingPace", &T::_beamClosingPace, kept)
        .Field("_nextLookAtPosition", &T::_nextLookAtPosition, kept)
        .Field("_rscSncAttrSc", &T::_rscSncAttrSc, kept)
        .Field("_gameController", &T::_gameController, kept)
        .Field("beamTypesDict", &T::beamTypesDict, ScriptRuntime::kFieldNotSerialized)
        .Field("_currentBeamType", &T::_currentBeamType, kept)
        .StaticField("_nullProbabilityString", &T::_nullProbabilityString, ScriptRuntime::kFieldPrivate)
        .Field("_angryProbability", &T::_angryProbability, kept)
        .Field("_nextRegularProbability", &T::_nextRegularProbability, kept)
        .Field("_alreadyGotToTargetScale", &T::_alreadyGotToTargetScale, kept)
        .Field("_forceCloseBeam", &T::_forceCloseBeam, kept)
        .Field("_actualRotationStartDelay", &T::_actualRotationStartDelay, kept)
        .Field("_actualRotationEndDelay", &T::_actualRotationEndDelay, kept)
        .Field("_actualRotationNumber", &T::_actualRotationNumber, kept)
        .Field("_actualRotationTime", &T::_actualRotationTime, kept)
        .Field("_firstRotationSpan", &T::_firstRotationSpan, kept)
        .Field("_actualBeamSpanTime", &T::_actualBeamSpanTime, kept)
        .Field("_warningDelay", &T::_warningDelay, kept)
        .Field("_warningNumber", &T::_warningNumber, kept)
        .Field("_beamSpanTime", &T::_beamSpanTime, kept)
        .Field("_rotationStartDelay", &T::_rotationStartDelay, kept)
        .Field("_rotationNumber", &T::_rotationNumber, kept)
        .Field("_rotationEndDelay", &T::_rotationEndDelay, kept)
        .Field("_rotationTime", &T::_rotationTime, kept)
        .Field("_rotationRangeAngle", &T::_rotationRangeAngle, kept)
        .Field("_inBeamSession", &T::_inBeamSession, kept)
        .Field("_beamBlissTime", &T::_beamBlissTime, kept)
        .StaticField("_teacherViewTypes", &T::_teacherViewTypes, ScriptRuntime::kFieldPrivate)
        .StaticField("_activeBeams", &T::_activeBeams, ScriptRuntime::kFieldPrivate)
        .Field("_viewActive", &T::_viewActive, kept)
        .Field("_angryView", &T::_angryView, kept)
        .Method<&T::GetInstance>("GetInstance")
        .Method<&T::Awake>("Awake")
        .Method<&T::Start>("Start")
        .Method<&T::OnDestroy>("OnDestroy")
        .Method<&T::UpdateFromXml>("UpdateFromXml")
        .Method<&T::UpdateTypesFromXml>("UpdateTypesFromXml")
        .Method<&T::UpdateTeacherViewType>("UpdateTeacherViewType")
        .Method<&T::CreateNewBeamState>("CreateNewBeamState")
        .Method<&T::SetLookAtPosition>("SetLookAtPosition")
        .Method<&T::UpdateAccordingToBeamType>("UpdateAccordingToBeamType")
        .Method<&T::GetTotalLookingDuration>("GetTotalLookingDuration")
        .Method<&T::GetCurrentWarningDelay>("GetCurrentWarningDelay")
        .Method<&T::StartExclamationMark>("StartExclamationMark")
        .Method<&T::StartTeacherView>("StartTeacherView")
        .Method<&T::UpdateTeacherViewNotFromZeroScale>("UpdateTeacherViewNotFromZeroScale")
        .Method<&T::StopTeacherView>("StopTeacherView")
        .Method<&T::UnRenderTeacherView>("UnRenderTeacherView")
        .Method<&T::IsInBeamSession>("IsInBeamSession")
        .Method<&T::IsActiveBeam>("IsActiveBeam")
        .Method<&T::SwitchBeamDirection>("SwitchBeamDirection")
        .Method<&T::IsBeamAngleValid>("IsBeamAngleValid")
        .Method<&T::Update>("Update")
        .Method<&T::CheckCheating>("CheckCheating")
        .Method<&T::OnTriggerEnter>("OnTriggerEnter")
        .Method<&T::OnTriggerStay>("OnTriggerStay")
        .Method<&T::OnTriggerExit>("OnTriggerExit")
        .Method<&T::OnCollisionEnter>("OnCollisionEnter")
        .Method<&T::OnTriggerEnter2D>("OnTriggerEnter2D")
        .Method<&T::OnTriggerStay2D>("OnTriggerStay2D")
        .Method<&T::OnTriggerExit2D>("OnTriggerExit2D")
        .Method<&T::OnCollisionEnter2D>("OnCollisionEnter2D")
        .Method<&T::BuildMeshCollider>("BuildMeshCollider")
        .Method<&T::BuildMeshCollider2D>("BuildMeshCollider2D");
}
