/*
 * Plays a list of pictures and texts: TryNextElement walks storyElements from _currentElement and
 * starts entries until one must wait for a click or the story ends. An activating entry gets an
 * object from a prefab, is put in its starting state and then tweened; a deactivating entry tweens
 * out and destroys earlier objects with the same elementId. _elementCounterBetweenClicks rises as
 * entries are handled and falls as their tweens finish, and together with _storyClicked it decides
 * whether an entry waits. At the end the whole story shrinks and is destroyed; once _closingStory
 * is set, clicks start nothing more.
 */
#include "Game/Screens/StorySequence.h"

#include <algorithm>
#include <string>

#include "Game/Tween/Tween.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/UI/Core/Image.h"
#include "ScriptAPI/UI/Core/Text.h"

namespace
{
using DivivUvozev::Vector2;
using DivivUvozev::Vector3;

// UI elements are placed by a two-dimensional anchored position, so the z of the stored vectors is
// dropped.
Vector2 StoryXY(const Vector3& v) { return {v.x, v.y}; }
bool IsTextElement(const StorySequence::StoryElement& e) { return e.textType != StorySequence::StoryTextType::None; }

// Sets the alpha of the element's image, and of its first text for a text element.
void SetStoryAlpha(const StorySequence::StoryElement& e, float alpha)
{
    if (Ref<DivivUvozev::UI::Image> image = e.elementGo->GetComponent<DivivUvozev::UI::Image>())
    {
        // The colour is a copy: it has to be written back, and its red, green and blue stay as
        // they were.
        DivivUvozev::Color c = image->color();
        c.a = alpha;
        image->set_color(c);
    }
    if (!IsTextElement(e))
        return;
    if (Ref<DivivUvozev::UI::Text> text = e.elementGo->GetComponentInChildren<DivivUvozev::UI::Text>())
    {
        DivivUvozev::Color c = text->color();
        c.a = alpha;
        text->set_color(c);
    }
}
} // namespace

// Gives an empty reference for a level that is not in STORY_SEQUENCE_ARRAY, without looking for a
// prefab or logging an error.
Ref<DivivUvozev::GameObject> StorySequence::LoadStoryForLevel(int32_t level)
{
    if (std::find(STORY_SEQUENCE_ARRAY.begin(), STORY_SEQUENCE_ARRAY.end(), level) == STORY_SEQUENCE_ARRAY.end())
        return {};
    return LoadStory(level);
}

Ref<DivivUvozev::GameObject> StorySequence::LoadStory(int32_t level)
{
    if (Ref<DivivUvozev::GameObject> canvas = DivivUvozev::GameObject::Find(System::String::New("Canvas")))
    {
        // A story already under the canvas is returned whatever level was asked for, so no second
        // one is made beside it. The argument true also finds inactive ones, such as a story that
        // Start switched off.
        const System::ArrayOf<Ref<StorySequence>> stories = canvas->GetComponentsInChildren<StorySequence>(true);
        if (stories.Length() > 0)
            return stories[0]->gameObject();
    }
    // Level 7, for example, loads "Prefabs/Story/Sequences/StorySequence7". A missing prefab is
    // logged and gives an empty reference, so callers must check the result.
    const std::string path = "Prefabs/Story/Sequences/StorySequence" + std::to_string(level);
    Ref<DivivUvozev::Object> prefab = DivivUvozev::Resources::Load(System::String::New(path));
    if (!prefab)
    {
        DivivUvozev::Debug::LogError(System::String::New("StorySequence: no story prefab \"" + path + "\""));
        return {};
    }
    return DivivUvozev::As<DivivUvozev::GameObject>(DivivUvozev::Object::Instantiate(prefab));
}

