// The play layer's object lists: whether an object is in a removal list, and dropping the
// listed ones from a live list.
#pragma once

#include <algorithm>
#include <vector>

#include "ZTObject.h"

template <class T>
bool listed(const std::vector<T*>& list, const void* object)
{
    return std::find(list.begin(), list.end(), object) != list.end();
}

// Removes from `live` every member of `gone`.
template <class T, class U>
void removeListed(std::vector<Ref<T>>& live, const std::vector<U*>& gone)
{
    if (gone.empty()) return;
    std::erase_if(live, [&](const Ref<T>& object) { return listed(gone, object.get()); });
}
