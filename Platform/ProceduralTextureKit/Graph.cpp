#include "Platform/ProceduralTextureKit/Graph.h"

#include <cstring>

namespace ProceduralTextureKit
{
namespace
{
constexpr char kPackageMagic[4] = {'P', 'T', 'K', 'P'};
constexpr char kLinkedMagic[4] = {'P', 'T', 'K', 'L'};
constexpr std::uint32_t kGraphVersion = 1;
constexpr std::size_t kInputMinBytes = 32;
constexpr std::size_t kGeneratorBytes = 36;
constexpr std::size_t kOutputBytes = 12 + sizeof(OutputShuffle);

// Bounds-checked little-endian reading; once short, every read fails.
class ByteReader
{
public:
    ByteReader(const std::uint8_t* bytes, std::size_t size) : m_Bytes(bytes), m_Size(size) {}
    bool Read(void* out, std::size_t count)
    {
        if (!m_Good || count > m_Size - m_At)
            return m_Good = false;
        std::memcpy(out, m_Bytes + m_At, count);
        m_At += count;
        return true;
    }
    bool U32(std::uint32_t& value)
    {
        std::uint8_t b[4];
        if (!Read(b, 4))
            return false;
        value = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
        return true;
    }
    bool F32(float& value)
    {
        std::uint32_t bits;
        if (!U32(bits))
            return false;
        std::memcpy(&value, &bits, 4);
        return true;
    }
    // A count of records of at least recordBytes each that the rest can hold.
    bool Count(std::uint32_t& count, std::size_t recordBytes)
    {
        return U32(count) && count <= (m_Size - m_At) / recordBytes;
    }
    const std::uint8_t* Here() const { return m_Bytes + m_At; }
    bool AtEnd() const { return m_Good && m_At == m_Size; }

private:
    const std::uint8_t* m_Bytes;
    std::size_t m_Size;
    std::size_t m_At = 0;
    bool m_Good = true;
};

class ByteWriter
{
public:
    void Bytes(const void* data, std::size_t count)
    {
        const auto* p = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), p, p + count);
    }
    void U32(std::uint32_t value)
    {
        const std::uint8_t b[4] = {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16),
                                   std::uint8_t(value >> 24)};
        Bytes(b, 4);
    }
    void F32(float value)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &value, 4);
        U32(bits);
    }
    std::vector<std::uint8_t> out;
};

bool ReadInput(ByteReader& reader, GraphForm form, Graph& graph)
{
    InputRecord input{};
    if (!reader.U32(input.uid) || !reader.U32(input.type) || !reader.U32(input.flags))
        return false;
    for (std::uint32_t& word : input.value)
        if (!reader.U32(word))
            return false;
    std::uint32_t length;
    if (!reader.U32(length) || length == 0 || length > kMaxNameLength)
        return false;
    char name[kMaxNameLength];
    if (!reader.Read(name, length) || std::memchr(name, 0, length) != nullptr)
        return false;
    const std::uint32_t allowedFlags = form == GraphForm::kLinked ? kInputFlagConstant : 0;
    if (input.uid == 0 || !IsKnownInputType(input.type) || (input.flags & ~allowedFlags) != 0 ||
        graph.FindInput(input.uid) != nullptr)
        return false;
    input.nameOffset = graph.AddName(name, length);
    input.nameLength = length;
    if (form == GraphForm::kPackage && graph.FindInputByName(graph.NameOf(input)) != nullptr)
        return false;
    graph.inputs.push_back(input);
    return true;
}

bool InputOfType(const Graph& graph, std::uint32_t uid, std::uint32_t type)
{
    const InputRecord* input = graph.FindInput(uid);
    return input != nullptr && input->type == type;
}

bool GeneratorFits(const GeneratorRecord& generator, const Graph& graph)
{
    if (generator.uid == 0 || generator.kind >= kGeneratorKindCount || graph.FindGenerator(generator.uid) != nullptr ||
        graph.FindInput(generator.uid) != nullptr)
        return false;
    if ((generator.kind == kGeneratorChecker || generator.kind == kGeneratorNoise) &&
        (generator.param == 0 || generator.param > kMaxCells))
        return false;
    if (generator.kind == kGeneratorGradient && generator.param > 1)
        return false;
    if (generator.colorInput != 0 && !InputOfType(graph, generator.colorInput, kInputFloat3) &&
        !InputOfType(graph, generator.colorInput, kInputFloat4))
        return false;
    if (generator.kind == kGeneratorTint ? !InputOfType(graph, generator.imageInput, kInputImage)
                                         : generator.imageInput != 0)
        return false;
    if (generator.sizeInput != 0 && !InputOfType(graph, generator.sizeInput, kInputInt2))
        return false;
    return generator.seedInput == 0 || InputOfType(graph, generator.seedInput, kInputInt1);
}

bool ReadGenerator(ByteReader& reader, Graph& graph)
{
    GeneratorRecord generator{};
    if (!reader.U32(generator.uid) || !reader.U32(generator.kind) || !reader.Read(generator.colorA, 4) ||
        !reader.Read(generator.colorB, 4) || !reader.U32(generator.param) || !reader.U32(generator.colorInput) ||
        !reader.U32(generator.imageInput) || !reader.U32(generator.sizeInput) || !reader.U32(generator.seedInput))
        return false;
    if (!GeneratorFits(generator, graph))
        return false;
    graph.generators.push_back(generator);
    return true;
}

