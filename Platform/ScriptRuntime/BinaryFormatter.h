#pragma once
// System.Runtime.Serialization.Formatters.Binary.BinaryFormatter: one object
// graph as the binary record stream of the runtime's serializer (header,
// libraries, class records with member names and types, strings written
// once per string object, references, null runs, message end).
//
// The reader takes any valid stream of the record kinds the writer uses and
// the older ones it may meet (class records without types, forward
// references, inline strings, every null record). Members are matched to the
// current classes by name: members a record lacks keep the value a newly
// made object has, members the class lacks are skipped; both are reported.
// Malformed input raises SerializationException and builds nothing.
#include <string>
#include <string_view>
#include <vector>
#include "Platform/ScriptRuntime/Object.h"
#include "Platform/ScriptRuntime/Ref.h"

namespace System::Runtime::Serialization::Formatters::Binary
{
// What a read found that differs from the current classes, as
// "Class.member" texts.
struct DeserializationReport
{
    std::vector<std::string> missingMembers;
    std::vector<std::string> unknownMembers;
};

class BinaryFormatter
{
public:
    // Serializable classes only: NotSupportedException for other value types
    // than the primitives, DateTime and TimeSpan; null graph: ArgumentNullException.
    static std::string Serialize(System::Object* graph);
    static Ref<System::Object> Deserialize(std::string_view bytes, DeserializationReport* report = nullptr);
};
} // namespace System::Runtime::Serialization::Formatters::Binary
