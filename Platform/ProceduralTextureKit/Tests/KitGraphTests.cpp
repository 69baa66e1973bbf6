// Package and linked-data bytes: the writer's form read back, and bad bytes
// refused whole, without reading past them.
#include "Platform/ProceduralTextureKit/Graph.h"
#include "Platform/ProceduralTextureKit/Testing/KitFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ptk = ProceduralTextureKit;

// Spot checks pin a few fields by position; writing the graph again and comparing all bytes covers
// the fields that are not checked one by one.
TEST(KitGraph, PackageBytesReadBackRecordForRecord)
{
    const std::vector<std::uint8_t> bytes = KitTesting::StandardPackage().Bytes();
    ptk::Graph graph;
    ASSERT_EQ(ptk::ReadGraph(bytes.data(), bytes.size(), ptk::GraphForm::kPackage, graph), ptk::kOK);
    ASSERT_EQ(graph.inputs.size(), 4u);
    EXPECT_STREQ(graph.NameOf(graph.inputs[0]), "$outputsize");
    EXPECT_EQ(graph.inputs[0].type, ptk::kInputInt2);
    EXPECT_STREQ(graph.NameOf(graph.inputs[3]), "image");
    ASSERT_EQ(graph.generators.size(), 5u);
    EXPECT_EQ(graph.generators[1].kind, ptk::kGeneratorChecker);
    EXPECT_EQ(graph.generators[1].param, 4u);
    EXPECT_EQ(graph.generators[4].imageInput, KitTesting::kImageInput);
    EXPECT_EQ(ptk::WriteGraph(graph, ptk::GraphForm::kPackage), bytes);
}

// These bytes do not come from PackageBuilder, so a change made to the reader and writer together,
// which a round trip would accept, still fails here.
TEST(KitGraph, HandWrittenPackagePinsTheByteForm)
{
    // One int1 input "s" (uid 5, value 3) and a solid generator (uid 9) reading nothing.
    const std::vector<std::uint8_t> bytes = {
        'P', 'T', 'K', 'P', 1, 0, 0, 0,                  // magic, version
        1, 0, 0, 0,                                      // one input
        5, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0,              // uid, type int1, flags
        3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // value
        1, 0, 0, 0, 's',                                 // name
        1, 0, 0, 0,                                      // one generator
        9, 0, 0, 0, 0, 0, 0, 0,                          // uid, solid
        1, 2, 3, 4, 5, 6, 7, 8,                          // colours
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    };
    ptk::Graph graph;
    ASSERT_EQ(ptk::ReadGraph(bytes.data(), bytes.size(), ptk::GraphForm::kPackage, graph), ptk::kOK);
    // Words are little-endian: the bytes 3, 0, 0, 0 read as 3.
    EXPECT_EQ(graph.inputs[0].value[0], 3u);
    // The last of the eight colour bytes, which shows that colorA takes the first four and colorB
    // the next four. The twenty zero bytes after them are the record's remaining five words: param
    // and the four input UIDs.
    EXPECT_EQ(graph.generators[0].colorB[3], 8);
    EXPECT_EQ(ptk::WriteGraph(graph, ptk::GraphForm::kPackage), bytes);
}

TEST(KitGraph, EveryTruncationAndEveryFlippedByteIsRefusedOrReadWhole)
{
    const std::vector<std::uint8_t> bytes = KitTesting::StandardPackage().Bytes();
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        // A copy of exactly that length, so a read past it is caught by the sanitizers.
        std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(length));
        ptk::Graph graph;
        EXPECT_EQ(ptk::ReadGraph(cut.data(), cut.size(), ptk::GraphForm::kPackage, graph), ptk::kErrBadData) << length;
        // A refused read must leave no partly filled records behind, even when the cut falls after
        // several complete ones.
        EXPECT_TRUE(graph.inputs.empty() && graph.generators.empty());
    }
    for (std::size_t at = 0; at < bytes.size(); ++at)
    {
        // Each round starts from the intact bytes, so exactly one byte is wrong at a time.
        std::vector<std::uint8_t> damaged = bytes;
        damaged[at] ^= 0xFF;
        ptk::Graph graph;
        const int result = ptk::ReadGraph(damaged.data(), damaged.size(), ptk::GraphForm::kPackage, graph);
        // Both results are accepted because some flips, such as one in a colour byte, still leave
        // a well-formed package. The check is that the read returns one of these two codes for any
        // position.
        EXPECT_TRUE(result == ptk::kOK || result == ptk::kErrBadData);
    }
}