void StorySequence::Start()
{
    _currentElement = 0;
    _elementCounterBetweenClicks = 0;
    _storyClicked = false;
    _closingStory = false;
    if (Ref<DivivUvozev::GameObject> canvas = DivivUvozev::GameObject::Find(System::String::New("Canvas")))
        transform()->SetParent(canvas->transform(), true);
    // Moving under the canvas with true keeps the world placement and so changes the local values.
    // Position, size and scale are therefore reset after the move, not before.
    if (Ref<DivivUvozev::RectTransform> rect = GetComponent<DivivUvozev::RectTransform>())
    {
        rect->set_anchoredPosition({0, 0});
        rect->set_sizeDelta({0, 0});
    }
    transform()->set_localScale({1, 1, 1});
    // A story meant for the end of the level is switched off with no entry started; the others
    // begin at once.
    if (playOnEndOfLevel)
        gameObject()->SetActive(false);
    else
        TryNextElement();
}

void StorySequence::StoryClicked()
{
    // The flag must be set before the walk, which reads it for the waiting entry. A click is
    // accepted while tweens are still running and does not wait for them.
    _storyClicked = true;
    TryNextElement();
}

void StorySequence::SkipStory()
{
    // Set first so that a click during the closing tween cannot start another entry.
    // _currentElement stays where it is, and EndStorySequence takes its delay from that entry.
    _closingStory = true;
    EndStorySequence();
}

void StorySequence::TryNextElement()
{
    // Each pass either returns or moves on by one entry, so the loop ends at the latest behind the
    // last one.
    for (;;)
    {
        const bool inside = _currentElement < storyElements->Count();
        // A working copy, written back to the list after activation. Without that, elementGo would
        // be lost and a later deactivating entry could not find the object.
        StoryElement e = inside ? (*storyElements)[_currentElement] : StoryElement{};
        // An OnClick entry waits only while the counter is above 0, so one at the very start plays
        // without a click. With three entries where the first and third are OnClick, the first two
        // start at once, the counter is 2 and the third waits.
        if (inside && e.startCondition == StoryElementStartCondition::OnClick && !_storyClicked &&
            _elementCounterBetweenClicks > 0)
            return;
        if (_closingStory)
            return;
        // An entry without a sprite ends the story, and this holds for text and deactivating
        // entries too. As the click check comes earlier, a last entry with OnClick and no sprite
        // keeps the story open until the player clicks; without one, the story closes in the same
        // walk that started its last entry.
        if (!inside || !e.storySprite)
        {
            _closingStory = true;
            EndStorySequence();
            return;
        }
        if (e.elementAction == StoryElementAction::Activate)
        {
            // Without a prefab there is no object to animate, so the story is closed and does not
            // stay stuck on this entry.
            if (!CreateElement(e))
            {
                _closingStory = true;
                EndStorySequence();
                return;
            }
            PrepareTransition(e);
            ActivateElement(e);
            (*storyElements)[_currentElement] = e;
        }
        else
        {
            // Only entries before this one are searched, as later ones have no object yet. Every
            // earlier entry with the same elementId and an object is tweened out, not just the
            // nearest.
            for (int32_t i = 0; i < _currentElement; ++i)
            {
                StoryElement& earlier = (*storyElements)[i];
                if (earlier.elementId != e.elementId || !earlier.elementGo)
                    continue;
                // The deactivating entry supplies the timing and transition of the exit, while the
                // object to move still comes from the earlier entry.
                earlier = UpdateElement(earlier, e);
                DeactivateElement(earlier);
            }
        }
        ++_elementCounterBetweenClicks;
        ++_currentElement;
        // A click is used up by one entry, so the next OnClick entry needs a click of its own if
        // the counter is above 0.
        _storyClicked = false;
    }
}

Ref<DivivUvozev::GameObject> StorySequence::PrefabFor(StoryTextType type) const
{
    switch (type)
    {
    case StoryTextType::SmallRight: return smallRightTextPrefab;
    case StoryTextType::SmallLeft: return smallLeftTextPrefab;
    case StoryTextType::BigRight: return bigRightTextPrefab;
    case StoryTextType::BigLeft: return bigLeftTextPrefab;
    case StoryTextType::None: break;
    }
    // Plain pictures use the general prefab, as would a value outside the enum.
    return elementPrefab;
}

