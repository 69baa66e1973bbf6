// Masks and maskable graphics: stencil values by mask depth, the shared
// stencil materials and their counts, the colour mask of the mask's own
// graphic and the triggers that find the depth again.
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/ZudadoDor/Testing/ShaderTestDevice.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/Shader.h"
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/Core/Image.h"
#include "ScriptAPI/UI/Core/Mask.h"
#include "ScriptAPI/UI/Core/StencilMaterial.h"

namespace UITesting
{
namespace
{
using DivivUvozev::UI::Image;
using DivivUvozev::UI::Mask;
using DivivUvozev::UI::StencilMaterial;
namespace S = DivivUvozev;

// The properties decide what a mask can do with a material of this shader: _Stencil, _StencilComp
// and _ColorMask are the ones the tests read back from copies. Their defaults of 0, 8 and 15 are
// the values an untouched material shows, so changing one here changes the expectations below.
const char* const kStencilShaderText =
    "Shader \"Test/Stencil UI\" { Properties { _MainTex (\"Texture\", 2D) = \"white\" {} "
    "_StencilComp (\"Comparison\", Float) = 8 _Stencil (\"ID\", Float) = 0 _ColorMask (\"Color Mask\", Float) = 15 } "
    "SubShader { Pass { Program \"vp\" { SubProgram \"gles \" { \"!!GLES\" } } "
    "Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } } } } }";
// With no stencil and no colour mask property, a material of this shader takes the refusal paths:
// StencilMaterial::Add answers null for it, and the mask's own graphic logs a warning.
const char* const kPlainShaderText =
    "Shader \"Test/Plain UI\" { Properties { _MainTex (\"Texture\", 2D) = \"white\" {} } "
    "SubShader { Pass { Program \"vp\" { SubProgram \"gles \" { \"!!GLES\" } } "
    "Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } } } } }";

// Reads from the native material behind the script object, so the tests see the value that was
// really set there and not a script-side copy.
float MaskFloat(const Ref<S::Material>& material, const char* name)
{
    return ScriptingObjectToChecked<Ruvov::Material>(material.Get()).GetFloat(FastPropertyName(name));
}
} // namespace

// Every test builds its own small tree under root with AddImage and AddMask, then asks graphics
// for their material. An unmasked graphic answers baseMaterial itself and a masked one answers
// another object, which is why many checks compare pointers. The list of stencil materials is
// static and not reset here, so tests compare its size with cacheSizeBefore and never with a plain
// number.
class MaskTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        ZudadoDor::StartUp();
        // The device has to exist before MakeShader runs, since the shaders' programs are made by
        // it.
        device = std::make_unique<ShaderTestDevice>();
        stencilShader = MakeShader(kStencilShaderText);
        plainShader = MakeShader(kPlainShaderText);
        baseMaterial = S::Material::New(stencilShader);
        baseMaterial->set_name(Str("Base"));
        root = NewRectObject("Canvas");
        root->AddComponent<S::Canvas>();
        // Taken last, so that whatever the list already holds counts as the starting point.
        cacheSizeBefore = StencilMaterial::m_List().size();
    }
    void TearDown() override
    {
        // Shaders go while the device that made their programs still exists.
        for (Shader* shader : shaders)
            DestroySingleObject(shader);
        // The device goes before ZudadoDor shuts down, the reverse of the order in SetUp.
        device.reset();
        ZudadoDor::ShutDown();
        UITest::TearDown();
    }
    // Produces a native shader, parses the text into it and answers its script wrapper. The raw
    // pointer is kept in shaders and destroyed by TearDown, so a test must not destroy the shader
    // itself.
    Ref<S::Shader> MakeShader(const char* text)
    {
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        shader->SetScriptText(EngineString(text), false);
        shaders.push_back(shader);
        return ScriptingWrapperFor<S::Shader>(shader);
    }
    Ref<Image> AddImage(const char* name, const Ref<S::GameObject>& parent)
    {
        Ref<Image> image = NewRectObject(name, parent)->AddComponent<Image>();
        // The material is set explicitly so that an unmasked image can be recognised by getting
        // this very object back.
        image->set_material(baseMaterial);
        return image;
    }
    Ref<Mask> AddMask(const Ref<Image>& image) { return image->gameObject()->AddComponent<Mask>(); }
    void Update() { S::Canvas::ForceUpdateCanvases(); }

    std::unique_ptr<ShaderTestDevice> device;
    std::vector<Shader*> shaders;
    Ref<S::Shader> stencilShader, plainShader;
    Ref<S::Material> baseMaterial;
    Ref<S::GameObject> root;
    size_t cacheSizeBefore = 0;
};

