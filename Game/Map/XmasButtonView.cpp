/*
 * Start sets the button's sprite once, comparing the linked level view's number with the last
 * completed extra level in the saved progress.
 */
#include "Game/Map/XmasButtonView.h"

#include "Game/Data/PersistenceManager.h"

void XmasButtonView::Start()
{
    render = GetComponent<DivivUvozev::SpriteRenderer>();
    persist = PersistenceManager::Instance();
    if (!oldView)
        return;
    PassedSprite = oldView->noneActiveSprite;
    OnSprite = oldView->activeSprite;
    // With 4 as the last completed level, level 5 is Next, 4 and below are Passed, and 6 and above
    // are Unchanged.
    const Look look = LookFor(oldView->levelNumber, persist->LastCompletedExtraLevel());
    // Unchanged has to leave here, because the choice below treats every look other than Next as
    // Passed.
    if (look == Look::Unchanged || !render)
        return;
    render->set_sprite(look == Look::Next ? OnSprite : PassedSprite);
}

void XmasButtonView::DescribeScriptClass(ScriptRuntime::ClassBuilder<XmasButtonView>& b)
{
    using X = XmasButtonView;
    const auto hidden = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "XmasButtonView")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("oldView", &X::oldView, ScriptRuntime::kFieldPublic)
        .Field("PassedSprite", &X::PassedSprite, hidden)
        .Field("OnSprite", &X::OnSprite, hidden)
        .Field("render", &X::render, hidden)
        .Field("persist", &X::persist, hidden)
        .Method<&X::Start>("Start")
        .Method<&X::Update>("Update");
}
