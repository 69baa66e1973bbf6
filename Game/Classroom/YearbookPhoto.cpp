/*
 * Awake finds the sprite renderer and blanks the extras, then SetImageByNameAndState fills
 * everything in for one person. Awake has to come first, as without the cached renderer no picture
 * is set. Each linked object is optional and is skipped when null.
 */
#include "Game/Classroom/YearbookPhoto.h"

#include "Game/Kit/KitText.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Resources.h"

void YearbookPhoto::Awake()
{
    _sprRenderer = GetComponent<DivivUvozev::SpriteRenderer>();
    if (lockedText != nullptr)
        lockedText->set_text(System::String::New(""));
    if (lockIcon != nullptr)
        lockIcon->SetActive(false);
    if (badge != nullptr)
        badge->SetActive(false);
}

// Can be called again at any time, since it sets both states in full. A locked student "Tom" at
// level 12 loads "Sprites/YearBook/students/YearBook_Tom_bw" and reads "Level 12"; unlocked, the
// path loses "_bw" and the text is emptied.
void YearbookPhoto::SetImageByNameAndState(Ref<System::String> name, bool unlocked, int32_t level, bool showBadge)
{
    std::string path = (type == Type::TEACHER ? BASE_TEACHER_PATH : BASE_STUDENT_PATH) + KitText::Of(name);
    std::string text;
    if (!unlocked)
    {
        path += "_bw";
        text = "Level " + KitText::Of(level);
    }
    if (lockedText != nullptr)
        lockedText->set_text(System::String::New(text));
    if (lockIcon != nullptr)
        lockIcon->SetActive(!unlocked);
    if (_sprRenderer != nullptr)
        _sprRenderer->set_sprite(DivivUvozev::Resources::Load<DivivUvozev::Sprite>(System::String::New(path)));
    // The badge follows its own argument and can show on a locked picture too.
    if (badge != nullptr)
        badge->SetActive(showBadge);
}

void YearbookPhoto::DescribeScriptClass(ScriptRuntime::ClassBuilder<YearbookPhoto>& b)
{
    b.Name("", "YearbookPhoto")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("type", &YearbookPhoto::type, ScriptRuntime::kFieldPublic)
        .Field("lockedText", &YearbookPhoto::lockedText, ScriptRuntime::kFieldPublic)
        .Field("badge", &YearbookPhoto::badge, ScriptRuntime::kFieldPublic)
        .Field("lockIcon", &YearbookPhoto::lockIcon, ScriptRuntime::kFieldPublic)
        .Field("_sprRenderer", &YearbookPhoto::_sprRenderer,
               ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&YearbookPhoto::Awake>("Awake")
        .Method<&YearbookPhoto::SetImageByNameAndState>("SetImageByNameAndState");
}
