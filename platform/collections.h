// The two collections the game is built on: a doubly linked list whose links
// remove themselves, and a map with string keys in byte order.
//
// A holder that appends an object keeps the returned link and can later unlink
// the object in constant time. Unlinking is idempotent, and a walk over the
// list survives the removal of the entry it stands on (and of later ones):
// while a walk is in progress a removed link keeps pointing at its old
// successor, and removed links are skipped because they no longer hold a
// value. Once no walk is left, removed links let go of their successors, so a
// stale link that a holder keeps never pins the links removed after it.
// A list must outlive the walks over it.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Type-erased link, so that an object can hold "the link of whatever list
// holds me" whatever the list's element type.
class TLink : public std::enable_shared_from_this<TLink> {
 public:
  virtual ~TLink() = default;
  // Unlinks from the list; does nothing when already unlinked.
  virtual void Remove() = 0;
  virtual bool InList() const = 0;
};
using TLinkRef = std::shared_ptr<TLink>;

template <class T>
class TList;

template <class T>
class TListLink final : public TLink {
 public:
  const std::shared_ptr<T>& Value() const { return value_; }
  void Remove() override {
    if (list_ != nullptr) list_->Unlink(this);
  }
  bool InList() const override { return list_ != nullptr; }

 private:
  friend class TList<T>;
  std::shared_ptr<T> value_;
  std::shared_ptr<TListLink> next_;
  TListLink* prev_ = nullptr;
  TList<T>* list_ = nullptr;
};

template <class T>
class TList {
 public:
  using Link = TListLink<T>;
  using LinkRef = std::shared_ptr<Link>;

  TList() = default;
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;
  ~TList() { Clear(); }

  // Appends the value and returns its link.
  LinkRef AddLast(std::shared_ptr<T> value) {
    auto link = std::make_shared<Link>();
    link->value_ = std::move(value);
    link->list_ = this;
    link->prev_ = tail_;
    if (tail_ != nullptr) {
      tail_->next_ = link;
    } else {
      head_ = link;
    }
    tail_ = link.get();
    ++count_;
    return link;
  }

  LinkRef AddFirst(std::shared_ptr<T> value) {
    auto link = std::make_shared<Link>();
    link->value_ = std::move(value);
    link->list_ = this;
    link->next_ = head_;
    if (head_ != nullptr) {
      head_->prev_ = link.get();
    } else {
      tail_ = link.get();
    }
    head_ = link;
    ++count_;
    return link;
  }

  // Removes the first link holding this very object (identity); false if none.
  bool Remove(const std::shared_ptr<T>& value) {
    for (Link* l = head_.get(); l != nullptr; l = l->next_.get()) {
      if (l->value_ == value) {
        Unlink(l);
        return true;
      }
    }
    return false;
  }

  bool Contains(const std::shared_ptr<T>& value) const {
    for (const Link* l = head_.get(); l != nullptr; l = l->next_.get()) {
      if (l->value_ == value) return true;
    }
    return false;
  }

  std::shared_ptr<T> First() const { return head_ ? head_->value_ : nullptr; }
  std::shared_ptr<T> Last() const { return tail_ ? tail_->value_ : nullptr; }
  size_t Count() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }

  // Unlinks every entry, front to back, without recursion however long the list.
  void Clear() {
    LinkRef l = std::move(head_);
    head_.reset();
    tail_ = nullptr;
    count_ = 0;
    while (l) {
      LinkRef next = std::move(l->next_);
      l->next_.reset();
      l->prev_ = nullptr;
      l->list_ = nullptr;
      l->value_.reset();
      l = std::move(next);
    }
  }

  // Forward iterator over the values; safe against removal during the walk.
  class iterator {
   public:
    iterator(const TList* list, LinkRef at) : list_(list), at_(std::move(at)) {
      Enter();
      Skip();
    }
    iterator(const iterator& o) : list_(o.list_), at_(o.at_) { Enter(); }
    iterator& operator=(const iterator& o) {
      if (this != &o) {
        Leave();
        list_ = o.list_;
        at_ = o.at_;
        Enter();
      }
      return *this;
    }
    ~iterator() { Leave(); }
    // By value: the entry's own reference, so a loop variable keeps the
    // object (and stays non-null) when the body removes the entry it stands on.
    std::shared_ptr<T> operator*() const { return at_->value_; }
    iterator& operator++() {
      at_ = at_->next_;
      Skip();
      return *this;
    }
    bool operator==(const iterator& o) const { return at_ == o.at_; }
    bool operator!=(const iterator& o) const { return at_ != o.at_; }
    const LinkRef& link() const { return at_; }

   private:
    void Enter() {
      if (list_ != nullptr) ++list_->walks_;
    }
    void Leave() {
      if (list_ != nullptr) list_->EndWalk();
      list_ = nullptr;
    }
    void Skip() {
      while (at_ && !at_->value_) at_ = at_->next_;
    }
    const TList* list_;
    LinkRef at_;
  };
  iterator begin() const { return iterator(this, head_); }
  iterator end() const { return iterator(nullptr, nullptr); }

 private:
  friend class TListLink<T>;

  void Unlink(Link* l) {
    // The list may hold the only reference to the link: keep it alive until
    // the unlink is complete.
    LinkRef keep = std::static_pointer_cast<Link>(l->shared_from_this());
    if (l->prev_ != nullptr) {
      l->prev_->next_ = l->next_;
    } else {
      head_ = l->next_;
    }
    if (l->next_) {
      l->next_->prev_ = l->prev_;
    } else {
      tail_ = l->prev_;
    }
    // A walk standing on this link goes on from its old successor, so the
    // link keeps it until no walk is left.
    if (walks_ > 0) {
      removed_.push_back(keep);
    } else {
      l->next_.reset();
    }
    l->prev_ = nullptr;
    l->list_ = nullptr;
    --count_;
    // The value goes last, once the list is consistent again: its destructor
    // may reach this list.
    std::shared_ptr<T> drop = std::move(l->value_);
  }

  void EndWalk() const {
    if (--walks_ > 0 || removed_.empty()) return;
    // Let the links removed during the walks go, one by one (no chain of
    // successors is destroyed recursively).
    std::vector<LinkRef> removed;
    removed.swap(removed_);
    for (const LinkRef& l : removed) l->next_.reset();
    removed.clear();
    // The storage is kept for the next walk, so that the removals of a frame
    // (shots and puffs freed during their walk) allocate nothing.
    if (removed_.empty()) removed_.swap(removed);
  }

  LinkRef head_;
  Link* tail_ = nullptr;
  size_t count_ = 0;
  mutable int walks_ = 0;
  mutable std::vector<LinkRef> removed_;
};

// Sorted map with string keys compared byte by byte (a prefix sorts first).
// std::string compares through char_traits<char>, which orders as unsigned char.
// The comparison is transparent: a lookup by string_view or literal makes no
// std::string of its key.
template <class V>
using TMap = std::map<std::string, V, std::less<>>;

}  // namespace platform
