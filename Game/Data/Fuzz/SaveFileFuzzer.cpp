// libFuzzer entry: any bytes as a save file, read by the binary formatter
// with the game's classes registered. A refusal is a script error; a graph
// it reads writes back to bytes that read and write to the same bytes.
#include <cstdlib>
#include <string>

#include "Game/Data/Level.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/BinaryFormatter.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using System::Runtime::Serialization::Formatters::Binary::BinaryFormatter;
    static const bool started = [] {
        ScriptRuntime::Initialize("fuzz");
        RegisterGameImages();
        ScriptRuntime::ClassOf<System::Collections::Generic::List<Ref<Level>>>();
        return true;
    }();
    (void)started;
    Ref<System::Object> graph;
    try
    {
        graph = BinaryFormatter::Deserialize(std::string_view(reinterpret_cast<const char*>(data), size));
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        return 0;
    }
    std::string written;
    try
    {
        written = BinaryFormatter::Serialize(graph.Get());
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        return 0;  // a readable graph of a class the writer refuses (a bare array of strings' root, ...)
    }
    if (BinaryFormatter::Serialize(BinaryFormatter::Deserialize(written).Get()) != written)
        std::abort();
    return 0;
}
