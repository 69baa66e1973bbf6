#pragma once
// The process-wide map from instance ID to object: a dense hash map with
// empty key -1, deleted key -2 and the Jenkins 32-bit integer hash. Each
// entry keeps the object's class ID beside its pointer, so a typed lookup
// tests the class without reading the object.
// Changes happen under the object mutex; the main thread reads it unlocked,
// so only the main thread inserts: other threads' registrations wait in a
// short pending list that every lookup miss consults.
#include <cstdint>
#include <memory>
#include <sparsehash/dense_hash_map>

class Object;
class Mutex;

struct InstanceIDHash
{
    size_t operator()(int instanceID) const
    {
        uint32_t a = uint32_t(instanceID);
        a = (a + 0x7ed55d16u) + (a << 12);
        a = (a ^ 0xc761c23cu) ^ (a >> 19);
        a = (a + 0x165667b1u) + (a << 5);
        a = (a + 0xd3a2646cu) ^ (a << 9);
        a = (a + 0xfd7046c5u) + (a << 3);
        a = (a ^ 0xb55a4f09u) ^ (a >> 16);
        return a;
    }
};

// Packed to 12 bytes so that a bucket (ID and entry) stays 16 bytes.
#pragma pack(push, 4)
struct InstanceIDEntry
{
    Object* object = nullptr;
    int classID = 0; // the object's class when it was entered; it never changes
};
#pragma pack(pop)

using InstanceIDToObjectMap = google::dense_hash_map<int, InstanceIDEntry, InstanceIDHash>;
static_assert(sizeof(InstanceIDToObjectMap::value_type) == 16);

constexpr int kInstanceIDEmptyKey = -1;
constexpr int kInstanceIDDeletedKey = -2;
constexpr size_t kInstanceIDTableBuckets = 131072;

// A new, empty table as the engine creates it (kInstanceIDTableBuckets).
std::unique_ptr<InstanceIDToObjectMap> MakeInstanceIDToObjectMap();

namespace InstanceIDTableDetail
{
extern InstanceIDToObjectMap* gTable;
}

// The table; null before Object::StaticInitialize and after StaticDestroy.
inline InstanceIDToObjectMap* GetInstanceIDToObjectMap() { return InstanceIDTableDetail::gTable; }
Mutex& GetObjectMutex();
// A registration made off the main thread and not yet merged into the
// table (the main thread merges it on the way), or null.
Object* FindPendingRegistration(int instanceID);

// Erases the ID only when it maps to this object (another object may have
// been produced with the same ID and stayed unregistered). Needs the mutex.
void EraseInstanceIDEntry(int instanceID, const Object* object);
