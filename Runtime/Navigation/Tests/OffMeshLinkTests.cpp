// OffMeshLink: run-time connections and when they are rebuilt, the
// not-walkable layer, missing ends, baked links, disabling, and an agent
// crossing a link that is rebuilt under it.
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/OffMeshLink.h"
#include "Runtime/Navigation/Testing/NavigationTestLevel.h"

namespace
{
class OffMeshLinkTest : public NavigationLevelTest
{
protected:
    // The base class sets up first, as the level and the objects are made through it. The tile is
    // built with a baked connection, which the tests of baked links look up; From and To are the
    // ends for links made at run time.
    void SetUp() override
    {
        NavigationLevelTest::SetUp();
        LoadLevel({navtest::WallTile(navtest::StandardSetup(), true)});
        from = MakeObject("From", {3, 0, 3});
        to = MakeObject("To", {3, 0, 7});
    }
    // A link between From and To, made the way a loaded one is.
    OffMeshLink* MakeLink(void (*configure)(OffMeshLink&) = nullptr, bool withEnd = true)
    {
        // With withEnd false, m_End is left unset, which gives a link that cannot connect yet.
        Ruvov::GameObject* object = MakeObject("Link");
        OffMeshLink* link = New<OffMeshLink>();
        link->m_Start = from->GetTransform();
        if (withEnd)
            link->m_End = to->GetTransform();
        // Runs before the link is attached and woken, so its settings are in place when it first
        // registers. It is a plain function pointer, so the lambdas passed in cannot capture;
        // values they need travel through statics.
        if (configure)
            configure(*link);
        object->AttachComponent(*link);
        link->AwakeFromLoad(kDefaultAwakeFromLoad);
        return link;
    }
    dtNavMesh& Mesh() const { return *asset->GetNavMesh(); }

    Ruvov::GameObject* from = nullptr;
    Ruvov::GameObject* to = nullptr;
};
} // namespace

TEST_F(OffMeshLinkTest, ARunTimeLinkConnectsItsEndsWithItsSettings)
{
    OffMeshLink* link = MakeLink([](OffMeshLink& l) {
        l.m_CostOverride = 4.0f;
        l.m_BiDirectional = false;
        l.m_NavMeshLayer = 2;
    });
    // The connection is made by the frame's upkeep, which also clears the dirty mark tested at the
    // end.
    Frame();
    ASSERT_NE(link->GetConnectionRef(), 0u);
    const dtDynamicOffMeshLink* connection = Mesh().findDynamicOffMeshLink(link->GetConnectionRef());
    ASSERT_NE(connection, nullptr);
    EXPECT_FLOAT_EQ(connection->end[2], 7.0f);
    // The user ID is the link's instance ID, which leads from a connection in the mesh back to its
    // component.
    EXPECT_EQ(connection->userId, link->GetInstanceID());
    EXPECT_EQ(connection->bidirectional, 0);
    EXPECT_EQ(connection->area, 2);
    EXPECT_FLOAT_EQ(connection->costOverride, 4.0f);
    EXPECT_FALSE(link->IsDirty());
}

TEST_F(OffMeshLinkTest, RebuildCases)
{
    struct Case
    {
        const char* what;
        bool autoUpdate;
        float moveBy; // of the end, after the first upkeep
        bool rebuilt;
    };
    // The connection's radius is the tile's agent radius, 0.5.
    const Case cases[] = {
        {"kept", true, 0.0f, false},
        {"moved less than the radius", true, 0.49f, false},
        {"moved by exactly the radius", true, 0.5f, true},
        {"not following its ends", false, 2.0f, false},
    };
    for (const Case& c : cases)
    {
        // The end is shared by all cases and the one before may have moved it, for instance to x =
        // 3.5, so it is put back before the link is made.
        to->GetTransform()->SetPosition(Vector3f(3, 0, 7));
        // The unary plus turns the lambda into a function pointer, giving the conditional a common
        // type with nullptr.
        OffMeshLink* link = MakeLink(c.autoUpdate ? +[](OffMeshLink& l) { l.m_AutoUpdatePositions = true; } : nullptr);
        Frame();
        const dtPolyRef first = link->GetConnectionRef();
        ASSERT_NE(first, 0u) << c.what;
        to->GetTransform()->SetPosition(Vector3f(3 + c.moveBy, 0, 7));
        Frame();
        const dtPolyRef now = link->GetConnectionRef();
        const dtDynamicOffMeshLink* connection = Mesh().findDynamicOffMeshLink(now);
        ASSERT_NE(connection, nullptr) << c.what;
        // The stored end tells whether a rebuild took place: after a move of 0.49 it must still
        // read 3 and not 3.49.
        EXPECT_FLOAT_EQ(connection->end[0], c.rebuilt ? 3 + c.moveBy : 3.0f) << c.what;
        DestroyObjectHighLevel(link->GetGameObjectPtr());
        EXPECT_EQ(Mesh().findDynamicOffMeshLink(now), nullptr) << c.what; // destroying removes it
    }
}

