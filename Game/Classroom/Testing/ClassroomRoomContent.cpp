/*
 * Holds the scene and prefab JSON for classroom player-loop tests. The room is put together as
 * text: fixed objects alternate with the lists a test supplies, and Append places the commas
 * between them. The strings are not parsed here, so a list must already be valid JSON entries.
 */
#include "Game/Classroom/Testing/ClassroomRoomContent.h"

const char kClassroomServicesScene[] = R"({"objects": [
    {"class": "GameObject", "name": "Services", "components": [
      {"class": "Transform"}, {"class": "MonoBehaviour", "script": "ZOLTWrapper"}]}
]})";

// Gravity scale 0 keeps the body from falling out of its place. The x of 768 is half the room's
// width of 1536.
const char kClassroomHero[] = R"({"class": "GameObject", "name": "Jory", "tag": "Player", "components": [
      {"class": "Transform", "fields": {"m_LocalPosition": {"x": 768, "y": 540, "z": 40}}},
      {"class": "Rigidbody2D", "fields": {"m_GravityScale": 0}},
      {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 40, "y": 40}, "m_IsTrigger": true}},
      {"class": "MonoBehaviour", "script": "Brenvik.Player"}]})";

// The optional Animator entry carries its own comma, so the component list is valid with or
// without it, and it stands ahead of the Teacher script.
std::string ReaderTeacherPrefab(bool animated)
{
    return std::string(R"({"objects": [
  {"class": "GameObject", "name": "ReaderPrefab", "tag": "Teacher", "components": [
    {"class": "Transform"}, )") +
           (animated ? R"({"class": "Animator"}, )" : "") + R"({"class": "MonoBehaviour", "script": "Teacher"}]}
]})";
}

namespace
{
// Appends one list entry, with the comma that separates it from the last.
void Append(std::string& list, const std::string& entry)
{
    // Empty entries add no comma, so appending A, nothing and B gives just A and B with one comma
    // between them.
    if (entry.empty())
        return;
    if (!list.empty())
        list += ",\n    ";
    list += entry;
}
} // namespace

std::string ClassroomRoomPrefab(const ClassroomRoom& room)
{
    std::string children;
    // The orthographic size is half the view's height, so 1024 shows 2048 units; on a 768 x 1024
    // screen that makes 1536 across. Centred on (768, 1024), the view covers the room exactly.
    if (room.camera)
        Append(children, R"({"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [
      {"class": "Transform", "fields": {"m_LocalPosition": {"x": 768, "y": 1024, "z": -10}}},
      {"class": "Camera", "fields": {"orthographic": true, "orthographic size": 1024}}]})");
    // Starts with the Transform, so an empty controller list still leaves a valid object.
    std::string controller = R"({"class": "Transform"})";
    Append(controller, room.controller);
    Append(children, R"({"class": "GameObject", "name": "GameController", "tag": "GameController", "components": [)" +
                         controller + "]}");
    Append(children, room.afterController);
    Append(children, R"({"class": "GameObject", "name": "Score", "tag": "Score", "components": [
      {"class": "Transform"}, {"class": "AudioSource"}, {"class": "MonoBehaviour", "script": "ScoreSc"}]})");
    Append(children, room.afterScore);
    // The table mark field ends in its own comma and the mate tables follow it, so leaving it out
    // keeps the JSON valid.
    Append(children, std::string(R"({"class": "GameObject", "name": "SceneBuilder", "tag": "SceneBuilder", "components": [
      {"class": "Transform"}, {"class": "MonoBehaviour", "script": "SceneBuilderSc", "fields": {
        "teacherPosition": {"x": 700, "y": 1500, "z": 160},)") +
                         (room.tableMarks ? R"(
        "PlayerTableMarkPrefab": {"ref": "playerTableMarkPrefab"},)" : "") + R"(
        "MateTablePrefab1": {"ref": "mateTable1"}, "MateTablePrefab2": {"ref": "mateTable2"},
        "MateTablePrefab3": {"ref": "mateTable3"}, "MateTablePrefab4": {"ref": "mateTable4"}}}]})");
    Append(children, room.afterBuilder);
    // Inserted as given, without Append or an added Transform, so a replacement list must bring
    // its own Transform.
    Append(children, R"({"class": "GameObject", "name": "UIPauseButton", "components": [)" + room.pauseButton + "]}");
    Append(children, room.afterPauseButton);
    Append(children, R"({"class": "GameObject", "name": "Background", "tag": "Background", "components": [
      {"class": "Transform"}, {"class": "AudioSource"}]})");
    Append(children, R"({"class": "GameObject", "name": "LevelText", "tag": "LevelText", "components": [
      {"class": "Transform"}, {"class": "TextMesh"}]})");
    Append(children, room.tail);
    return R"({"objects": [
  {"class": "GameObject", "name": "Classroom", "components": [{"class": "Transform"}], "children": [
    )" + children + "]}\n]}";
}
