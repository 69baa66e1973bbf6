/*
 * Resets the label's scale and copies the grade symbol from the object tagged "ProgBarFront" into
 * the text mesh, once, at Start.
 */
#include "Game/Screens/CompletePopUpGradeSc.h"

#include "Game/Classroom/ProgressBarFront.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/TextMesh.h"

void CompletePopUpGradeSc::Start()
{
    // A zero vector means that no scale has been kept yet, so the transform's present scale is
    // taken; a value set earlier wins and is written back below.
    if (_initialScale == DivivUvozev::Vector3{0, 0, 0})
        _initialScale = transform()->localScale();
    transform()->set_localScale(_initialScale);
    Ref<DivivUvozev::GameObject> front = DivivUvozev::GameObject::FindWithTag(System::String::New("ProgBarFront"));
    if (!front)
        return;
    Ref<ProgressBarFront> grades = front->GetComponent<ProgressBarFront>();
    Ref<DivivUvozev::TextMesh> label = GetComponent<DivivUvozev::TextMesh>();
    // Either component may be missing; the text is then left alone.
    if (grades && label)
        label->set_text(grades->GetGradeSymbol());
}

void CompletePopUpGradeSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<CompletePopUpGradeSc>& b)
{
    b.Name("", "CompletePopUpGradeSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_initialScale", &CompletePopUpGradeSc::_initialScale,
               ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&CompletePopUpGradeSc::Start>("Start");
}
