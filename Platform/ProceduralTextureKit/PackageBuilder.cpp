#include "Platform/ProceduralTextureKit/PackageBuilder.h"

#include <cstring>

namespace ProceduralTextureKit
{
PackageBuilder& PackageBuilder::Input(std::uint32_t uid, std::uint32_t type, const std::string& name,
                                      const std::uint32_t* words, std::size_t count)
{
    InputRecord input{};
    input.uid = uid;
    input.type = type;
    std::memcpy(input.value, words, std::min<std::size_t>(count, 4) * 4);
    input.nameLength = std::uint32_t(name.size());
    input.nameOffset = m_Graph.AddName(name.data(), input.nameLength);
    m_Graph.inputs.push_back(input);
    return *this;
}

PackageBuilder& PackageBuilder::FloatInput(std::uint32_t uid, std::uint32_t type, const std::string& name,
                                           std::initializer_list<float> values)
{
    std::uint32_t words[4] = {};
    std::memcpy(words, values.begin(), std::min<std::size_t>(values.size(), 4) * 4);
    return Input(uid, type, name, words, 4);
}

PackageBuilder& PackageBuilder::IntInput(std::uint32_t uid, std::uint32_t type, const std::string& name,
                                         std::initializer_list<std::int32_t> values)
{
    std::uint32_t words[4] = {};
    std::memcpy(words, values.begin(), std::min<std::size_t>(values.size(), 4) * 4);
    return Input(uid, type, name, words, 4);
}

PackageBuilder& PackageBuilder::ImageInput(std::uint32_t uid, const std::string& name)
{
    const std::uint32_t words[4] = {};
    return Input(uid, kInputImage, name, words, 4);
}

PackageBuilder& PackageBuilder::Generator(const GeneratorRecord& generator)
{
    m_Graph.generators.push_back(generator);
    return *this;
}
} // namespace ProceduralTextureKit