// Stores the new object in the caller's element and returns false, with the element unchanged,
// when the prefab is not set. The steps that follow need elementGo and must not run after false.
bool StorySequence::CreateElement(StoryElement& e)
{
    Ref<DivivUvozev::GameObject> prefab = PrefabFor(e.textType);
    if (!prefab)
    {
        DivivUvozev::Debug::LogError(System::String::New("StorySequence: an element's prefab is not set"));
        return false;
    }
    e.elementGo = DivivUvozev::As<DivivUvozev::GameObject>(DivivUvozev::Object::Instantiate(prefab));
    // With false the object keeps its local values under the new parent; position, size and scale
    // are then set explicitly.
    e.elementGo->transform()->SetParent(transform(), false);
    if (Ref<DivivUvozev::RectTransform> rect = e.elementGo->GetComponent<DivivUvozev::RectTransform>())
    {
        rect->set_anchoredPosition(StoryXY(e.startPosition));
        rect->set_sizeDelta({0, 0});
    }
    e.elementGo->transform()->set_localScale({1, 1, 1});
    Ref<DivivUvozev::UI::Image> image = e.elementGo->GetComponent<DivivUvozev::UI::Image>();
    // A text entry fills in its text and font size and leaves the prefab's own image in place;
    // storySprite is shown for plain pictures only.
    if (IsTextElement(e))
    {
        if (Ref<DivivUvozev::UI::Text> text = e.elementGo->GetComponentInChildren<DivivUvozev::UI::Text>())
        {
            text->set_text(e.text);
            text->set_fontSize(e.fontSize);
        }
    }
    else if (image)
    {
        image->set_sprite(e.storySprite);
        // A scale of -1 in x mirrors the picture from left to right.
        if (e.flipSprite)
            e.elementGo->transform()->set_localScale({-1, 1, 1});
    }
    if (image)
    {
        image->set_preserveAspect(true);
        // The native size is taken from the sprite, so this has to come after set_sprite.
        image->SetNativeSize();
    }
    // Later siblings are drawn on top, and each new element is added last. The skip button is
    // moved behind it in the order so that it stays visible and can be tapped.
    if (skipButton)
        skipButton->SetAsLastSibling();
    return true;
}

// Must run before ActivateElement, or the tween would start from the finished look. A Position
// transition needs nothing here, since CreateElement has already put the object at startPosition.
void StorySequence::PrepareTransition(const StoryElement& e)
{
    if (e.transitionType == StoryElementTransition::Alpha)
        SetStoryAlpha(e, 0);
    else if (e.transitionType == StoryElementTransition::Scale)
        e.elementGo->transform()->set_localScale({0, 0, 0});
}

void StorySequence::ActivateElement(const StoryElement& e)
{
    const Ref<StorySequence> self(this);
    Ref<TweenHandle> entry;
    switch (e.transitionType)
    {
    case StoryElementTransition::Position:
        entry = Tween::MoveAnchored(e.elementGo, StoryXY(e.endPosition), e.animationDuration);
        break;
    case StoryElementTransition::Alpha:
        entry = Tween::Alpha(e.elementGo, 1, e.animationDuration);
        // Picture and text fade in separate tweens with the same delay. Only the picture's tween
        // gets the completion call, so the counter falls once for the entry.
        if (IsTextElement(e))
            Tween::TextAlpha(e.elementGo, 1, e.animationDuration)->SetDelay(e.startTime);
        break;
    case StoryElementTransition::Scale: entry = Tween::Scale(e.elementGo, {1, 1, 1}, e.animationDuration); break;
    }
    // The shared ending for all three transitions: wait startTime, then report to ActionComplete
    // when the tween is done.
    entry->SetDelay(e.startTime)->SetOnComplete(
        TweenRecord::CompleteCall::New<&StorySequence::ActionComplete>(self), nullptr);
}