TEST(KitGraph, BadRecordsAreRefused)
{
    // One defect added to a package that is otherwise valid; the lambdas capture nothing, so they
    // convert to plain function pointers.
    struct Case
    {
        const char* what;
        void (*damage)(ptk::PackageBuilder&);
    };
    // UIDs 40 and 50 are unused in the standard package, so a case using them is refused for its
    // named defect and not for a duplicate UID.
    const Case cases[] = {
        {"duplicate input uid", [](ptk::PackageBuilder& b) { b.IntInput(KitTesting::kSeedInput, ptk::kInputInt1, "x", {1}); }},
        {"duplicate input name", [](ptk::PackageBuilder& b) { b.IntInput(40, ptk::kInputInt1, "tint", {1}); }},
        {"unknown input type", [](ptk::PackageBuilder& b) { b.IntInput(40, 6, "x", {1}); }},
        {"empty name", [](ptk::PackageBuilder& b) { b.IntInput(40, ptk::kInputInt1, "", {1}); }},
        {"generator uid of an input",
         [](ptk::PackageBuilder& b) { b.Generator(KitTesting::MakeGenerator(KitTesting::kColorInput, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0})); }},
        {"unknown generator", [](ptk::PackageBuilder& b) { b.Generator(KitTesting::MakeGenerator(50, 5, 0, {0, 0, 0, 0}, {0, 0, 0, 0})); }},
        {"checker of no cells", [](ptk::PackageBuilder& b) { b.Generator(KitTesting::MakeGenerator(50, 1, 0, {0, 0, 0, 0}, {0, 0, 0, 0})); }},
        {"gradient direction 2", [](ptk::PackageBuilder& b) { b.Generator(KitTesting::MakeGenerator(50, 2, 2, {0, 0, 0, 0}, {0, 0, 0, 0})); }},
        {"size input not int2",
         [](ptk::PackageBuilder& b) {
             auto g = KitTesting::MakeGenerator(50, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0});
             // The seed input exists but is an int1, so this tests the type of the referenced
             // input, while the last case tests a reference to an input that does not exist.
             g.sizeInput = KitTesting::kSeedInput;
             b.Generator(g);
         }},
        {"tint without image",
         [](ptk::PackageBuilder& b) { b.Generator(KitTesting::MakeGenerator(50, 4, 0, {0, 0, 0, 0}, {0, 0, 0, 0})); }},
        {"colour input missing",
         [](ptk::PackageBuilder& b) {
             auto g = KitTesting::MakeGenerator(50, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0});
             g.colorInput = 99;
             b.Generator(g);
         }},
    };
    for (const Case& c : cases)
    {
        // Built afresh for each case, so defects do not add up and the case name in the failure
        // output points at the one responsible.
        ptk::PackageBuilder builder = KitTesting::StandardPackage();
        c.damage(builder);
        const std::vector<std::uint8_t> bytes = builder.Bytes();
        ptk::Graph graph;
        EXPECT_EQ(ptk::ReadGraph(bytes.data(), bytes.size(), ptk::GraphForm::kPackage, graph), ptk::kErrBadData) << c.what;
    }
}

TEST(KitGraph, CountsLargerThanTheBytesAreRefusedBeforeAnyRead)
{
    // After the magic and version comes an input count of 0x7FFFFFFF with no bytes behind it. The
    // count has to be checked against the remaining length before it is used for reading or
    // reserving.
    std::vector<std::uint8_t> bytes = {'P', 'T', 'K', 'P', 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F};
    ptk::Graph graph;
    EXPECT_EQ(ptk::ReadGraph(bytes.data(), bytes.size(), ptk::GraphForm::kPackage, graph), ptk::kErrBadData);
    // Linked magic in a package, and trailing bytes.
    std::vector<std::uint8_t> package = KitTesting::StandardPackage().Bytes();
    // The same intact bytes are valid as a package, so only the requested form causes the refusal.
    EXPECT_EQ(ptk::ReadGraph(package.data(), package.size(), ptk::GraphForm::kLinked, graph), ptk::kErrBadData);
    package.push_back(0);
    // One byte past the last record is enough for a refusal: the records must use up the input
    // exactly.
    EXPECT_EQ(ptk::ReadGraph(package.data(), package.size(), ptk::GraphForm::kPackage, graph), ptk::kErrBadData);
    EXPECT_EQ(ptk::ReadGraph(nullptr, 0, ptk::GraphForm::kPackage, graph), ptk::kErrBadData);
}
