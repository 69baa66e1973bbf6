// Searches by "/"-separated name paths, relative to a transform or from the
// active game objects.
#include <cstring>

#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"

namespace
{
// Nesting limit: a deeper path, or a cycle in broken data, ends the search.
// The depth travels with the search, so searches on two threads never meet.
const int kMaxFindDepth = 2000;

Transform* FindRelative(Transform& from, const char* path, int depth);
Transform* FindActive(const char* path, int depth);

// The name sits inside a longer path with no terminator of its own, so the length is checked as
// well: in "Arm/Hand" the segment "Arm" has length 3, and a child named "Armor" fails on length
// before any bytes are compared.
bool NameMatches(Transform& transform, const char* name, size_t length)
{
    const char* own = transform.GetName();
    return std::strlen(own) == length && std::memcmp(own, name, length) == 0;
}

// The whole object name must open the path and end at a "/" or at the path's end. Name "Arm"
// against path "Armor/Hand" passes the prefix test, but path[3] is 'o', so it is refused.
Transform* MatchRoot(Ruvov::GameObject& gameObject, const char* path, bool rootsOnly, int depth)
{
    const char* name = gameObject.GetName();
    size_t length = std::strlen(name);
    if (std::strncmp(name, path, length) != 0 || (path[length] != '/' && path[length] != '\0'))
        return nullptr;
    Transform* transform = gameObject.GetTransform();
    if (transform == nullptr || (rootsOnly && transform->GetParent() != nullptr))
        return nullptr;
    // A trailing slash is dropped here, so "Arm/" gives the same result as "Arm".
    const char* rest = path[length] == '/' ? path + length + 1 : path + length;
    if (*rest == '\0')
        return gameObject.IsActive() ? transform : nullptr;
    // FindRelative also walks through inactive children, so the activity of its result is tested
    // here. An inactive result counts as no match, and MatchInList goes on to the next object.
    Transform* found = FindRelative(*transform, rest, depth);
    Ruvov::GameObject* owner = found ? found->GetGameObjectPtr() : nullptr;
    return owner != nullptr && owner->IsActive() ? found : nullptr;
}

Transform* MatchInList(GameObjectList& list, const char* path, bool rootsOnly, int depth)
{
    for (GameObjectListNode* node = list.Begin(); node != list.End(); node = node->next)
        if (Transform* found = MatchRoot(*node->owner, path, rootsOnly, depth))
            return found;
    return nullptr;
}

// depth: the searches above this one, this one not counted.
Transform* FindRelative(Transform& from, const char* path, int depth)
{
    if (++depth > kMaxFindDepth)
        return nullptr;
    if (*path == '\0')
        return &from;
    // Only a complete ".." segment means the parent; a name such as "..a" is searched for as an
    // ordinary child.
    if (path[0] == '.' && path[1] == '.' && (path[2] == '\0' || path[2] == '/'))
    {
        Transform* parent = from.GetParent();
        if (path[2] == '\0' || parent == nullptr)
            return parent;
        return FindRelative(*parent, path + 3, depth);
    }
    // A slash at the start of the remaining path restarts from the active roots. "A//B" gets here
    // too: after child A the rest is "/B".
    if (path[0] == '/')
        return FindActive(path, depth);

    const char* slash = std::strchr(path, '/');
    size_t length = slash ? size_t(slash - path) : std::strlen(path);
    for (int i = 0; i < from.GetChildCount(); ++i)
    {
        Transform* child = from.GetChild(i);
        if (child == nullptr || !NameMatches(*child, path, length))
            continue;
        if (slash == nullptr)
            return child;
        // Siblings may share a name, so a failed branch does not end the loop: with two children
        // "Arm", "Arm/Hand" is still found when only the second has a "Hand".
        if (Transform* found = FindRelative(*child, slash + 1, depth))
            return found;
    }
    return nullptr;
}

Transform* FindActive(const char* path, int depth)
{
    bool rootsOnly = false;
    // With a leading slash only parentless transforms can match the first name; without it, a
    // listed object at any level can.
    if (*path == '/')
    {
        rootsOnly = true;
        ++path;
    }
    if (*path == '\0')
        return nullptr;
    ActiveGameObjectLists* lists = GetActiveGameObjectLists();
    if (lists == nullptr)
        return nullptr;
    // A match among the tagged objects wins over one among the untagged.
    if (Transform* found = MatchInList(lists->tagged, path, rootsOnly, depth))
        return found;
    return MatchInList(lists->untagged, path, rootsOnly, depth);
}
} // namespace

Transform* Transform::FindByRelativePath(const char* path) { return FindRelative(*this, path, 0); }

Transform* FindActiveTransformByPath(const char* path) { return FindActive(path, 0); }