void StorySequence::DeactivateElement(const StoryElement& e)
{
    const Ref<StorySequence> self(this);
    Ref<TweenHandle> exit;
    switch (e.transitionType)
    {
    case StoryElementTransition::Position:
        // The exit moves to startPosition, which UpdateElement has taken from the deactivating
        // entry. That entry can therefore send the object off to a different side than it came
        // from.
        exit = Tween::MoveAnchored(e.elementGo, StoryXY(e.startPosition), e.animationDuration);
        break;
    case StoryElementTransition::Alpha:
        exit = Tween::Alpha(e.elementGo, 0, e.animationDuration);
        if (IsTextElement(e))
            Tween::TextAlpha(e.elementGo, 0, e.animationDuration)->SetDelay(e.startTime);
        break;
    case StoryElementTransition::Scale: exit = Tween::Scale(e.elementGo, {0, 0, 0}, e.animationDuration); break;
    }
    // The object travels as the call's argument, so DestroyElement knows which one to remove even
    // when several exits run at the same time.
    exit->SetOnComplete(TweenRecord::CompleteCall::New<&StorySequence::DestroyElement>(self), e.elementGo);
}

// Lowers the count that TryNextElement raised for this entry. It does not continue the story; a
// waiting entry still needs StoryClicked.
void StorySequence::ActionComplete(Ref<System::Object>) { --_elementCounterBetweenClicks; }

void StorySequence::DestroyElement(Ref<System::Object> element)
{
    --_elementCounterBetweenClicks;
    // The argument arrives as a general object; if it is not a game object, only the counter
    // changes.
    if (Ref<DivivUvozev::GameObject> go = DivivUvozev::As<DivivUvozev::GameObject>(element))
        DivivUvozev::Object::Destroy(go);
}

// Copies position, timing, transition, condition and action from the second entry and keeps the
// id, sprite, text and elementGo of the first. Both inputs stay unchanged, so the caller has to
// store the result.
StorySequence::StoryElement StorySequence::UpdateElement(const StoryElement& element, const StoryElement& from)
{
    StoryElement updated = element;
    updated.startPosition = from.startPosition;
    updated.endPosition = from.endPosition;
    updated.startTime = from.startTime;
    updated.animationDuration = from.animationDuration;
    updated.transitionType = from.transitionType;
    updated.startCondition = from.startCondition;
    updated.elementAction = from.elementAction;
    return updated;
}

// Works on its own copy and leaves the list alone, so the caller must keep the returned element to
// reach its object. If creation failed, the element comes back without one.
StorySequence::StoryElement StorySequence::PrepareAndActivateElement(StoryElement element)
{
    if (CreateElement(element))
    {
        PrepareTransition(element);
        ActivateElement(element);
    }
    return element;
}

void StorySequence::EndStorySequence()
{
    // The closing waits for the current entry's animationDuration: at 0.5 the story stands for
    // half a second before it shrinks. Behind the last entry there is none to read, and the delay
    // is 0.
    const bool inside = _currentElement < storyElements->Count();
    const float delay = inside ? (*storyElements)[_currentElement].animationDuration : 0;
    Tween::Scale(gameObject(), {0, 0, 0}, kClosingSeconds)
        ->SetDelay(delay)
        ->SetOnComplete(TweenRecord::CompleteCall::New<&StorySequence::DestroyStory>(Ref<StorySequence>(this)), nullptr);
}

// Destroying the story's own object also removes the elements still parented to it.
void StorySequence::DestroyStory(Ref<System::Object>) { DivivUvozev::Object::Destroy(gameObject()); }

