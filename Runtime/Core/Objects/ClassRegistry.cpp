/*
 * Keeps the run-time record of each class and answers lookups by ID, by name and by ancestry.
 * Start-up runs in a fixed order: ClassRegistryStaticInitialize creates the registry, callbacks
 * are recorded by class ID, and InitializeAllClasses runs them to fill the records and then builds
 * the derivation matrix. Publishing that matrix seals the registry, after which new classes are
 * refused. The initialize, postInitialize and cleanup callbacks are separate passes over the same
 * list, which CleanupAllClasses finally drops.
 */
#include "Runtime/Core/Objects/ClassRegistry.h"

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ClassTableInternal.h"

namespace ClassRegistryDetail
{
// Points into the registry's own vector and doubles as the sealed flag: null means that classes
// may still register and that every derivation query answers false.
const uint32_t* gDerivationBits = nullptr;
}

namespace
{
// Orders the name map by text. The default comparison would order the pointers, and a lookup with
// a caller's string would miss.
struct CStringLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

struct ClassCallbacks
{
    ClassCallback registerClass = nullptr;
    ClassCallback initialize = nullptr;
    ClassCallback postInitialize = nullptr;
    ClassCallback cleanup = nullptr;
    // Marks an entry that has no callbacks but still claims its ID, so that Any() sees it and
    // InitializeAllClasses registers it from the class table.
    bool placeholder = false;

    bool Any() const { return registerClass || initialize || postInitialize || cleanup || placeholder; }
};

struct Registry
{
    // Records are referred to by address from byID, from the base pointers and, through their
    // className, from the keys of names. A map keeps its elements in place as it grows; a
    // container that moves them would leave all three dangling.
    std::map<int, Object::RTTI> classes;
    // The same records by class ID: the look-up every object read makes.
    std::array<const Object::RTTI*, kMaxClassID> byID{};
    std::map<const char*, int, CStringLess> names;
    std::vector<uint32_t> derivation;
};

std::unique_ptr<Registry> gRegistry;
// Separate from gRegistry and created on first use, so callbacks can be recorded before the
// registry exists.
std::unique_ptr<std::vector<ClassCallbacks>> gCallbacks;
const std::string kEmptyClassName;

std::vector<ClassCallbacks>& Callbacks()
{
    if (!gCallbacks)
        gCallbacks = std::make_unique<std::vector<ClassCallbacks>>();
    return *gCallbacks;
}

ClassCallbacks& CallbacksEntry(int classID)
{
    // The list is indexed by class ID and grows to fit, with empty entries in the gaps. The
    // returned reference lasts only until the next growth.
    std::vector<ClassCallbacks>& list = Callbacks();
    if (list.size() < size_t(classID) + 1)
        list.resize(size_t(classID) + 1);
    return list[size_t(classID)];
}

void RecordCallbacks(int classID, const ClassCallbacks& callbacks)
{
    if (classID < 0)
    {
        ErrorString(Format("ClassID: %d is not a valid class ID", classID));
        return;
    }
    ClassCallbacks& entry = CallbacksEntry(classID);
    if (entry.Any())
        LogWithMode(Format("ClassID: %d is already registered. ClassID's have to be unique", classID), kLogModeOutOfMemory);
    entry = callbacks;
}

template<class Member> void CallEach(Member member)
{
    if (!gCallbacks)
        return;
    // Index-based: a callback may record further entries.
    for (size_t i = 0; i < gCallbacks->size(); ++i)
        if (ClassCallback callback = (*gCallbacks)[i].*member)
            callback();
}

bool DerivesByRecords(const Object::RTTI* derived, const Object::RTTI* base)
{
    for (const Object::RTTI* r = derived; r != nullptr; r = r->base)
        if (r == base)
            return true;
    return false;
}

void BuildDerivationMatrix()
{
    std::vector<uint32_t>& bits = gRegistry->derivation;
    // One bit per pair of IDs, rounded up to whole 32-bit words.
    bits.assign((kMaxClassID * kMaxClassID + 31) / 32, 0u);
    for (auto& [k, derived] : gRegistry->classes)
    {
        if (k < 0 || k >= kMaxClassID)
            continue;
        for (auto& [l, base] : gRegistry->classes)
        {
            if (l < 0 || l >= kMaxClassID || !DerivesByRecords(&derived, &base))
                continue;
            // The derived class selects the row and the base the column. Bit 70, for example, is
            // bit 6 of word 2. IsDerivedFromClassID computes the same index, so both must change
            // together.
            unsigned bit = unsigned(l) + unsigned(kMaxClassID) * unsigned(k);
            bits[bit >> 5] |= 1u << (bit & 31);
        }
    }
    // Comes last, since setting the pointer seals the registry and opens the matrix to queries.
    ClassRegistryDetail::gDerivationBits = bits.data();
}
} // namespace

