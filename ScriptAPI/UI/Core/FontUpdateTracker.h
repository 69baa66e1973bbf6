#pragma once
// DivivUvozev.UI.FontUpdateTracker: per font, the texts drawn with it, so
// that a rebuild of the font's glyph texture refreshes each of them. A font
// gets one rebuild callback from the tracker, however many texts it tracks;
// its entry stays once made.
#include <map>
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/Core/Assets.h"

namespace DivivUvozev::UI
{
class Text;

class FontUpdateTracker : public System::Object
{
public:
    using TextList = System::Collections::Generic::List<Ref<Text>>;

    static void TrackText(Ref<Text> t);
    static void UntrackText(Ref<Text> t);
    // The texts tracked for a font, or null when it never had one.
    static Ref<TextList> TrackedTexts(const Ref<Font>& font);
    // Forgets every tracked font and takes the tracker's callback off each.
    static void ResetStatics();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FontUpdateTracker>& b);

private:
    struct Entry
    {
        Ref<Font> font;
        Ref<TextList> texts;
        Ref<Events::RuvovAction> callback;  // the one the font was given
    };
    // Keyed by the font's instance ID: engine-object identity.
    static std::map<int32_t, Entry>& Tracked();
    static Ref<Events::RuvovAction> RebuildForFont(Ref<Font> f);

public:
    // The callback a font holds: refreshes the texts listed for it.
    class RebuildCallback : public System::Object
    {
    public:
        Ref<Font> f;
        void Run();
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RebuildCallback>& b);
    };
};
} // namespace DivivUvozev::UI
