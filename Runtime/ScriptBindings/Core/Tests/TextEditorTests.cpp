// The copy buffer and the text editor's copy and paste as the UI input
// field's clipboard uses them: a fresh editor per read and per write.
#include "Runtime/Base/ProcessSettings.h"
#include "Runtime/ScriptBindings/Core/Tests/BindingsTestSupport.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/IMGUI/TextEditor.h"

namespace BindingsTests
{
namespace S = DivivUvozev;

// Each test builds its own editor, sets the caret and the other end of the selection through pos
// and selectPos, then checks the text left behind or the shared copy buffer. That buffer lives
// outside the fixture, so what one test puts there would reach the next if it were not emptied in
// between.
class TextEditorTest : public BindingsTest
{
protected:
    void TearDown() override
    {
        SetCopyBuffer("");
        BindingsTest::TearDown();
    }
    static Ref<S::TextEditor> EditorWith(const char16_t* text)
    {
        Ref<S::TextEditor> editor = MakeRef<S::TextEditor>();
        editor->content = S::GUIContent::New(System::String::New(std::u16string_view(text)));
        return editor;
    }
    static std::u16string Text(const Ref<S::TextEditor>& editor) { return std::u16string(editor->content->text()->View()); }
};

TEST_F(TextEditorTest, TheCopyBufferStartsEmptyAndKeepsWhatIsSet)
{
    EXPECT_EQ(S::GUIUtility::systemCopyBuffer()->Length(), 0);
    // The emoji is a surrogate pair in UTF-16, so the round trip also covers text outside the
    // basic plane.
    S::GUIUtility::set_systemCopyBuffer(System::String::New(u"caf\u00e9 \U0001F600"));
    EXPECT_EQ(std::u16string(S::GUIUtility::systemCopyBuffer()->View()), u"caf\u00e9 \U0001F600");
    // Null is accepted and reads back as an empty string, not as null.
    S::GUIUtility::set_systemCopyBuffer(nullptr);
    EXPECT_EQ(S::GUIUtility::systemCopyBuffer()->Length(), 0);
}

TEST_F(TextEditorTest, FocusThenCopyPutsTheWholeSingleLineContentInTheBuffer)
{
    Ref<S::TextEditor> editor = EditorWith(u"hello");
    editor->OnFocus();
    EXPECT_EQ(editor->pos, 0);
    EXPECT_EQ(editor->selectPos, 5);
    editor->Copy();
    EXPECT_EQ(GetCopyBuffer(), "hello");

    // A known text in the buffer tells a copy that does nothing from one that clears it.
    SetCopyBuffer("kept");
    Ref<S::TextEditor> empty = EditorWith(u"");
    empty->OnFocus();
    empty->Copy(); // an empty selection copies nothing
    EXPECT_EQ(GetCopyBuffer(), "kept");
    Ref<S::TextEditor> secret = EditorWith(u"secret");
    // OnFocus runs here as well, but Copy leaves the buffer alone for a password field.
    secret->isPasswordField = true;
    secret->OnFocus();
    secret->Copy();
    EXPECT_EQ(GetCopyBuffer(), "kept");
}

TEST_F(TextEditorTest, PasteReplacesTheSelectionAndAnEmptyBufferPastesNothing)
{
    Ref<S::TextEditor> editor = EditorWith(u"abcdef");
    // The caret may lie after selectPos: 4 and 1 select "bcd", "XY" takes its place, and both
    // indices end at 1 + 2 = 3.
    editor->pos = 4;
    editor->selectPos = 1;
    SetCopyBuffer("XY");
    EXPECT_TRUE(editor->Paste());
    EXPECT_EQ(Text(editor), u"aXYef");
    EXPECT_EQ(editor->pos, 3);
    EXPECT_EQ(editor->selectPos, 3);

    SetCopyBuffer("");
    EXPECT_FALSE(editor->Paste());
    EXPECT_EQ(Text(editor), u"aXYef");

    // No content is assigned here, so Paste has to work on what a new editor starts with.
    Ref<S::TextEditor> fresh = MakeRef<S::TextEditor>();
    SetCopyBuffer("pasted");
    EXPECT_TRUE(fresh->Paste());
    EXPECT_EQ(Text(fresh), u"pasted");
}

TEST_F(TextEditorTest, IndicesBeyondTheTextAreCutToItsLength)
{
    Ref<S::TextEditor> editor = EditorWith(u"abc");
    // 10 is cut to the length 3, so the selection runs from 1 to 3 and "bc" goes.
    editor->pos = 10;
    editor->selectPos = 1;
    EXPECT_TRUE(editor->DeleteSelection());
    EXPECT_EQ(Text(editor), u"a");
    // Both indices are cut to 1, the length of "a". That leaves nothing to delete, hence false,
    // and "z" goes in at the end.
    editor->pos = editor->selectPos = 7;
    EXPECT_FALSE(editor->DeleteSelection());
    editor->ReplaceSelection(System::String::New("z"));
    EXPECT_EQ(Text(editor), u"az");
}
} // namespace BindingsTests
