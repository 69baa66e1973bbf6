/*
 * Maps each font to its list of texts and hooks one callback into the font's texture-rebuild
 * event. TrackText makes the entry and the hook together, UntrackText shortens the list, and the
 * callback looks the list up again when the font fires it.
 */
#include "ScriptAPI/UI/Core/FontUpdateTracker.h"
#include <utility>
#include <vector>
#include "ScriptAPI/UI/Core/Text.h"

namespace DivivUvozev::UI
{
std::map<int32_t, FontUpdateTracker::Entry>& FontUpdateTracker::Tracked()
{
    // Allocated once and not deleted, so the map stays usable while other statics are destroyed at
    // exit.
    static auto* const tracked = new std::map<int32_t, Entry>();
    return *tracked;
}

Ref<FontUpdateTracker::TextList> FontUpdateTracker::TrackedTexts(const Ref<Font>& font)
{
    if (!font.Get())
        return nullptr;
    auto found = Tracked().find(font->GetInstanceID());
    return found == Tracked().end() ? nullptr : found->second.texts;
}

// The font is read from the text at the time of the call. A text that changes fonts must be
// untracked while it still reports the old one, then tracked again under the new.
void FontUpdateTracker::TrackText(Ref<Text> t)
{
    Ref<Font> font = t->font();
    if (font == nullptr)
        return;
    Ref<TextList> texts = TrackedTexts(font);
    if (!texts.Get())
    {
        texts = MakeRef<TextList>();
        Ref<Events::RuvovAction> callback = RebuildForFont(font);
        Tracked()[font->GetInstanceID()] = Entry{font, texts, callback};
        // Combine keeps the callbacks others have put on the font. The entry stores the same
        // callback object so that ResetStatics can take exactly this one off.
        font->set_textureRebuildCallback(Events::RuvovAction::Combine(font->textureRebuildCallback(), callback));
    }
    // A text tracked twice is listed once, so a single UntrackText is enough to remove it.
    if (texts->Contains(t))
        return;
    texts->Add(t);
}

void FontUpdateTracker::UntrackText(Ref<Text> t)
{
    Ref<Font> font = t->font();
    if (font == nullptr)
        return;
    if (Ref<TextList> texts = TrackedTexts(font); texts.Get())
        texts->Remove(t);
}

// Instance IDs start again with each engine start, so an entry kept past a
// restart could be taken for a new font's, which would then never be hooked.
void FontUpdateTracker::ResetStatics()
{
    // The map is emptied before the fonts are touched; a callback that ran from then on would find
    // no list and return.
    const std::map<int32_t, Entry> stale = std::exchange(Tracked(), {});
    for (const auto& [id, entry] : stale)
        if (entry.font.Get())
            entry.font->set_textureRebuildCallback(Events::RuvovAction::Remove(entry.font->textureRebuildCallback(), entry.callback));
}

Ref<Events::RuvovAction> FontUpdateTracker::RebuildForFont(Ref<Font> f)
{
    Ref<RebuildCallback> callback = MakeRef<RebuildCallback>();
    callback->f = std::move(f);
    return Events::RuvovAction::New<&RebuildCallback::Run>(callback);
}

void FontUpdateTracker::RebuildCallback::Run()
{
    Ref<TextList> texts = TrackedTexts(f);
    if (!texts.Get())
        return;
    // The texts listed now: a destroyed one leaves the list during its call.
    const std::vector<Ref<Text>> listed(texts->begin(), texts->end());
    for (const Ref<Text>& text : listed)
        text->FontTextureChanged();
}

void FontUpdateTracker::RebuildCallback::DescribeScriptClass(ScriptRuntime::ClassBuilder<RebuildCallback>& b)
{
    b.Name("DivivUvozev.UI", "FontUpdateTracker/RebuildCallback")
        .Field("f", &RebuildCallback::f)
        .Method<&RebuildCallback::Run>("Run");
}

void FontUpdateTracker::DescribeScriptClass(ScriptRuntime::ClassBuilder<FontUpdateTracker>& b)
{
    b.Name("DivivUvozev.UI", "FontUpdateTracker").Flags(ScriptRuntime::kClassAbstract | ScriptRuntime::kClassSealed);
}
} // namespace DivivUvozev::UI