// The value has one bit set for each mask above the graphic: none for outer, which keeps the base
// material, (1 << 1) - 1 = 1 for inner and (1 << 2) - 1 = 3 for leaf.
TEST_F(MaskTest, NestedMasksGiveEachDepthItsStencilValue)
{
    Ref<Image> outer = AddImage("Outer", root);
    AddMask(outer);
    Ref<Image> inner = AddImage("Inner", outer->gameObject());
    AddMask(inner);
    Ref<Image> leaf = AddImage("Leaf", inner->gameObject());
    Update();

    // A mask clips its descendants, not its own graphic.
    EXPECT_EQ(outer->material().Get(), baseMaterial.Get());
    Ref<S::Material> innerMaterial = inner->material();
    ASSERT_NE(innerMaterial, nullptr);
    EXPECT_EQ(MaskFloat(innerMaterial, "_Stencil"), 1);
    // The copy also gets a comparison of its own in place of the shader's default of 8.
    EXPECT_EQ(MaskFloat(innerMaterial, "_StencilComp"), 3);
    EXPECT_EQ(innerMaterial->name()->ToUTF8(), "Stencil 1 (Base)");
    Ref<S::Material> leafMaterial = leaf->material();
    EXPECT_EQ(MaskFloat(leafMaterial, "_Stencil"), 3);
    EXPECT_EQ(leafMaterial->name()->ToUTF8(), "Stencil 3 (Base)");
    // The values go onto copies. If the base material were changed, graphics outside the mask that
    // share it would change too.
    EXPECT_EQ(MaskFloat(baseMaterial, "_Stencil"), 0);

    // Both masks' canvas renderers draw as masks.
    EXPECT_TRUE(ScriptingObjectToChecked<UI::CanvasRenderer>(outer->canvasRenderer().Get()).GetIsMask());
    EXPECT_TRUE(ScriptingObjectToChecked<UI::CanvasRenderer>(inner->canvasRenderer().Get()).GetIsMask());
    EXPECT_FALSE(ScriptingObjectToChecked<UI::CanvasRenderer>(leaf->canvasRenderer().Get()).GetIsMask());

    // Disabling the outer mask tells the graphics below, which find one level less.
    outer->GetComponent<Mask>()->set_enabled(false);
    EXPECT_FALSE(ScriptingObjectToChecked<UI::CanvasRenderer>(outer->canvasRenderer().Get()).GetIsMask());
    // Inner drops from depth 1 to 0 and gets the base material back; leaf drops from 2 to 1, so
    // its value goes from 3 to 1. No canvas update is needed in between.
    EXPECT_EQ(inner->material().Get(), baseMaterial.Get());
    EXPECT_EQ(MaskFloat(leaf->material(), "_Stencil"), 1);
}

// Ten levels would give (1 << 10) - 1 = 1023, more than eight bits hold. The depth is capped at 8,
// so the leaf gets (1 << 8) - 1 = 255.
TEST_F(MaskTest, TenNestedMasksStopAtStencilDepthEight)
{
    Ref<S::GameObject> parent = root;
    for (int i = 0; i < 10; ++i)
    {
        Ref<Image> level = AddImage("Level", parent);
        AddMask(level);
        parent = level->gameObject();
    }
    Ref<Image> leaf = AddImage("Leaf", parent);
    EXPECT_EQ(MaskFloat(leaf->material(), "_Stencil"), 255);
}

