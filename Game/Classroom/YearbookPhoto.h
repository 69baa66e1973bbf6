#pragma once
// YearbookPhoto: a yearbook picture of a student or a teacher: the coloured
// picture once unlocked, else the black-and-white one with a lock and the
// level that unlocks it; a badge when asked.
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Rendering/TextMesh.h"

class YearbookPhoto : public DivivUvozev::MonoBehaviour
{
public:
    enum class Type : int32_t
    {
        STUDENT = 0,
        TEACHER = 1,
    };
    static constexpr const char* BASE_STUDENT_PATH = "Sprites/YearBook/students/YearBook_";
    static constexpr const char* BASE_TEACHER_PATH = "Sprites/YearBook/teachers/YearBook_";

    Type type = Type::STUDENT;
    Ref<DivivUvozev::TextMesh> lockedText;
    Ref<DivivUvozev::GameObject> badge;
    Ref<DivivUvozev::GameObject> lockIcon;
    Ref<DivivUvozev::SpriteRenderer> _sprRenderer;

    void Awake();
    void SetImageByNameAndState(Ref<System::String> name, bool unlocked, int32_t level, bool showBadge);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<YearbookPhoto>& b);
};
