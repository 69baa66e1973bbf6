#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/CachedCast.h"

namespace
{
// A hierarchy where the interface sits at different offsets in different
// classes, and one class holds the source base twice.
struct CastRoot
{
    virtual ~CastRoot() = default;
    int castRootValue = 1;
};
struct CastFace
{
    virtual ~CastFace() = default;
    virtual int Answer() const = 0;
};
struct CastPadding
{
    virtual ~CastPadding() = default;
    double filler[3] = {};
};
struct CastFaceFirst : CastRoot, CastFace
{
    int Answer() const override { return 10; }
};
struct CastFaceLater : CastRoot, CastPadding, CastFace
{
    int Answer() const override { return 20; }
};
struct CastNoFace : CastRoot
{
};
struct CastLeftRoot : CastRoot
{
};
struct CastRightRoot : CastRoot
{
};
// Two CastRoot subobjects: the cast from each must find the one CastFace.
struct CastTwoRoots : CastLeftRoot, CastPadding, CastRightRoot, CastFace
{
    int Answer() const override { return 30; }
};
} // namespace

TEST(CachedDynamicCast, AgreesWithDynamicCastForEveryTypeAndSubobject)
{
    CastFaceFirst first;
    CastFaceLater later;
    CastNoFace none;
    CastTwoRoots two;
    CastRoot* sources[] = {&first, &later, &none, static_cast<CastLeftRoot*>(&two), static_cast<CastRightRoot*>(&two)};
    // Several rounds: the first fills the cache, the others answer from it,
    // interleaved so that entries of different types follow each other.
    for (int round = 0; round < 3; ++round)
        for (CastRoot* source : sources)
        {
            CastFace* expected = dynamic_cast<CastFace*>(source);
            CastFace* cached = ScriptRuntime::CachedDynamicCast<CastFace>(source);
            ASSERT_EQ(expected, cached) << "round " << round;
            if (expected)
            {
                EXPECT_EQ(expected->Answer(), cached->Answer());
            }
        }
    EXPECT_EQ(nullptr, ScriptRuntime::CachedDynamicCast<CastFace>(static_cast<CastRoot*>(nullptr)));
}

TEST(CachedDynamicCast, DowncastsAndConstSourcesKeepTheirAnswers)
{
    CastFaceLater later;
    const CastRoot* source = &later;
    EXPECT_EQ(&later, ScriptRuntime::CachedDynamicCast<const CastFaceLater>(source));
    EXPECT_EQ(&later, ScriptRuntime::CachedDynamicCast<const CastFaceLater>(source));
    EXPECT_EQ(nullptr, ScriptRuntime::CachedDynamicCast<const CastFaceFirst>(source));
    CastNoFace none;
    EXPECT_EQ(nullptr, ScriptRuntime::CachedDynamicCast<const CastFaceLater>(static_cast<const CastRoot*>(&none)));
}

namespace
{
// A base that casts itself while it is being built, where the virtual base
// sits at a different place in each complete class.
struct CastShared
{
    virtual ~CastShared() = default;
    int castSharedValue = 2;
};
struct CastSpy : CastRoot, virtual CastShared
{
    CastShared* expected = nullptr;
    CastShared* cached = nullptr;
    CastSpy()
    {
        CastRoot* self = this;
        expected = dynamic_cast<CastShared*>(self);
        cached = ScriptRuntime::CachedDynamicCast<CastShared>(self);
    }
};
struct CastSpyFirst : CastSpy
{
};
struct CastSpyAfterPadding : CastPadding, CastSpy, virtual CastShared
{
};
} // namespace

TEST(CachedDynamicCast, CastsDuringConstructionFollowThePartBeingBuilt)
{
    for (int round = 0; round < 2; ++round)
    {
        CastSpyFirst first;
        CastSpyAfterPadding padded;
        EXPECT_EQ(first.expected, first.cached);
        EXPECT_EQ(padded.expected, padded.cached);
        CastRoot* done = &padded;
        EXPECT_EQ(dynamic_cast<CastShared*>(done), ScriptRuntime::CachedDynamicCast<CastShared>(done));
    }
}
