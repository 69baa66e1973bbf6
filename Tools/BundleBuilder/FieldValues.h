#pragma once
// Sets serialized fields from JSON values, guided by the type tree: walks
// the tree over an object's stored bytes and writes new bytes in which the
// fields named in the JSON take its values and every other field keeps its
// bytes. Array elements beyond the stored ones start from zeros.
//
//   numbers and booleans   basic fields ("bool" takes true or false, so do byte fields)
//   strings                "string" fields and arrays of char or bytes
//   arrays                 "vector", "map" and other arrays, one value per element
//   objects                structures, by child field name
//   null / {"ref": "id"}   persistent pointers
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Tools/BundleBuilder/ContentError.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ResolvedReference
{
    int instanceID = 0;
    int classID = 0;
};

struct FieldContext
{
    ContentLocation where; // file and object; the field is filled in per fault
    // Answers the object a "ref" names; throws ContentError for an unknown id.
    std::function<ResolvedReference(const std::string& id, const std::string& field)> resolve;

    // Throws ContentError for this object, naming the field.
    [[noreturn]] void Fail(const std::string& field, const std::string& message) const;
};

// Throws ContentError naming the field for an unknown field or a value of
// the wrong kind.
std::vector<std::uint8_t> ApplyFieldValues(const TypeTree& root, const std::vector<std::uint8_t>& stored,
                                           const nlohmann::json& fields, const FieldContext& context);
