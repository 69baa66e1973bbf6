// Replays every input that ever crashed the fuzzer, and runs the fuzz body
// over systematic damage of a valid file, in the normal build.
#include "Runtime/Base/Testing/SavedFuzzInputs.h"

#include <gtest/gtest.h>

#include "Runtime/Assets/TextAsset.h"
#include "Runtime/SerializedFile/Fuzz/SerializedFileFuzzBody.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/SerializedFile/Tests/SerializedFileTestSupport.h"
#include "Runtime/SerializedFile/Tests/TestClasses.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
// Builds a small file with a text asset, a mesh and one external reference, so that damage can
// strike the object table, the object data and the list of externals. The two parameters choose
// the layout of the metadata.
std::vector<std::uint8_t> ValidFile(std::uint32_t version, bool wide)
{
    SerializedFileWriterSettings settings;
    settings.version = version;
    settings.wideIdentifiers = wide;
    SerializedFileWriter writer(settings);
    TextAsset* text = NewTestObject<TextAsset>();
    text->SetScript("fuzz");
    TestMesh* mesh = NewTestObject<TestMesh>();
    mesh->values = {1, 2};
    mesh->label = "ab";
    writer.AddObject(1, *text);
    writer.AddObject(2, *mesh);
    SerializedFileWriterExternal external;
    external.path = "x";
    writer.AddExternal(external);
    return writer.Build();
}
} // namespace

TEST(FuzzReplay, KeptCrashInputs)
{
    // Keeps the messages about refused inputs off the terminal; their text is not checked.
    LogCapture log;
    ReplaySavedFuzzInputs(FUZZ_CRASHES_DIR, [](const std::uint8_t* data, std::size_t size) { FuzzSerializedFileInput(data, size); });
}

TEST(FuzzReplay, EveryByteOfAValidFileDamaged)
{
    LogCapture log;
    for (std::uint32_t version : {9u, 6u})
        for (bool wide : {false, true})
        {
            std::vector<std::uint8_t> input = ValidFile(version, wide);
            bool opened = false;
            // The undamaged file must open, or the loops below would only exercise the first
            // refusal. Version 6 is opened with the built-in resources option.
            OpenBytes(input, version < 7 ? std::uint32_t(kSerializedFileOptionBuiltinResources) : 0u, &opened);
            ASSERT_TRUE(opened) << version;
            // The fuzz body gets one byte ahead of the file. Its low two bits carry the start
            // offset, set further down, and the version 6 files have 4 in it.
            input.insert(input.begin(), std::uint8_t(version < 7 ? 4 : 0));
            FuzzSerializedFileInput(input.data(), input.size());
            // Starts at 1 to leave the leading byte alone. Each run damages a fresh copy, so it
            // differs from the valid input in one byte at most.
            for (std::size_t at = 1; at < input.size(); ++at)
                for (std::uint8_t value : {std::uint8_t(0x00), std::uint8_t(0xFF), std::uint8_t(0x80)})
                {
                    std::vector<std::uint8_t> damaged = input;
                    damaged[at] = value;
                    FuzzSerializedFileInput(damaged.data(), damaged.size());
                }
            // Every length of the file, each start offset.
            for (std::uint8_t start = 0; start < 4; ++start)
                for (std::size_t length = 1; length <= input.size(); ++length)
                {
                    // The length includes the leading byte, so length 1 stands for a file without
                    // any bytes.
                    std::vector<std::uint8_t> cut(input.begin(), input.begin() + length);
                    // Only the low two bits are replaced: for version 6 a start of 3 turns 4 into
                    // 7.
                    cut[0] = std::uint8_t((cut[0] & ~3) | start);
                    FuzzSerializedFileInput(cut.data(), cut.size());
                }
        }
}
