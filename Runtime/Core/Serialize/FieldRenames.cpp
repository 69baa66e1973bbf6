#include "Runtime/Core/Serialize/FieldRenames.h"

#include <cstring>
#include <map>
#include <utility>

bool CStringLess::operator()(const char* a, const char* b) const
{
    return std::strcmp(a, b) < 0;
}

namespace
{
// Class name first, then field name, both byte-wise.
struct RenameKeyLess
{
    bool operator()(const std::pair<const char*, const char*>& a, const std::pair<const char*, const char*>& b) const
    {
        int byClass = std::strcmp(a.first, b.first);
        return byClass != 0 ? byClass < 0 : std::strcmp(a.second, b.second) < 0;
    }
};

using RenameMap = std::map<std::pair<const char*, const char*>, FieldRenameSet, RenameKeyLess>;

// Created on first use, so class registration may add renames from any start-up step.
RenameMap& Renames()
{
    static RenameMap renames;
    return renames;
}
} // namespace

void RegisterFieldRename(const char* className, const char* oldFieldName, const char* newFieldName)
{
    Renames()[{className, newFieldName}].insert(oldFieldName);
}

const FieldRenameSet* FindOldFieldNames(const char* className, const char* newFieldName)
{
    const RenameMap& renames = Renames();
    auto found = renames.find({className, newFieldName});
    return found == renames.end() ? nullptr : &found->second;
}
