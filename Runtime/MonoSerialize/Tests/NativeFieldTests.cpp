/*
 * Exercises script fields whose data lives in a native engine object: rect offset, curve,
 * gradient, GUI style and an array of styles. The tests write a Natives object to bytes, compare
 * slices at fixed offsets with hand-built ones, and read the bytes into a fresh object. They also
 * pin down when a null field gets a new object, when the style callback runs, and how remapping
 * and type trees treat the same fields. The offsets hold only while the fields before them keep
 * their sizes.
 */
#include "Runtime/MonoSerialize/Tests/FieldFixture.h"

#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"

#include <gtest/gtest.h>

using namespace FieldFixture;

namespace
{
class NativeFieldTest : public ::testing::Test
{
protected:
    void SetUp() override { Start(); }
    void TearDown() override { ForgetEngineObjects(); }
};

// Stream offsets of the fields of Natives.
constexpr std::size_t kCurveAt = 16;
// 16 bytes for the four ints of the rect offset, then 12 for a curve without keys. A curve with
// keys would move this and the next offset.
constexpr std::size_t kGradientAt = 28;
// A gradient has a fixed size of 68 bytes: 8 colours of 4, 8 + 8 times of 2, two count bytes and 2
// of padding, so 28 + 68 = 96.
constexpr std::size_t kStyleAt = 96;
// Valid for the sample style with its name "ab"; the name is the one part of a style with a
// variable length.
constexpr std::size_t kStyleSize = 316;

Bytes Slice(const Bytes& bytes, std::size_t at, std::size_t size)
{
    return Bytes(bytes.begin() + at, bytes.begin() + at + size);
}

// m_ClipOffset gets a value although the stream does not carry it, so a round trip visibly loses
// it.
GUIStyleRecord SampleStyle()
{
    GUIStyleRecord style;
    style.m_Name = "ab";
    style.m_States[1].m_Background = 42;
    style.m_States[7].m_TextColor = {1, 0, 0, 1};
    style.m_Padding = {1, 2, 3, 4};
    style.m_Font = 44;
    style.m_Alignment = 4;
    style.m_WordWrap = true;
    style.m_RichText = false;
    style.m_TextClipping = 1;
    style.m_ImagePosition = 2;
    style.m_ContentOffset = {5, 6};
    style.m_ClipOffset = {9, 9};
    style.m_FixedWidth = 7;
    style.m_FixedHeight = 8;
    style.m_FontSize = 11;
    style.m_FontStyle = 2;
    style.m_StretchWidth = false;
    style.m_StretchHeight = true;
    return style;
}

// The parts add up to kStyleSize: name 8, states 8 * 24 = 192, offsets 4 * 16 = 64, font 8, three
// ints 12, flags 4, two ints 8, four floats 16, stretch flags 4, together 316.
Bytes SampleStyleBytes()
{
    Bytes b = {2, 0, 0, 0, 'a', 'b', 0, 0};  // m_Name: count, bytes, align (the second align adds nothing)
    for (int state = 0; state < 8; ++state)
    {
        PutWord(b, state == 1 ? 42 : 0);  // m_Background {instance ID, 0}
        PutWord(b, 0);
        float red = state == 7 ? 1.f : 0.f;
        for (float f : {red, 0.f, 0.f, 1.f})
            PutFloat(b, f);
    }
    for (int offset = 0; offset < 4; ++offset)  // border, margin, padding, overflow
        for (int i = 1; i <= 4; ++i)
            PutWord(b, offset == 2 ? i : 0);
    PutWord(b, 44);  // m_Font
    PutWord(b, 0);
    PutWord(b, 11);  // m_FontSize and m_FontStyle come before m_Alignment
    PutWord(b, 2);
    PutWord(b, 4);
    b.insert(b.end(), {1, 0, 0, 0});  // m_WordWrap, m_RichText, align
    PutWord(b, 1);
    PutWord(b, 2);
    for (float f : {5.f, 6.f, 7.f, 8.f})  // m_ContentOffset, m_FixedWidth, m_FixedHeight
        PutFloat(b, f);
    b.insert(b.end(), {0, 1, 0, 0});  // m_StretchWidth, m_StretchHeight, align
    return b;
}
} // namespace

