#pragma once
// The renderers that draw an asset without owning it register here; the
// asset tells them when it goes away.
#include <vector>

class IntermediateRenderer
{
public:
    virtual ~IntermediateRenderer() = default;
    virtual void OnAssetDeleted() = 0;
};

enum IntermediateUsersEvent
{
    kIntermediateAssetDeleted = 0,
};

class IntermediateUsers
{
public:
    void Add(IntermediateRenderer* renderer) { m_Users.push_back(renderer); }
    void Remove(IntermediateRenderer* renderer) { std::erase(m_Users, renderer); }
    // Deleted: every renderer's hook, then the list is unlinked.
    void Notify(int event)
    {
        if (event != kIntermediateAssetDeleted)
            return;
        std::vector<IntermediateRenderer*> users;
        users.swap(m_Users);
        for (IntermediateRenderer* user : users)
            user->OnAssetDeleted();
    }
    bool Empty() const { return m_Users.empty(); }

private:
    std::vector<IntermediateRenderer*> m_Users;
};
