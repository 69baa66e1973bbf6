// Searches by "/"-separated name paths, relative to a transform or from the
// active game objects.
#include <cstring>

#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"

namespace
{
// Nesting limit: a deeper path, or a cycle in broken data, ends the search.
const int kMaxFindDepth = 2000;
int gFindDepth = 0;

struct FindDepthGuard
{
    FindDepthGuard() { ++gFindDepth; }
    ~FindDepthGuard() { --gFindDepth; }
    bool TooDeep() const { return gFindDepth > kMaxFindDepth; }
};

bool NameMatches(Transform& transform, const char* name, size_t length)
{
    const char* own = transform.GetName();
    return std::strlen(own) == length && std::memcmp(own, name, length) == 0;
}

Transform* MatchRoot(Ruvov::GameObject& gameObject, const char* path, bool rootsOnly)
{
    const char* name = gameObject.GetName();
    size_t length = std::strlen(name);
    if (std::strncmp(name, path, length) != 0 || (path[length] != '/' && path[length] != '\0'))
        return nullptr;
    Transform* transform = gameObject.GetTransform();
    if (transform == nullptr || (rootsOnly && transform->GetParent() != nullptr))
        return nullptr;
    const char* rest = path[length] == '/' ? path + length + 1 : path + length;
    if (*rest == '\0')
        return gameObject.IsActive() ? transform : nullptr;
    Transform* found = transform->FindByRelativePath(rest);
    Ruvov::GameObject* owner = found ? found->GetGameObjectPtr() : nullptr;
    return owner != nullptr && owner->IsActive() ? found : nullptr;
}

Transform* MatchInList(GameObjectList& list, const char* path, bool rootsOnly)
{
    for (GameObjectListNode* node = list.Begin(); node != list.End(); node = node->next)
        if (Transform* found = MatchRoot(*node->owner, path, rootsOnly))
            return found;
    return nullptr;
}
} // namespace

Transform* Transform::FindByRelativePath(const char* path)
{
    FindDepthGuard guard;
    if (guard.TooDeep())
        return nullptr;
    if (*path == '\0')
        return this;
    if (path[0] == '.' && path[1] == '.' && (path[2] == '\0' || path[2] == '/'))
    {
        Transform* parent = GetParent();
        if (path[2] == '\0' || parent == nullptr)
            return parent;
        return parent->FindByRelativePath(path + 3);
    }
    if (path[0] == '/')
        return FindActiveTransformByPath(path);

    const char* slash = std::strchr(path, '/');
    size_t length = slash ? size_t(slash - path) : std::strlen(path);
    for (int i = 0; i < GetChildCount(); ++i)
    {
        Transform* child = GetChild(i);
        if (child == nullptr || !NameMatches(*child, path, length))
            continue;
        if (slash == nullptr)
            return child;
        if (Transform* found = child->FindByRelativePath(slash + 1))
            return found;
    }
    return nullptr;
}

Transform* FindActiveTransformByPath(const char* path)
{
    bool rootsOnly = false;
    if (*path == '/')
    {
        rootsOnly = true;
        ++path;
    }
    if (*path == '\0')
        return nullptr;
    ActiveGameObjectLists& lists = GetActiveGameObjectLists();
    if (Transform* found = MatchInList(lists.tagged, path, rootsOnly))
        return found;
    return MatchInList(lists.untagged, path, rootsOnly);
}
