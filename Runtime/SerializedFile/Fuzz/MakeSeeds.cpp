// Writes seed inputs for the fuzzer: valid files of each layout and byte
// order, each behind the control byte the fuzz body reads first.
#include "Runtime/SerializedFile/Fuzz/FuzzEnvironment.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

#include <cstdio>
#include <string>

namespace
{
void WriteSeed(const std::string& folder, int index, std::uint8_t control, const std::vector<std::uint8_t>& bytes)
{
    const std::string path = folder + "/seed" + std::to_string(index);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return;
    std::fputc(control, out);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    StartSerializedFileFuzzEnvironment();
    auto* text = static_cast<TextAsset*>(Object::Produce(TextAsset::kClassID, 0, kMemTextAsset, kCreateObjectDefault));
    text->SetScript(EngineString("seed\0text", 9));
    auto* mesh = static_cast<TestMesh*>(Object::Produce(TestMesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->values = {1, 2, 3};
    mesh->label = "abc";
    auto* behaviour = static_cast<TestScriptBehaviour*>(
        Object::Produce(TestScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    behaviour->SetFields({"a"});

    int index = 0;
    for (std::uint32_t version : {9u, 8u, 6u, 4u})
        for (bool bigEndian : {false, true})
            for (bool wide : {false, true})
            {
                SerializedFileWriterSettings settings;
                settings.version = version;
                settings.bigEndian = bigEndian;
                settings.wideIdentifiers = wide;
                SerializedFileWriter writer(settings);
                writer.AddObject(1, *text);
                writer.AddObject(2, *mesh);
                writer.AddObject(3, *behaviour);
                SerializedFileWriterExternal external;
                external.path = "library/other";
                writer.AddExternal(external);
                const std::uint8_t control = std::uint8_t(index & 3) | (version < 7 ? 4 : 0);
                WriteSeed(argv[1], index++, control, writer.Build());
            }
    return 0;
}