TEST_F(NativeFieldTest, ReadingANullRectOffsetFieldCreatesItsScriptObject)
{
    Ref<Natives> source = MakeRef<Natives>();
    Bytes bytes = Write(source.Get());
    // The default style's empty name takes 4 bytes less than "ab"; the style array adds its count.
    ASSERT_EQ(bytes.size(), kStyleAt + kStyleSize - 4 + 4);
    // Sets the low byte of each little-endian int, which gives 1, 2, 3, 4 in the rect offset at
    // the start of the stream.
    for (int i = 0; i < 4; ++i)
        bytes[4 * i] = std::uint8_t(i + 1);

    Ref<Natives> target = MakeRef<Natives>();
    EXPECT_EQ(Read(target.Get(), bytes), bytes.size());
    ASSERT_TRUE(target->offset.Get());
    EXPECT_EQ(*target->offset->m_Native, (RectOffset{1, 2, 3, 4}));
}

TEST_F(NativeFieldTest, WritingNullFieldsWritesNewObjectsAndKeepsThem)
{
    Ref<Natives> source = MakeRef<Natives>();
    Bytes bytes = Write(source.Get());
    ASSERT_TRUE(source->curve.Get());
    ASSERT_TRUE(source->gradient.Get());
    EXPECT_TRUE(source->styles.IsNull()) << "a null array stays null on write";
    // An empty curve is a key count of 0 followed by the two infinity modes, both 2.
    EXPECT_EQ(Slice(bytes, kCurveAt, 12), (Bytes{0, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0}));

    Bytes gradient;
    PutWord(gradient, 0xFFFFFFFF);
    PutWord(gradient, 0xFFFFFFFF);
    // Two opaque white keys fill 8 bytes; the six unused colour slots are still written, as zeros,
    // up to 8 * 4 = 32.
    gradient.resize(32, 0);
    gradient.insert(gradient.end(), {0, 0, 0xFF, 0xFF});  // colour times 0, 65535
    gradient.resize(48, 0);
    gradient.insert(gradient.end(), {0, 0, 0xFF, 0xFF});  // alpha times 0, 65535
    gradient.resize(64, 0);
    gradient.insert(gradient.end(), {2, 2, 0, 0});  // key counts, align
    EXPECT_EQ(Slice(bytes, kGradientAt, 68), gradient);
}

TEST_F(NativeFieldTest, StyleFieldGoldenStreamAndRoundTrip)
{
    Ref<Natives> source = MakeRef<Natives>();
    source->style = MakeRef<ScriptGUIStyle>();
    *source->style->m_Native = SampleStyle();
    Bytes bytes = Write(source.Get());
    EXPECT_EQ(Slice(bytes, kStyleAt, kStyleSize), SampleStyleBytes());
    // Writing must not run the callback; reading runs it once, as checked on the target below.
    EXPECT_EQ(source->style->afterDeserializeCalls, 0);

    Ref<Natives> target = MakeRef<Natives>();
    Read(target.Get(), bytes);
    ASSERT_TRUE(target->style.Get());
    GUIStyleRecord expected = SampleStyle();
    expected.m_ClipOffset = {};  // not serialized
    EXPECT_EQ(*target->style->m_Native, expected);
    EXPECT_EQ(target->style->afterDeserializeCalls, 1);
}

