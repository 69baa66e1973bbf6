#pragma once
// A link of a circular doubly linked list whose head is a ListElement of its
// own. Linked when prev is not null; an empty head points at itself.
struct ListElement
{
    ListElement* prev = nullptr;
    ListElement* next = nullptr;

    ListElement() = default;
    ListElement(const ListElement&) = delete;
    ListElement& operator=(const ListElement&) = delete;

    bool IsInList() const { return prev != nullptr; }

    void MakeEmptyHead() { prev = next = this; }

    void RemoveFromList()
    {
        if (prev == nullptr)
            return;
        prev->next = next;
        next->prev = prev;
        prev = next = nullptr;
    }

    // Links this before `position` (at the tail when position is a head).
    void InsertBefore(ListElement& position)
    {
        prev = position.prev;
        next = &position;
        position.prev->next = this;
        position.prev = this;
    }
};
