#pragma once
// The renderers that draw an asset without owning it register here; the
// asset tells them when it changes or goes away.
#include <algorithm>
#include <cstddef>
#include <vector>

class IntermediateUser
{
public:
    virtual ~IntermediateUser() = default;
    virtual void OnAssetDeleted() = 0;
    virtual void OnAssetChanged() {}
};

enum IntermediateUsersEvent
{
    kIntermediateAssetDeleted = 0,
    kIntermediateAssetChanged = 1,
};

class IntermediateUsers
{
public:
    void Add(IntermediateUser* user) { m_Users.push_back(user); }
    void Remove(IntermediateUser* user) { std::erase(m_Users, user); }
    // Unlinks every user without telling them.
    void Clear() { m_Users.clear(); }

    // Deleted: the list is unlinked, then every user's hook runs. Changed:
    // every user still registered when its turn comes, so a user may remove
    // itself or another one while handling it.
    void Notify(int event)
    {
        if (event == kIntermediateAssetDeleted)
        {
            std::vector<IntermediateUser*> users;
            users.swap(m_Users);
            for (IntermediateUser* user : users)
                user->OnAssetDeleted();
        }
        else if (event == kIntermediateAssetChanged)
        {
            const std::vector<IntermediateUser*> users = m_Users;
            for (IntermediateUser* user : users)
                if (std::find(m_Users.begin(), m_Users.end(), user) != m_Users.end())
                    user->OnAssetChanged();
        }
    }
    bool Empty() const { return m_Users.empty(); }
    std::size_t GetSize() const { return m_Users.size(); }

private:
    std::vector<IntermediateUser*> m_Users;
};
