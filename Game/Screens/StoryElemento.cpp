/*
 * Takes one story picture from creation to removal, with elementGo as the state its steps share.
 * CreateElement has to run first, because the fades work on the object it stores there;
 * PrepareAndActivateElement keeps that order for callers. DeactivateElement ends by destroying the
 * object when its fade is complete.
 */
#include "Game/Screens/StoryElemento.h"

#include "Game/Tween/Tween.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

void StoryElemento::CreateElement()
{
    // elementGo holds one picture, the one made last; the fades and DestroyElement act on that
    // one.
    elementGo = DivivUvozev::GameObject::New(System::String::New("Story Element"));
    // The position is set in world space before the parent is assigned, and assigning the parent
    // keeps it. startPosition is therefore a world position and not relative to the parent.
    elementGo->transform()->set_position(startPosition);
    elementGo->transform()->set_parent(transform()->parent());
    elementGo->AddComponent<DivivUvozev::SpriteRenderer>()->set_sprite(elementSprite);
}

void StoryElemento::PrepareTransition()
{
    // The behaviour's own renderer, as the scene wires it.
    if (Ref<DivivUvozev::SpriteRenderer> own = GetComponent<DivivUvozev::SpriteRenderer>())
    {
        DivivUvozev::Color c = own->color();
        c.a = 0;
        own->set_color(c);
    }
}

void StoryElemento::ActivateElement() { Tween::Alpha(elementGo, 1, animationDuration); }

void StoryElemento::PrepareAndActivateElement()
{
    CreateElement();
    PrepareTransition();
    ActivateElement();
}

void StoryElemento::DeactivateElement()
{
    // Destruction waits for the tween's completion call, since destroying the object at once would
    // cut off the fade. The handler holds a reference to this behaviour.
    Tween::Alpha(elementGo, 0, animationDuration)
        ->SetOnComplete(TweenRecord::CompleteCall::New<&StoryElemento::DestroyElementCall>(Ref<StoryElemento>(this)),
                        nullptr);
}

void StoryElemento::DestroyElement()
{
    // Does nothing when no picture was made or it is already gone.
    if (elementGo)
        DivivUvozev::Object::Destroy(elementGo);
}

void StoryElemento::DescribeScriptClass(ScriptRuntime::ClassBuilder<StoryElemento>& b)
{
    using E = StoryElemento;
    // elementGo is registered with family access, in line with its protected place in the class.
    b.Name("", "StoryElemento")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("elementSprite", &E::elementSprite, ScriptRuntime::kFieldPublic)
        .Field("startPosition", &E::startPosition, ScriptRuntime::kFieldPublic)
        .Field("animationDuration", &E::animationDuration, ScriptRuntime::kFieldPublic)
        .Field("elementGo", &E::elementGo, ScriptRuntime::kFieldFamily)
        .Method<&E::CreateElement>("CreateElement")
        .Method<&E::PrepareTransition>("PrepareTransition")
        .Method<&E::ActivateElement>("ActivateElement")
        .Method<&E::PrepareAndActivateElement>("PrepareAndActivateElement")
        .Method<&E::DeactivateElement>("DeactivateElement")
        .Method<&E::DestroyElement>("DestroyElement")
        .Method<&E::DestroyElementCall>("DestroyElementCall");
}