void RegisterInitializeClassCallbacks(int classID, ClassCallback registerClass, ClassCallback initialize,
                                      ClassCallback postInitialize, ClassCallback cleanup)
{
    RecordCallbacks(classID, ClassCallbacks{registerClass, initialize, postInitialize, cleanup, false});
}

void RecordPlaceholderClassCallbacks(int classID)
{
    RecordCallbacks(classID, ClassCallbacks{nullptr, nullptr, nullptr, nullptr, true});
}

void ClassRegistryStaticInitialize()
{
    gRegistry = std::make_unique<Registry>();
    ClassRegistryDetail::gDerivationBits = nullptr;
}

void ClassRegistryStaticDestroy()
{
    // Cleared before the registry is freed, because it points into that registry's memory.
    ClassRegistryDetail::gDerivationBits = nullptr;
    gRegistry.reset();
}

bool ClassRegistryIsSealed() { return ClassRegistryDetail::gDerivationBits != nullptr; }

void Object::RegisterClass(int classID, int baseClassID, const char* name, int size, ProduceFunction produce, bool isAbstract)
{
    // A repeated registration is silently ignored. Derived classes register their bases first, so
    // a base's own callback may arrive when its record already exists.
    if (!gRegistry || gRegistry->classes.count(classID))
        return;
    if (classID < 0 || classID >= kMaxClassID)
    {
        ErrorString(Format("Class %s has the class ID %d; class IDs lie in 0-%d", name, classID, kMaxClassID - 1));
        return;
    }
    if (ClassRegistryIsSealed())
    {
        ErrorString(Format("Class %s (ClassID %d) registered after the class registry was built; ignored", name, classID));
        return;
    }
    RTTI& record = gRegistry->classes[classID];
    // The base must already be registered, or the link stays null and ancestry ends here. Object
    // passes -1, which gives null by design.
    record.base = ClassIDToRTTI(baseClassID);
    record.produce = produce;
    record.classID = classID;
    record.className = name;
    record.size = size;
    record.isAbstract = isAbstract;
    // The key is the record's own copy of the name, so it stays valid whatever happens to the
    // caller's string.
    gRegistry->names[record.className.c_str()] = classID;
    gRegistry->byID[size_t(classID)] = &record;
}

void Object::RegisterOwnClass()
{
    RegisterClass(kClassID, -1, "Object", int(sizeof(Object)), nullptr, true);
}

const Object::RTTI* Object::ClassIDToRTTI(int classID)
{
    // The unsigned cast turns a negative ID into a huge value, so one comparison covers both ends
    // of the range.
    if (!gRegistry || unsigned(classID) >= unsigned(kMaxClassID))
        return nullptr;
    return gRegistry->byID[size_t(classID)];
}

const std::string& Object::ClassIDToString(int classID)
{
    const RTTI* rtti = ClassIDToRTTI(classID);
    return rtti ? rtti->className : kEmptyClassName;
}

int Object::StringToClassID(const char* name)
{
    if (!gRegistry || name == nullptr)
        return -1;
    auto it = gRegistry->names.find(name);
    return it == gRegistry->names.end() ? -1 : it->second;
}

int Object::GetSuperClassID(int classID)
{
    const RTTI* rtti = ClassIDToRTTI(classID);
    // 0 is returned for an unknown class as well as for one without a base.
    return rtti && rtti->base ? rtti->base->classID : 0;
}

void Object::FindAllDerivedClasses(int classID, std::vector<int>& out, bool onlyNonAbstract)
{
    if (!gRegistry)
        return;
    // The result includes the class itself, is appended to out in ascending ID order, and is empty
    // until the matrix has been built.
    for (auto& [id, rtti] : gRegistry->classes)
        if (IsDerivedFromClassID(id, classID) && !(onlyNonAbstract && rtti.isAbstract))
            out.push_back(id);
}

void Object::InitializeAllClasses()
{
    if (!gRegistry || ClassRegistryIsSealed())
        return;
    std::vector<ClassCallbacks>& list = Callbacks();
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (list[i].registerClass)
            list[i].registerClass();
        else if (list[i].placeholder)
            RegisterPlaceholderClass(int(i));
    }
    CheckRealClassesAgainstTable();
    BuildDerivationMatrix();
}

void Object::CallInitializeClass() { CallEach(&ClassCallbacks::initialize); }
void Object::CallPostInitializeClass() { CallEach(&ClassCallbacks::postInitialize); }

void Object::CleanupAllClasses()
{
    // Runs before the list is dropped. A later start-up has to record its callbacks afresh.
    CallEach(&ClassCallbacks::cleanup);
    gCallbacks.reset();
}