TEST_F(NativeFieldTest, RemapPassesStyleReferencesAndRunsTheStyleCallback)
{
    class Shift : public GenerateIDFunctor
    {
    public:
        int GenerateInstanceID(int id, TransferMetaFlags) override
        {
            seen.push_back(id);
            // ID 0 stands for no reference and has to stay 0, otherwise empty references would
            // turn into IDs such as 100.
            return id ? id + 100 : 0;
        }
        std::vector<int> seen;
    };
    Ref<Natives> n = MakeRef<Natives>();
    n->style = MakeRef<ScriptGUIStyle>();
    *n->style->m_Native = SampleStyle();
    n->styles = Array<Ref<ScriptGUIStyle>>::New(1);
    Shift shift;
    // The second argument turns on write-back: the IDs returned by the functor are stored in the
    // fields, 42 becoming 142 and 44 becoming 144.
    PPtrRemapTransfer remap(kNoTransferInstructionFlags, true);
    remap.SetGenerateIDFunctor(&shift);
    TransferScriptFields(remap, n.Get(), n->GetClass(), nullptr);
    // Each style passes nine references, eight state backgrounds and then the font. The first nine
    // IDs come from style, the nine zeros after them from the default style made for the null
    // array element.
    EXPECT_EQ(shift.seen, (std::vector<int>{0, 42, 0, 0, 0, 0, 0, 0, 44, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(n->style->m_Native->m_States[1].m_Background, 142);
    EXPECT_EQ(n->style->m_Native->m_Font, 144);
    EXPECT_EQ(n->style->afterDeserializeCalls, 1);
    ASSERT_TRUE(n->styles[0].Get()) << "the remap fills a null style element";
    EXPECT_EQ(n->styles[0]->afterDeserializeCalls, 1);
}

TEST_F(NativeFieldTest, StyleArrayNullElementsWriteAsDefaultAndReadIntoNewObjects)
{
    Ref<Natives> source = MakeRef<Natives>();
    source->styles = Array<Ref<ScriptGUIStyle>>::New(2);
    Bytes bytes = Write(source.Get());
    // Unlike the curve and gradient fields, which keep the object made while writing, an array
    // element is written from defaults without being stored back.
    EXPECT_EQ(source->styles[0].Get(), nullptr) << "writing leaves null style elements null";

    Ref<Natives> target = MakeRef<Natives>();
    Read(target.Get(), bytes);
    ASSERT_EQ(target->styles.Count(), 2);
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(target->styles[i].Get());
        EXPECT_EQ(*target->styles[i]->m_Native, GUIStyleRecord());
        EXPECT_EQ(target->styles[i]->afterDeserializeCalls, 1);
    }
}

TEST_F(NativeFieldTest, NativeTypeTrees)
{
    Ref<Natives> n = MakeRef<Natives>();
    TypeTree tree = Describe(n.Get());
    EXPECT_EQ(ChildSummary(tree), (std::vector<std::string>{"offset:RectOffset", "curve:AnimationCurve",
                                                            "gradient:GradientNEW", "style:GUIStyle", "styles:vector"}));
    EXPECT_EQ(n->offset.Get(), nullptr) << "the type tree leaves fields untouched";
    const TypeTree* curve = Child(tree, "curve");
    EXPECT_EQ(curve->m_Version, 2);
    EXPECT_EQ(ChildSummary(*curve),
              (std::vector<std::string>{"m_Curve:vector", "m_PreInfinity:int", "m_PostInfinity:int"}));
    // The path runs from the vector to its Array node and on to that node's last child, which
    // describes the element.
    EXPECT_EQ(curve->m_Children.front().m_Children.front().m_Children.back().m_Type, "Keyframe");
    const TypeTree* gradient = Child(tree, "gradient");
    // 8 colour keys, 8 colour times, 8 alpha times and 2 counts make 26.
    ASSERT_EQ(gradient->m_Children.size(), 26u);
    EXPECT_EQ(ChildSummary(*gradient).front(), "key0:ColorRGBA");
    EXPECT_EQ(ChildSummary(*gradient).back(), "m_NumAlphaKeys:UInt8");
    std::vector<std::string> style = ChildSummary(*Child(tree, "style"));
    // The name is child 0, the states are 1 to 8 and the four offsets 9 to 12, which puts the font
    // at 13.
    ASSERT_EQ(style.size(), 26u);
    EXPECT_EQ(style[1], "m_Normal:GUIStyleState");
    EXPECT_EQ(style[13], "m_Font:PPtr<Font>");
    EXPECT_EQ(style[14], "m_FontSize:int");
    EXPECT_EQ(style[16], "m_Alignment:int");
    EXPECT_EQ(style[17], "m_WordWrap:bool");
    EXPECT_EQ(ChildSummary(*Child(*Child(tree, "style"), "m_Normal")),
              (std::vector<std::string>{"m_Background:PPtr<Texture2D>", "m_TextColor:ColorRGBA"}));
}

TEST_F(NativeFieldTest, CurveKeysRoundTrip)
{
    Ref<Natives> source = MakeRef<Natives>();
    source->curve = MakeRef<ScriptAnimationCurve>();
    source->curve->m_Native->AddKey(Keyframe(0, 1));
    source->curve->m_Native->AddKey(Keyframe(2, 3));
    source->curve->m_Native->SetPostInfinity(kWrapLoop);
    Ref<Natives> target = MakeRef<Natives>();
    Read(target.Get(), Write(source.Get()));
    ASSERT_TRUE(target->curve.Get());
    const AnimationCurve& curve = *target->curve->m_Native;
    ASSERT_EQ(curve.GetKeyCount(), 2);
    EXPECT_EQ(curve.GetKey(1).time, 2);
    EXPECT_EQ(curve.GetKey(1).value, 3);
    EXPECT_EQ(curve.GetPostInfinity(), kWrapLoop);
    // Time 1 lies between the keys at 0 and 2, so this compares the interpolated curve and not
    // just the stored keys.
    EXPECT_EQ(curve.Evaluate(1), source->curve->m_Native->Evaluate(1));
}