// Registers the fields set in the prefabs and the methods called by name; the steps used only
// inside the walk, such as CreateElement, are left out.
void StorySequence::DescribeScriptClass(ScriptRuntime::ClassBuilder<StorySequence>& b)
{
    using S = StorySequence;
    b.Name("", "StorySequence")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("playOnEndOfLevel", &S::playOnEndOfLevel, ScriptRuntime::kFieldPublic)
        .Field("storyElements", &S::storyElements, ScriptRuntime::kFieldPublic)
        .Field("elementPrefab", &S::elementPrefab, ScriptRuntime::kFieldPublic)
        .Field("smallLeftTextPrefab", &S::smallLeftTextPrefab, ScriptRuntime::kFieldPublic)
        .Field("smallRightTextPrefab", &S::smallRightTextPrefab, ScriptRuntime::kFieldPublic)
        .Field("bigLeftTextPrefab", &S::bigLeftTextPrefab, ScriptRuntime::kFieldPublic)
        .Field("bigRightTextPrefab", &S::bigRightTextPrefab, ScriptRuntime::kFieldPublic)
        .Field("skipButton", &S::skipButton, ScriptRuntime::kFieldPublic)
        .Method<&S::LoadStoryForLevel>("LoadStoryForLevel")
        .Method<&S::Start>("Start")
        .Method<&S::StoryClicked>("StoryClicked")
        .Method<&S::SkipStory>("SkipStory")
        .Method<&S::ActionComplete>("ActionComplete")
        .Method<&S::DestroyElement>("DestroyElement")
        .Method<&S::DestroyStory>("DestroyStory");
}

void StorySequence::StoryElement::DescribeScriptClass(ScriptRuntime::ClassBuilder<StoryElement>& b)
{
    using E = StoryElement;
    // The slash marks a class nested in StorySequence, and the serializable flag lets the list
    // entries be stored with the story prefab.
    b.Name("", "StorySequence/StoryElement")
        .Flags(ScriptRuntime::kClassSerializable)
        .Field("elementId", &E::elementId, ScriptRuntime::kFieldPublic)
        .Field("storySprite", &E::storySprite, ScriptRuntime::kFieldPublic)
        .Field("textType", &E::textType, ScriptRuntime::kFieldPublic)
        .Field("text", &E::text, ScriptRuntime::kFieldPublic)
        .Field("fontSize", &E::fontSize, ScriptRuntime::kFieldPublic)
        .Field("flipSprite", &E::flipSprite, ScriptRuntime::kFieldPublic)
        .Field("startPosition", &E::startPosition, ScriptRuntime::kFieldPublic)
        .Field("endPosition", &E::endPosition, ScriptRuntime::kFieldPublic)
        .Field("startTime", &E::startTime, ScriptRuntime::kFieldPublic)
        .Field("animationDuration", &E::animationDuration, ScriptRuntime::kFieldPublic)
        .Field("transitionType", &E::transitionType, ScriptRuntime::kFieldPublic)
        .Field("startCondition", &E::startCondition, ScriptRuntime::kFieldPublic)
        .Field("elementAction", &E::elementAction, ScriptRuntime::kFieldPublic)
        .Field("elementGo", &E::elementGo, ScriptRuntime::kFieldPublic);
}

void StorySequence::RegisterElementClasses(ScriptRuntime::Image& image)
{
    // The enums need only their nested names registered, while StoryElement brings its fields
    // through its own DescribeScriptClass.
    ScriptRuntime::ClassBuilder<StoryTextType>(image).Name("", "StorySequence/StoryTextType");
    ScriptRuntime::ClassBuilder<StoryElementTransition>(image).Name("", "StorySequence/StoryElementTransition");
    ScriptRuntime::ClassBuilder<StoryElementStartCondition>(image).Name("", "StorySequence/StoryElementStartCondition");
    ScriptRuntime::ClassBuilder<StoryElementAction>(image).Name("", "StorySequence/StoryElementAction");
    ScriptRuntime::RegisterClass<StoryElement>(image);
}
