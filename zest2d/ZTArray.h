// The engine's growable array of counted object references. Node children live in one.
#pragma once

#include <vector>

#include "ZTArrayRecord.h"
#include "ZTObject.h"
#include "ZTSelector.h"

class ZTArray : public ZTObject {
public:
    ~ZTArray() override;

    [[nodiscard]] static ZTArray* array();
    [[nodiscard]] static ZTArray* arrayWithCapacity(uint32_t capacity);
    [[nodiscard]] static ZTArray* arrayWithArray(ZTArray* other);
    // The platform's array type here is a vector of plain pointers.
    [[nodiscard]] static ZTArray* arrayWithNSArray(const std::vector<ZTObject*>& objects);

    [[nodiscard]] bool init();
    [[nodiscard]] bool initWithCapacity(uint32_t capacity);
    [[nodiscard]] bool initWithArray(ZTArray* other);
    [[nodiscard]] bool initWithNSArray(const std::vector<ZTObject*>& objects);

    uint32_t count() const { return data_->count; }
    uint32_t capacity() const { return data_->capacity; }
    // 2147483647 (kZTArrayAbsent) when absent.
    uint32_t indexOfObject(const ZTObject* object) const;
    ZTObject* objectAtIndex(uint32_t index) const;
    ZTObject* lastObject() const;
    bool containsObject(const ZTObject* object) const;

    void addObject(ZTObject* object);
    void addObjectsFromArray(ZTArray* other);
    void addObjectsFromNSArray(const std::vector<ZTObject*>& objects);
    void insertObject(ZTObject* object, uint32_t index);

    void removeObject(const ZTObject* object);
    void removeObjectAtIndex(uint32_t index);
    void removeLastObject();
    void removeObjectsInArray(ZTArray* other);
    void removeAllObjects();
    void fastRemoveObject(const ZTObject* object);
    void fastRemoveObjectAtIndex(uint32_t index);

    // Calls the operation on each element in index order; each element is held while it runs,
    // and one that removes itself neither dies mid-call nor makes the walk skip its successor.
    void makeObjectsPerformSelector(ZTSelector<void()> selector);
    void makeObjectsPerformSelector(ZTSelector<void(ZTObject*)> selector, ZTObject* object);

    std::vector<ZTObject*> getNSArray() const;

    std::string description() const override;

    // The plain record, for code that edits it directly.
    ztArray* data() const { return data_; }

    // Range-for over the elements as T*, with the same holding and re-reading rules as
    // makeObjectsPerformSelector.
    template <class T>
    class Walk {
    public:
        class iterator {
        public:
            iterator(const ZTArray* array, uint32_t index) : array_(array), index_(index) { hold(); }
            T* operator*() const { return static_cast<T*>(current_.get()); }
            iterator& operator++()
            {
                // Step on only if the element is still where it was; otherwise it (or an
                // element before it) went away and its successor now sits at this index.
                const ztArray* d = array_->data_;
                if (index_ < d->count && d->elements[index_] == current_.get()) ++index_;
                hold();
                return *this;
            }
            bool operator!=(const iterator&) const { return index_ < array_->data_->count; }

        private:
            void hold()
            {
                current_ = Ref(index_ < array_->data_->count ? array_->data_->elements[index_] : nullptr, kZTRetain);
            }
            const ZTArray* array_;
            uint32_t index_;
            Ref<ZTObject> current_;
        };

        explicit Walk(const ZTArray* array) : array_(array) {}
        iterator begin() const { return iterator(array_, 0); }
        iterator end() const { return iterator(array_, UINT32_MAX); }

    private:
        const ZTArray* array_;
    };

    template <class T = ZTObject>
    Walk<T> as() const { return Walk<T>(this); }
    Walk<ZTObject>::iterator begin() const { return Walk<ZTObject>::iterator(this, 0); }
    Walk<ZTObject>::iterator end() const { return Walk<ZTObject>::iterator(this, UINT32_MAX); }

private:
    ztArray* data_ = nullptr;
};
