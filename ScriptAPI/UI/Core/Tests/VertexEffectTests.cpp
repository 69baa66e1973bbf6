// Shadow, Outline and PositionAsUV1 on a graphic's quad: the vertex counts,
// offsets and colours, the clamp of the distance, and inactive effects.
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/Core/BaseVertexEffect.h"
#include "ScriptAPI/UI/Core/Tests/CoreTestClasses.h"

namespace UITesting
{
using DivivUvozev::UIVertex;
using DivivUvozev::UI::Outline;
using DivivUvozev::UI::PositionAsUV1;
using DivivUvozev::UI::Shadow;
using VertexList = System::Collections::Generic::List<UIVertex>;

// Each test gets a fresh rect object with a TestGraphic and adds the effects to that same object.
// Most tests call ModifyVertices directly on a hand-built quad, so exact vertices can be checked
// without a canvas rebuild; only the distance test goes through the canvas.
class VertexEffectTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        object = NewRectObject("Text");
        graphic = object->AddComponent<TestGraphic>();
    }
    // A white quad at (0, 0)..(10, 10) with the given alpha.
    Ref<VertexList> Quad(uint8_t alpha = 255)
    {
        // The corners run clockwise from the lower left. Only alpha is overwritten, so the other
        // channels keep the values of simpleVert.
        Ref<VertexList> quad = MakeRef<VertexList>();
        const float corners[4][2] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
        for (const auto& corner : corners)
        {
            UIVertex v = UIVertex::simpleVert;
            v.position = DivivUvozev::Vector3(corner[0], corner[1], 0);
            v.color.a = alpha;
            quad->Add(v);
        }
        return quad;
    }
    // Checks four consecutive vertices from start against the quad moved by (dx, dy). The corner
    // order must match the one in Quad, since vertex start + i is compared with corner i; the
    // streamed index tells which vertex failed.
    static void ExpectBlock(VertexList& verts, int start, float dx, float dy, uint8_t r, uint8_t a)
    {
        const float corners[4][2] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(verts[start + i].position.x, corners[i][0] + dx) << start + i;
            EXPECT_EQ(verts[start + i].position.y, corners[i][1] + dy) << start + i;
            EXPECT_EQ(verts[start + i].color.r, r) << start + i;
            EXPECT_EQ(verts[start + i].color.a, a) << start + i;
        }
    }

    Ref<DivivUvozev::GameObject> object;
    Ref<TestGraphic> graphic;
};

TEST_F(VertexEffectTest, ADefaultShadowPutsAHalfBlackCopyBeneath)
{
    Ref<Shadow> shadow = object->AddComponent<Shadow>();
    Ref<VertexList> verts = Quad();
    shadow->ModifyVertices(*verts);
    ASSERT_EQ(verts->Count(), 8);
    // The copy comes first in the list, so it is drawn under the source that follows at index 4.
    // Half of alpha 255 is 127.5, which is stored as 127.
    ExpectBlock(*verts, 0, 1, -1, 0, 127);
    ExpectBlock(*verts, 4, 0, 0, 255, 255);
}

TEST_F(VertexEffectTest, GraphicAlphaScalesTheCopiesOnlyWhenAsked)
{
    Ref<Shadow> shadow = object->AddComponent<Shadow>();
    // With a source alpha of 0 the copy's 127 is scaled to 0, so the shadow fades along with the
    // graphic.
    Ref<VertexList> verts = Quad(0);
    shadow->ModifyVertices(*verts);
    ExpectBlock(*verts, 0, 1, -1, 0, 0);
    shadow->set_useGraphicAlpha(false);
    // The first call has already put a shadow block in front of the old list, so the second case
    // needs a new quad.
    verts = Quad(0);
    shadow->ModifyVertices(*verts);
    ExpectBlock(*verts, 0, 1, -1, 0, 127);
}

TEST_F(VertexEffectTest, AnOutlineAddsFourDiagonalCopiesBeforeTheSource)
{
    Ref<Shadow> disabled = object->AddComponent<Shadow>();
    disabled->set_enabled(false);
    Ref<Outline> outline = object->AddComponent<Outline>();
    Ref<VertexList> verts = Quad();
    // The disabled shadow is called directly and has to leave the four vertices alone. The outline
    // then turns them into 5 * 4 = 20, whereas an active shadow would have handed it eight.
    disabled->ModifyVertices(*verts);
    outline->ModifyVertices(*verts);
    ASSERT_EQ(verts->Count(), 20);
    ExpectBlock(*verts, 0, 1, -1, 0, 127);
    ExpectBlock(*verts, 4, 1, 1, 0, 127);
    ExpectBlock(*verts, 8, -1, -1, 0, 127);
    ExpectBlock(*verts, 12, -1, 1, 0, 127);
    ExpectBlock(*verts, 16, 0, 0, 255, 255);
}

TEST_F(VertexEffectTest, PositionAsUV1FollowsTheMovedCopies)
{
    Ref<Shadow> shadow = object->AddComponent<Shadow>();
    Ref<PositionAsUV1> uv1 = object->AddComponent<PositionAsUV1>();
    Ref<VertexList> verts = Quad();
    shadow->ModifyVertices(*verts);
    uv1->ModifyVertices(*verts);
    // The shadow ran first, so uv1 has to match the positions after the move, for the copy as well
    // as for the source.
    for (int i = 0; i < verts->Count(); ++i)
    {
        EXPECT_EQ((*verts)[i].uv1.x, (*verts)[i].position.x) << i;
        EXPECT_EQ((*verts)[i].uv1.y, (*verts)[i].position.y) << i;
    }
    // Vertex 0 is the copy of corner (0, 0) moved by (1, -1), which proves that uv1 was taken
    // after the shift.
    EXPECT_EQ((*verts)[0].uv1.x, 1.0f);
    Ref<VertexList> empty = MakeRef<VertexList>();
    shadow->ModifyVertices(*empty);
    EXPECT_EQ(empty->Count(), 0);
}

TEST_F(VertexEffectTest, TheDistanceIsClampedAndAnEqualValueDirtiesNothing)
{
    Ref<Shadow> shadow = object->AddComponent<Shadow>();
    // Flushes the rebuild left over from creating the components.
    DivivUvozev::Canvas::ForceUpdateCanvases();
    shadow->set_effectDistance({700, -900});
    EXPECT_EQ(shadow->effectDistance().x, 600.0f);
    EXPECT_EQ(shadow->effectDistance().y, -600.0f);
    DivivUvozev::Canvas::ForceUpdateCanvases();
    // Added only once the clamped distance is in place; the update that follows lets any rebuild
    // caused by adding it run, and clearing the lists then leaves only what the later setters
    // trigger.
    Ref<GraphicRecorder> recorder = object->AddComponent<GraphicRecorder>();
    DivivUvozev::Canvas::ForceUpdateCanvases();
    recorder->vertexLists.clear();
    // Floats near 600 are about 0.00006 apart, so this literal rounds to exactly -600 and equals
    // the stored distance.
    shadow->set_effectDistance({600, -600.000001f});
    DivivUvozev::Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(recorder->vertexLists.empty());
    shadow->set_effectColor({1, 0, 0, 1});
    DivivUvozev::Canvas::ForceUpdateCanvases();
    ASSERT_EQ(recorder->vertexLists.size(), 1u);
    EXPECT_EQ(recorder->vertexLists[0].size(), 8u);  // the graphic's quad and its shadow
}
} // namespace UITesting