TEST_F(OffMeshLinkTest, ALinkOnTheNotWalkableLayerNeverConnects)
{
    OffMeshLink* link = MakeLink([](OffMeshLink& l) { l.m_NavMeshLayer = 1; });
    Frame();
    EXPECT_EQ(link->GetConnectionRef(), 0u);
    EXPECT_FALSE(link->IsDirty()); // rebuilt once, then left alone
    // Asked directly, the link answers with a marker value in place of a reference, while
    // GetConnectionRef stays 0.
    EXPECT_EQ(link->AddConnection(), OffMeshLink::kNotWalkableMarker);

    // The same layer on a link that follows its ends: having no connection is itself a reason to
    // rebuild, so it keeps asking although it can never succeed.
    OffMeshLink* following = MakeLink([](OffMeshLink& l) {
        l.m_NavMeshLayer = 1;
        l.m_AutoUpdatePositions = true;
    });
    Frame();
    EXPECT_TRUE(following->NeedsRebuild()); // no connection: rebuilt every frame
    EXPECT_EQ(following->GetConnectionRef(), 0u);
}

TEST_F(OffMeshLinkTest, ALinkWithAMissingEndConnectsOnlyOnceItIsGivenAndNeeded)
{
    OffMeshLink* following = MakeLink([](OffMeshLink& l) { l.m_AutoUpdatePositions = true; }, false);
    OffMeshLink* fixed = MakeLink(nullptr, false);
    Frame();
    EXPECT_EQ(following->GetConnectionRef(), 0u);
    EXPECT_EQ(fixed->GetConnectionRef(), 0u);
    // With an end missing, the lack of a connection is not enough to ask for a rebuild.
    EXPECT_FALSE(following->NeedsRebuild());
    // The ends are written straight to the fields, so nothing marks the links dirty. The following
    // link notices on its own in the next frame; the fixed one waits for ResetConnection.
    following->m_End = to->GetTransform();
    fixed->m_End = to->GetTransform();
    Frame();
    EXPECT_NE(following->GetConnectionRef(), 0u);
    EXPECT_EQ(fixed->GetConnectionRef(), 0u); // until it is next marked dirty
    fixed->ResetConnection();
    Frame();
    EXPECT_NE(fixed->GetConnectionRef(), 0u);
}

TEST_F(OffMeshLinkTest, DisablingARunTimeLinkRemovesItsConnection)
{
    OffMeshLink* link = MakeLink();
    Frame();
    // Kept aside because disabling sets the link's own reference to 0, and the old one is needed
    // to show that the mesh has let go of the connection too.
    const dtPolyRef ref = link->GetConnectionRef();
    ASSERT_NE(Mesh().findDynamicOffMeshLink(ref), nullptr);
    link->SetEnabled(false);
    EXPECT_EQ(link->GetConnectionRef(), 0u);
    EXPECT_EQ(Mesh().findDynamicOffMeshLink(ref), nullptr);
    EXPECT_EQ(link->ManagerIndex(), -1);
    link->SetEnabled(true);
    // Enabling connects at once, with no frame in between, unlike the first connection after
    // loading.
    EXPECT_NE(link->GetConnectionRef(), 0u);
}