TEST_F(MaskTest, GraphicsSharingAMaterialUnderAMaskShareOneCountedCopy)
{
    Ref<Image> mask = AddImage("Mask", root);
    AddMask(mask);
    Ref<Image> first = AddImage("First", mask->gameObject());
    Ref<Image> second = AddImage("Second", mask->gameObject());
    // The first request adds the entry to the list; the second graphic asks with the same base
    // material and stencil value, finds that entry and raises its count to 2.
    Ref<S::Material> shared = first->material();
    EXPECT_EQ(second->material().Get(), shared.Get());
    first->material();  // a held copy is not counted again
    ASSERT_EQ(StencilMaterial::m_List().size(), cacheSizeBefore + 1);
    // The new entry is the last in the list. Holding a reference keeps it readable after the list
    // has dropped it, which the baseMat check below relies on.
    const Ref<StencilMaterial::MatEntry> entry = StencilMaterial::m_List().back();
    EXPECT_EQ(entry->count, 2);
    EXPECT_EQ(entry->stencilID, 1);

    // Disabling a graphic gives its count back. The copy stays alive at count 1 because the second
    // image still draws with it.
    first->set_enabled(false);
    EXPECT_EQ(entry->count, 1);
    // Comparing the reference itself with null asks whether the object has been destroyed; the
    // reference still points at the wrapper either way.
    EXPECT_NE(shared, nullptr);
    second->set_enabled(false);
    // The last count takes the entry out of the list at once, while the material itself lives on
    // until the frame ends.
    EXPECT_EQ(StencilMaterial::m_List().size(), cacheSizeBefore);
    EXPECT_EQ(entry->baseMat.Get(), nullptr);
    RunFrame();  // the player destroys at the end of the frame
    EXPECT_EQ(shared, nullptr);
}

TEST_F(MaskTest, TheCacheIgnoresWhatItCannotCopyOrDoesNotHold)
{
    // A stencil value of 0 means no mask above, so there is nothing to copy and the answer is
    // null.
    EXPECT_EQ(StencilMaterial::Add(baseMaterial, 0).Get(), nullptr);
    EXPECT_EQ(StencilMaterial::Add(nullptr, 1).Get(), nullptr);
    Ref<S::Material> plain = S::Material::New(plainShader);
    plain->set_name(Str("Plain"));
    EXPECT_EQ(StencilMaterial::Add(plain, 1).Get(), nullptr);
    // Unlike the two refusals above, this one is reported, with the material's name, so that a
    // user can find the shader at fault.
    EXPECT_EQ(ConsoleCount("Material Plain doesn't have stencil properties"), 1u);
    // Removing null or a material that was never added must leave the list and its counts alone.
    StencilMaterial::Remove(nullptr);
    StencilMaterial::Remove(baseMaterial);
    EXPECT_EQ(StencilMaterial::m_List().size(), cacheSizeBefore);

    // A graphic whose material cannot test the stencil draws unmasked.
    Ref<Image> mask = AddImage("Mask", root);
    AddMask(mask);
    Ref<Image> image = AddImage("Image", mask->gameObject());
    image->set_material(plain);
    // Add answers null for this material, and the image then falls back to the material it was
    // given.
    EXPECT_EQ(image->material().Get(), plain.Get());
}

// Depth counts only masks that are enabled and have a graphic. Both halves of the test therefore
// expect the base material itself, and the first also expects no new entry in the list.
TEST_F(MaskTest, ADisabledMaskIncludesGraphicsButAddsNoDepth)
{
    Ref<Image> mask = AddImage("Mask", root);
    AddMask(mask)->set_enabled(false);
    Ref<Image> image = AddImage("Image", mask->gameObject());
    EXPECT_EQ(image->material().Get(), baseMaterial.Get());
    EXPECT_EQ(StencilMaterial::m_List().size(), cacheSizeBefore);

    // A mask without a graphic does not mask either.
    Ref<S::GameObject> bare = NewRectObject("Bare", root);
    bare->AddComponent<Mask>();
    Ref<Image> below = AddImage("Below", bare);
    EXPECT_FALSE(bare->GetComponent<Mask>()->MaskEnabled());
    EXPECT_EQ(below->material().Get(), baseMaterial.Get());
}