bool ReadOutput(ByteReader& reader, Graph& graph)
{
    LinkedOutputRecord output{};
    if (!reader.U32(output.uid) || !reader.U32(output.format) || !reader.U32(output.mipmaps))
        return false;
    for (ShuffleChannel& channel : output.shuffle.channels)
        if (!reader.U32(channel.sourceKey) || !reader.U32(channel.sourceChannel) || !reader.F32(channel.first) ||
            !reader.F32(channel.second))
            return false;
    if (!reader.U32(output.shuffle.rangesUsed))
        return false;
    if (output.uid == 0 || (output.format != kOutputRGBA8 && output.format != kOutputPVRTC4) ||
        output.mipmaps > 32 || output.shuffle.rangesUsed > 1)
        return false;
    for (const ShuffleChannel& channel : output.shuffle.channels)
        if (graph.FindGenerator(channel.sourceKey) == nullptr || channel.sourceChannel > 3)
            return false;
    for (const LinkedOutputRecord& other : graph.outputs)
        if (other.uid == output.uid)
            return false;
    graph.outputs.push_back(output);
    return true;
}

bool ReadAll(ByteReader& reader, GraphForm form, Graph& graph)
{
    char magic[4];
    std::uint32_t version, count;
    if (!reader.Read(magic, 4) || std::memcmp(magic, form == GraphForm::kPackage ? kPackageMagic : kLinkedMagic, 4) != 0)
        return false;
    if (!reader.U32(version) || version != kGraphVersion)
        return false;
    if (!reader.Count(count, kInputMinBytes))
        return false;
    for (std::uint32_t i = 0; i < count; ++i)
        if (!ReadInput(reader, form, graph))
            return false;
    if (!reader.Count(count, kGeneratorBytes))
        return false;
    for (std::uint32_t i = 0; i < count; ++i)
        if (!ReadGenerator(reader, graph))
            return false;
    if (form == GraphForm::kLinked)
    {
        if (!reader.Count(count, kOutputBytes))
            return false;
        for (std::uint32_t i = 0; i < count; ++i)
            if (!ReadOutput(reader, graph))
                return false;
    }
    return reader.AtEnd();
}
} // namespace

const InputRecord* Graph::FindInput(std::uint32_t uid) const
{
    for (const InputRecord& input : inputs)
        if (input.uid == uid)
            return &input;
    return nullptr;
}

const InputRecord* Graph::FindInputByName(const char* name) const
{
    for (const InputRecord& input : inputs)
        if (std::strcmp(NameOf(input), name) == 0)
            return &input;
    return nullptr;
}

const GeneratorRecord* Graph::FindGenerator(std::uint32_t uid) const
{
    for (const GeneratorRecord& generator : generators)
        if (generator.uid == uid)
            return &generator;
    return nullptr;
}

std::uint32_t Graph::AddName(const char* name, std::uint32_t length)
{
    const auto offset = std::uint32_t(names.size());
    names.insert(names.end(), name, name + length);
    names.push_back('\0');
    return offset;
}

int ReadGraph(const std::uint8_t* bytes, std::size_t size, GraphForm form, Graph& graph)
{
    if (bytes == nullptr && size != 0)
        return kErrInvalidParam;
    ByteReader reader(bytes, size);
    if (ReadAll(reader, form, graph))
        return kOK;
    graph.inputs.clear();
    graph.generators.clear();
    graph.outputs.clear();
    graph.names.clear();
    return kErrBadData;
}

std::vector<std::uint8_t> WriteGraph(const Graph& graph, GraphForm form)
{
    ByteWriter writer;
    writer.Bytes(form == GraphForm::kPackage ? kPackageMagic : kLinkedMagic, 4);
    writer.U32(kGraphVersion);
    writer.U32(std::uint32_t(graph.inputs.size()));
    for (const InputRecord& input : graph.inputs)
    {
        writer.U32(input.uid);
        writer.U32(input.type);
        writer.U32(form == GraphForm::kLinked ? input.flags : 0);
        for (std::uint32_t word : input.value)
            writer.U32(word);
        writer.U32(input.nameLength);
        writer.Bytes(graph.NameOf(input), input.nameLength);
    }
    writer.U32(std::uint32_t(graph.generators.size()));
    for (const GeneratorRecord& generator : graph.generators)
    {
        writer.U32(generator.uid);
        writer.U32(generator.kind);
        writer.Bytes(generator.colorA, 4);
        writer.Bytes(generator.colorB, 4);
        writer.U32(generator.param);
        writer.U32(generator.colorInput);
        writer.U32(generator.imageInput);
        writer.U32(generator.sizeInput);
        writer.U32(generator.seedInput);
    }
    if (form == GraphForm::kLinked)
    {
        writer.U32(std::uint32_t(graph.outputs.size()));
        for (const LinkedOutputRecord& output : graph.outputs)
        {
            writer.U32(output.uid);
            writer.U32(output.format);
            writer.U32(output.mipmaps);
            for (const ShuffleChannel& channel : output.shuffle.channels)
            {
                writer.U32(channel.sourceKey);
                writer.U32(channel.sourceChannel);
                writer.F32(channel.first);
                writer.F32(channel.second);
            }
            writer.U32(output.shuffle.rangesUsed);
        }
    }
    return std::move(writer.out);
}

int InputComponentCount(std::uint32_t type)
{
    static constexpr int kCounts[11] = {1, 2, 3, 4, 1, 0, 0, 0, 2, 3, 4};
    return type < 11 ? kCounts[type] : 0;
}

bool IsIntegerInput(std::uint32_t type)
{
    return type == kInputInt1 || type == kInputInt2 || type == kInputInt3 || type == kInputInt4;
}

bool IsKnownInputType(std::uint32_t type) { return InputComponentCount(type) > 0 || type == kInputImage; }
} // namespace ProceduralTextureKit
