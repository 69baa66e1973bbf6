/*
 * Builds stack texts from recorded method frames and rewrites stack texts that came in the
 * runtime's form. Live stacks and exceptions share one path: frames go through FormatFrames and
 * AppendFrame, one line each, and an exception chain adds its "Rethrow as" lines between them. The
 * rewriting path works on plain text, line by line, and needs the project folder that
 * SetProjectFolder stored earlier for the current runtime state. That folder is the one piece of
 * shared state and is read and written under its lock.
 */
#include "ScriptAPI/Core/StackTraceUtility.h"
#include <mutex>
#include <unordered_set>
#include <vector>
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Method.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ShadowStack.h"
#include "Platform/ScriptRuntime/StateObject.h"
#include "Platform/ScriptRuntime/Type.h"

namespace DivivUvozev
{
namespace
{
// The project folder the engine hands over, kept for one runtime state; any
// thread that builds a trace reads it.
struct ProjectFolderState
{
    std::mutex lock;
    std::string folder;
};

// Hands out a copy made under the lock, so the caller can go on using it while another thread sets
// a new folder. Without a state object the folder reads as empty, the same as one never set.
std::string ProjectFolder()
{
    ProjectFolderState* state = ScriptRuntime::FindStateObject<ProjectFolderState>();
    if (!state)
        return {};
    std::lock_guard lock(state->lock);
    return state->folder;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The prefixes end in a dot, so "System.String:Concat" matches while a script class named
// "SystemsPanel" does not. Only the start of the line counts, and case matters.
bool IsSystemLine(std::string_view line)
{
    for (std::string_view prefix : {"RuvovEditor.", "DivivUvozev.", "System.", "RuvovScript.Lang.", "Boo.Lang."})
        if (line.starts_with(prefix))
            return true;
    return false;
}

// One pass from left to right; text that only comes together through a removal is not searched
// again. The piece to remove must not be empty: find would then match at the same place forever
// and the loop would not end.
void RemoveAll(std::string& text, std::string_view what)
{
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at; (at = text.find(what, from)) != std::string::npos; from = at + what.size())
        out.append(text, from, at - from);
    out.append(text, from);
    text = std::move(out);
}

// A method Open(Int32) of class Door in namespace Game gives "Game.Door:Open(Int32)"; without a
// namespace the line starts at "Door". Parameter types are written by their short names, and one
// without a class as "Object".
void AppendFrame(std::string& text, const ScriptRuntime::Method* method)
{
    const ScriptRuntime::Class* owner = method ? method->parent : nullptr;
    if (!owner)
        return;
    if (!owner->nameSpace.empty())
        text.append(owner->nameSpace).append(".");
    text.append(owner->name).append(":").append(method->name).append("(");
    for (size_t i = 0; i < method->params.size(); ++i)
    {
        if (i)
            text.append(", ");
        const ScriptRuntime::Class* klass = method->params[i]->klass;
        text.append(klass ? std::string_view(klass->name) : std::string_view("Object"));
    }
    text.append(")\n");
}

// One line a frame, in the order given.
template <class Frames>
std::string FormatFrames(Frames first, Frames last)
{
    std::string text;
    if (first != last)
        text.reserve(255);
    for (; first != last; ++first)
        AppendFrame(text, *first);
    return text;
}

// The caller's frames: the innermost is dropped when it is the named method
// of this class, run through an invocation. Read in place, innermost first.
std::string CurrentStackText(std::string_view ownMethod)
{
    std::span<const ScriptRuntime::Method* const> outermostFirst = ScriptRuntime::RecordedShadowFrames();
    auto frame = outermostFirst.rbegin();
    if (frame != outermostFirst.rend() && *frame && (*frame)->name == ownMethod && (*frame)->parent &&
        (*frame)->parent->name == "StackTraceUtility")
        ++frame;
    return FormatFrames(frame, outermostFirst.rend());
}

// The class name stands without its namespace, as in "ArgumentException: bad id". A message of
// nothing but white space is left out with its colon; any other is kept untrimmed.
std::string ClassAndMessage(const System::Exception& e)
{
    std::string text = e.GetClass()->name;
    std::string message = e.Message() ? e.Message()->ToUTF8() : std::string();
    if (!Trimmed(message).empty())
        text += ": " + message;
    return text;
}
} // namespace

std::string FormatStackFrames(std::span<const ScriptRuntime::Method* const> frames)
{
    return FormatFrames(frames.begin(), frames.end());
}

Ref<System::String> StackTraceUtility::ExtractStackTrace()
{
    // The name must be the one the frame's method carries, or this call's own frame stays in the
    // text.
    std::string text = CurrentStackText("ExtractStackTrace");
    return text.empty() ? System::String::Empty() : System::String::New(text);
}

void StackTraceUtility::SetProjectFolder(Ref<System::String> folder)
{
    ProjectFolderState& state = ScriptRuntime::StateObject<ProjectFolderState>();
    std::lock_guard lock(state.lock);
    // A null folder is stored as an empty one, which PostprocessStackText refuses once a line
    // needs it.
    state.folder = folder ? folder->ToUTF8() : std::string();
}

bool StackTraceUtility::IsSystemStacktraceType(Ref<System::Object> name)
{
    System::Object* object = name.operator->();  // raises on null
    auto* text = dynamic_cast<System::String*>(object);
    if (!text)
        ScriptRuntime::Raise<System::InvalidCastException>("Cannot cast from source type to destination type.");
    return IsSystemLine(text->ToUTF8());
}

Ref<System::String> StackTraceUtility::ExtractStringFromException(Ref<System::Object> exception)
{
    Ref<System::String> message = System::String::New("");
    Ref<System::String> stackTrace = System::String::New("");
    ExtractStringFromExceptionInternal(std::move(exception), message, stackTrace);
    return System::String::New(message->ToUTF8() + "\n" + stackTrace->ToUTF8());
}

void StackTraceUtility::ExtractStringFromExceptionInternal(Ref<System::Object> exceptiono, Ref<System::String>& message,
                                                           Ref<System::String>& stackTrace)
{
    if (!exceptiono.Get())
        ScriptRuntime::Raise<System::ArgumentException>("ExtractStringFromExceptionInternal called with null exception");
    auto* outer = dynamic_cast<System::Exception*>(exceptiono.Get());
    if (!outer)
        ScriptRuntime::Raise<System::ArgumentException>(
            "ExtractStringFromExceptionInternal called with an exceptoin that was not of type System.Exception");

    // Each step puts text in front of the trace; the pieces are kept in
    // reverse and joined once, so deep chains stay linear. A chain that comes
    // back to an exception already seen ends there.
    std::vector<std::string> reversed;
    // True while all text gathered so far is empty. Only then does an exception's frame text go in
    // without a line break after it, so that a chain whose outer exceptions have no frames does
    // not start with stray blank lines.
    bool traceEmpty = true;
    std::string lastText;
    std::unordered_set<const System::Exception*> seen;
    // Walks from the outermost exception inwards. For A with inner B the pieces are A's frames,
    // "Rethrow as A: ...", B's frames; read backwards they give B's frames, the rethrow line, then
    // A's frames, so the origin of the error comes first.
    for (const System::Exception* ex = outer; ex && seen.insert(ex).second; ex = ex->InnerException().Get())
    {
        std::string own = FormatStackFrames(ex->RaisedFrames());
        if (traceEmpty)
            reversed.push_back(std::move(own));
        else
            reversed.push_back(std::move(own) + "\n");
        traceEmpty = traceEmpty && reversed.back().empty();
        // Overwritten at each step, so the message handed back is that of the innermost exception
        // reached, not of the one passed in.
        lastText = ClassAndMessage(*ex);
        if (ex->InnerException().Get())
        {
            reversed.push_back("Rethrow as " + lastText + "\n");
            traceEmpty = false;
        }
    }
    std::string text;
    for (auto piece = reversed.rbegin(); piece != reversed.rend(); ++piece)
        text += *piece;
    text += "\n";
    // After the exception's own frames comes the stack of whoever asks for the text, which shows
    // where the exception was handled.
    text += CurrentStackText("ExtractStringFromExceptionInternal");
    // Both results are assigned only here, so a call that raises on its argument leaves the
    // caller's strings as they were.
    message = System::String::New(lastText);
    stackTrace = System::String::New(text);
}

std::string PostprocessStackText(std::string_view text, bool strip)
{
    // Lines are split before any is judged, because the strip rule looks at the line after the
    // current one. "a\nb\n" gives "a", "b" and an empty last line, which the loop below skips.
    std::vector<std::string_view> lines;
    for (size_t from = 0;;)
    {
        size_t end = text.find('\n', from);
        lines.push_back(Trimmed(text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from)));
        if (end == std::string_view::npos)
            break;
        from = end + 1;
    }
    // Read once, so all lines are cut by the same folder even if another thread sets a new one
    // meanwhile.
    const std::string folder = ProjectFolder();
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < lines.size(); ++i)
    {
        std::string_view view = lines[i];
        if (view.empty() || view.starts_with("in (unmanaged)"))
            continue;
        // Ends the whole text here: this line and everything below it are dropped.
        if (strip && view.starts_with("RuvovEditor.EditorGUIUtility:RenderGameViewCameras"))
            break;
        // A run of engine and system lines shrinks to its last one, the call nearest the script
        // code, and that one loses its " (at" file part. The very last entry has no next line to
        // compare with and is kept as it is.
        if (strip && i + 1 < lines.size() && IsSystemLine(view))
        {
            if (IsSystemLine(lines[i + 1]))
                continue;
            if (size_t at = view.find(" (at"); at != std::string_view::npos)
                view = view.substr(0, at);
        }
        // These frames are dropped whether or not strip is set, wherever in the line the mark
        // stands.
        if (view.find("(wrapper managed-to-native)") != std::string_view::npos ||
            view.find("(wrapper delegate-invoke)") != std::string_view::npos ||
            view.find("at <0x00000> <unknown method>") != std::string_view::npos)
            continue;
        if (strip && view.starts_with("[") && view.ends_with("]"))
            continue;
        if (view.starts_with("at "))
            view.remove_prefix(3);
        // With the folder "C:\proj\", "at Game.Door:Open () [0x00012] in C:\proj\Door.cs:7" ends
        // as "Game.Door:Open () (at Door.cs:7)". Cutting out the bracketed offset leaves two
        // spaces before "in", and the last step below looks for just that form, so the offset has
        // to go first.
        std::string line(view);
        if (size_t start = line.find("[0x"); start != std::string::npos)
            if (size_t end = line.find(']', start); end != std::string::npos && end > start)
                line.erase(start, end - start + 1);
        RemoveAll(line, "  in <filename unknown>:0");
        // RemoveAll would not return for an empty folder. The test sits inside the loop, so a text
        // whose lines are all skipped passes without a folder.
        if (folder.empty())
            ScriptRuntime::Raise<System::ArgumentException>("The text to remove is empty");
        // The folder is matched with the slashes it was given in, as backslashes are turned only
        // afterwards.
        RemoveAll(line, folder);
        for (char& c : line)
            if (c == '\\')
                c = '/';
        // The last "  in " is taken, so the same letters earlier in the line stay untouched.
        if (size_t k = line.rfind("  in "); k != std::string::npos)
        {
            line.replace(k, 5, " (at ");
            line += ")";
        }
        out += line;
        out += "\n";
    }
    return out;
}

Ref<System::String> StackTraceUtility::PostprocessStacktrace(Ref<System::String> oldString, bool strip)
{
    if (!oldString.Get())
        return System::String::New("");
    return System::String::New(PostprocessStackText(oldString->ToUTF8(), strip));
}

void StackTraceUtility::DescribeScriptClass(ScriptRuntime::ClassBuilder<StackTraceUtility>& b)
{
    b.Name("DivivUvozev", "StackTraceUtility")
        .Method<&StackTraceUtility::ExtractStackTrace>("ExtractStackTrace")
        .Method<&StackTraceUtility::SetProjectFolder>("SetProjectFolder")
        .Method<&StackTraceUtility::IsSystemStacktraceType>("IsSystemStacktraceType")
        .Method<&StackTraceUtility::ExtractStringFromException>("ExtractStringFromException")
        .Method<&StackTraceUtility::PostprocessStacktrace>("PostprocessStacktrace")
        .Method<&StackTraceUtility::ExtractStringFromExceptionInternal>("ExtractStringFromExceptionInternal");
}
} // namespace DivivUvozev