TEST_F(OffMeshLinkTest, BakedLinksConfigureTheirConnectionAndBadOnesCreateNothing)
{
    const dtPolyRef baked = Mesh().offMeshRefOf(0, 0);
    ASSERT_NE(baked, 0u);
    // Static so that the lambda below can read it without a capture.
    static dtPolyRef sBaked;
    sBaked = baked;
    OffMeshLink* link = MakeLink([](OffMeshLink& l) {
        l.m_DtPolyRef = sBaked;
        l.m_CostOverride = 3.0f;
        l.m_Activated = false;
    });
    // No frame has run: waking the link is enough to write its ID and cost into the baked
    // connection.
    int32_t userId = 0;
    ASSERT_TRUE(dtStatusSucceeded(Mesh().getOffMeshUserId(baked, &userId)));
    EXPECT_EQ(userId, link->GetInstanceID());
    EXPECT_EQ(link->ManagerIndex(), -1); // a baked link that does not follow its ends
    const dtOffMeshLinkRecord* record = nullptr;
    const dtPolygon* poly = nullptr;
    ASSERT_TRUE(Mesh().findOffMeshRecord(baked, &record, &poly));
    EXPECT_FLOAT_EQ(record->costOverride, 3.0f);

    // A reference that names no connection: nothing is created or changed.
    static dtPolyRef sBogus;
    // The reference is not zero, so the link takes it for a baked one, but the lookup finds no
    // connection behind it. The link gets no run-time connection as a substitute and does not
    // register with the manager.
    sBogus = baked + 7;
    OffMeshLink* bogus = MakeLink([](OffMeshLink& l) { l.m_DtPolyRef = sBogus; });
    Frame();
    EXPECT_EQ(bogus->GetConnectionRef(), 0u);
    EXPECT_EQ(bogus->ManagerIndex(), -1);
}

TEST_F(OffMeshLinkTest, AnAgentCrossingALinkKeepsCrossingWhenTheLinkIsRebuilt)
{
    OffMeshLink* link = MakeLink([](OffMeshLink& l) { l.m_AutoUpdatePositions = true; });
    Frame();
    NavMeshAgent* agent = Add<NavMeshAgent>(*MakeObject("Agent", {3, 0, 2}));
    ASSERT_TRUE(agent->SetDestination(Vector3f(3, 0, 8)));
    dtPolyRef crossing = 0;
    // Stops in the first frame that finds the agent on the connection, so the rebuild below
    // happens in the middle of the crossing. After 200 frames without one the next check fails.
    for (int i = 0; i < 200 && crossing == 0; ++i)
    {
        Frame();
        crossing = agent->GetCurrentOffMeshConnection();
    }
    ASSERT_NE(crossing, 0u);
    ASSERT_EQ(crossing, link->GetConnectionRef());
    // Carving elsewhere in the tile rebuilds it: the link is made again in
    // the same frame under a new reference, which the crossing agent takes.
    Ruvov::GameObject* rock = MakeObject("Rock", {8, 0, 1});
    auto* obstacle = New<NavMeshObstacle>();
    obstacle->m_Carve = true;
    rock->AttachComponent(*obstacle);
    Frame();
    // Makes sure the link really was remade; with the old reference still in place, the next check
    // would prove nothing about the agent taking a new one.
    ASSERT_NE(link->GetConnectionRef(), crossing);
    EXPECT_EQ(agent->GetCurrentOffMeshConnection(), link->GetConnectionRef());
    Frame(200);
    // The link runs from z = 3 to 7 and the goal is at 8, so a z above 6 shows that the agent was
    // carried on and not dropped or sent back.
    EXPECT_GT(PositionOf(*agent).z, 6.0f);
}

TEST_F(OffMeshLinkTest, ABakedLinkSetToFollowItsEndsIsServedByARunTimeConnection)
{
    static dtPolyRef sBaked;
    sBaked = Mesh().offMeshRefOf(0, 0);
    OffMeshLink* link = MakeLink([](OffMeshLink& l) { l.m_DtPolyRef = sBaked; });
    EXPECT_EQ(link->ManagerIndex(), -1);
    // Registers the link with the manager at once, but the connection is left for the next frame
    // to make.
    link->SetAutoUpdatePositions(true);
    EXPECT_NE(link->ManagerIndex(), -1);
    Frame();
    ASSERT_NE(link->GetConnectionRef(), 0u);
    // Found among the dynamic connections, so the link is now served by one of its own and not by
    // the baked one it names.
    EXPECT_NE(Mesh().findDynamicOffMeshLink(link->GetConnectionRef()), nullptr);
}