TEST_F(MaskTest, TheMasksGraphicWritesColourOnlyWhenShown)
{
    Ref<Image> image = AddImage("Mask", root);
    Ref<Mask> mask = AddMask(image);
    // materialForRendering passes the material through the mask on the same object, which answers
    // a copy carrying the colour mask. The graphic's material property is not affected by this
    // step.
    Ref<S::Material> shown = image->materialForRendering();
    EXPECT_EQ(MaskFloat(shown, "_ColorMask"), 15);
    // The name has two spaces before the bracket, and the comparison is exact.
    EXPECT_EQ(shown->name()->ToUTF8(), "Mask  (Base)");
    mask->set_showMaskGraphic(false);
    Ref<S::Material> hidden = image->materialForRendering();
    // With a colour mask of 0 the graphic still draws but writes no colour.
    EXPECT_EQ(MaskFloat(hidden, "_ColorMask"), 0);
    // Destruction is put off to the end of the frame, so the check for the old copy has to come
    // after it.
    RunFrame();
    EXPECT_EQ(shown, nullptr);  // each call destroys the previous copy
    EXPECT_NE(hidden, nullptr);

    mask->set_enabled(false);
    // A disabled mask makes no copy: the answer is the base material itself.
    EXPECT_EQ(image->materialForRendering().Get(), baseMaterial.Get());

    mask->set_enabled(true);
    // This material has no _ColorMask to set, so the mask logs a warning when asked for the
    // rendering material.
    image->set_material(S::Material::New(plainShader));
    image->materialForRendering();
    EXPECT_EQ(ConsoleCount("doesn't have color mask"), 1u);
}

TEST_F(MaskTest, MaskableChangesWaitForTheNextRecalculation)
{
    Ref<Image> mask = AddImage("Mask", root);
    AddMask(mask);
    Ref<Image> image = AddImage("Image", mask->gameObject());
    EXPECT_EQ(MaskFloat(image->material(), "_Stencil"), 1);
    image->set_maskable(false);
    // The setter alone does not make the image look for its depth again, so it still answers the
    // masked copy.
    EXPECT_EQ(MaskFloat(image->material(), "_Stencil"), 1);
    // The mask tells the graphics below it to recalculate, and only then does the new maskable
    // value count.
    mask->GetComponent<Mask>()->OnSiblingGraphicEnabledDisabled();
    EXPECT_EQ(image->material().Get(), baseMaterial.Get());

    // A new parent is a trigger too.
    image->set_maskable(true);
    Ref<S::GameObject> outside = NewRectObject("Outside", root);
    // The image already had the base material, so this move proves little alone. Moving back under
    // the mask shows that a change of parent recalculates, and that maskable is true again.
    SetParent(image->gameObject(), outside);
    EXPECT_EQ(image->material().Get(), baseMaterial.Get());
    SetParent(image->gameObject(), mask->gameObject());
    EXPECT_EQ(MaskFloat(image->material(), "_Stencil"), 1);
}
TEST_F(MaskTest, PointsOutsideTheMasksRectMissEveryGraphicBelowEvenWhileDisabled)
{
    Ref<Image> maskImage = AddImage("Mask", root);
    As<S::RectTransform>(maskImage->transform())->set_sizeDelta({10, 10});
    Ref<Mask> mask = AddMask(maskImage);
    Ref<Image> child = AddImage("Child", maskImage->gameObject());
    As<S::RectTransform>(child->transform())->set_sizeDelta({100, 100});
    const S::Vector3 centre = maskImage->transform()->position();
    // The mask reaches 5 units from its centre and the child 50. The inside point is 2 units off,
    // within both; the outside point is 20 units off, within the child only, so only the mask can
    // reject it.
    const S::Vector2 inside(centre.x + 2, centre.y - 2), outside(centre.x + 20, centre.y);
    EXPECT_TRUE(child->Raycast(inside, nullptr));
    EXPECT_FALSE(child->Raycast(outside, nullptr));
    // Disabling the mask ends the stencil masking but not the rect test for raycasts.
    mask->set_enabled(false);
    EXPECT_FALSE(child->Raycast(outside, nullptr));
    EXPECT_TRUE(child->Raycast(inside, nullptr));
}
} // namespace UITesting
