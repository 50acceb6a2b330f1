// TList: a doubly linked list that owns its records.
//
// Enumeration (range-for) stays valid when the body removes the current record
// (or any other), and visits records appended during the walk. Removed records
// are destroyed at once unless a walk is under way; then they are destroyed when
// the last walk over this list ends, so the pointer the body holds stays valid for
// the rest of that iteration.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

template <class T>
class TList {
  struct Node {
    std::unique_ptr<T> value;
    Node* prev = nullptr;
    Node* next = nullptr;
    bool removed = false;
  };

 public:
  TList() = default;
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;
  ~TList() {
    for (Node* n = head_; n;) {
      Node* next = n->next;
      delete n;
      n = next;
    }
  }

  T* AddLast(std::unique_ptr<T> v) { return Link(std::move(v), tail_, nullptr); }
  T* AddFirst(std::unique_ptr<T> v) { return Link(std::move(v), nullptr, head_); }
  // Makes a record with its default values and appends it.
  T* NewLast() { return AddLast(std::make_unique<T>()); }

  void Remove(const T* v) {
    for (Node* n = head_; n; n = n->next)
      if (!n->removed && n->value.get() == v) {
        Unlink(n);
        return;
      }
  }
  void RemoveLast() {
    if (Node* n = LastLive()) Unlink(n);
  }
  void Clear() {
    for (Node* n = head_; n;) {
      Node* next = n->next;  // n may be deleted below
      if (!n->removed) Unlink(n);
      n = next;
    }
  }
  int Count() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }
  T* First() const {
    Node* n = Skip(head_);
    return n ? n->value.get() : nullptr;
  }
  T* Last() const {
    Node* n = LastLive();
    return n ? n->value.get() : nullptr;
  }
  bool Contains(const T* v) const {
    for (Node* n = head_; n; n = n->next)
      if (!n->removed && n->value.get() == v) return true;
    return false;
  }
  // The record at a position from the front, or nullptr.
  T* At(int index) const {
    if (index < 0) return nullptr;
    for (Node* n = Skip(head_); n; n = Skip(n->next))
      if (index-- == 0) return n->value.get();
    return nullptr;
  }

  class iterator {
   public:
    iterator(TList* list, Node* n) : list_(list), node_(n) {
      if (list_) ++list_->walks_;
    }
    iterator(const iterator&) = delete;
    iterator& operator=(const iterator&) = delete;
    ~iterator() {
      if (list_ && --list_->walks_ == 0) list_->Purge();
    }
    T* operator*() const { return node_->value.get(); }
    iterator& operator++() {
      node_ = Skip(node_->next);
      return *this;
    }
    bool operator!=(std::nullptr_t) const { return node_ != nullptr; }

   private:
    TList* list_;
    Node* node_;
  };
  iterator begin() { return iterator(this, Skip(head_)); }
  std::nullptr_t end() { return nullptr; }

 private:
  // While a walk is under way a removed node stays in the chain, marked, so that a
  // walk standing on it still finds everything after it, records appended later
  // included. The walks and the queries skip marked nodes.
  static Node* Skip(Node* n) {
    while (n && n->removed) n = n->next;
    return n;
  }
  Node* LastLive() const {
    Node* n = tail_;
    while (n && n->removed) n = n->prev;
    return n;
  }
  T* Link(std::unique_ptr<T> v, Node* after, Node* before) {
    Node* n = new Node;
    n->value = std::move(v);
    n->prev = after;
    n->next = before;
    if (after) after->next = n; else head_ = n;
    if (before) before->prev = n; else tail_ = n;
    ++count_;
    return n->value.get();
  }
  void Unlink(Node* n) {
    --count_;
    n->removed = true;
    if (walks_ > 0) {
      ++marked_;  // a walk may stand on it: it goes when the last walk ends
    } else {
      Splice(n);
      delete n;
    }
  }
  void Splice(Node* n) {
    if (n->prev) n->prev->next = n->next; else head_ = n->next;
    if (n->next) n->next->prev = n->prev; else tail_ = n->prev;
  }
  void Purge() {
    if (marked_ == 0) return;
    for (Node* n = head_; n;) {
      Node* next = n->next;
      if (n->removed) {
        Splice(n);
        delete n;
      }
      n = next;
    }
    marked_ = 0;
  }

  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  int count_ = 0;
  int walks_ = 0;
  int marked_ = 0;
};
