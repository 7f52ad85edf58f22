#pragma once

// Two tiny growable arrays used as lists and stacks throughout the workbench. They grow and
// shrink by one element per operation and own nothing they point to.

#include <cstddef>
#include <cstdint>
#include <vector>

// 16-bit values in insertion order; the document keeps one per axis as link-point
// coordinates to snap to.
class TWordStack {
 public:
  void Clear() { items_.clear(); }
  // Appends value; returns the new length.
  int Add(uint16_t value);
  // Replaces value by the first element within tolerance of it (first near one wins, not
  // the nearest); false and value unchanged when none is near enough.
  bool Ajuste(uint16_t& value, uint8_t tolerance) const;
  int Count() const { return static_cast<int>(items_.size()); }
  uint16_t operator[](int i) const { return items_[static_cast<std::size_t>(i)]; }

 private:
  std::vector<uint16_t> items_;
};

// Object references compared by identity. Indexes are signed 16-bit: -1 means absent, so a
// stack holds at most 32 767 elements.
class TDWordStack {
 public:
  void Clear() { items_.clear(); }
  // With noDuplicate set and ref present, returns its index and changes nothing; otherwise
  // appends ref and returns the new last index.
  int Add(void* ref, bool noDuplicate = false);
  // Removes and returns the last element; nullptr when empty.
  void* UnAdd();
  int Count() const { return static_cast<int>(items_.size()); }
  bool Vide() const { return items_.empty(); }
  int Existe(const void* ref) const;
  void Replace(const void* oldRef, void* newRef);
  int ReplaceLast(void* ref);
  void Delete(int index);
  void Enleve(const void* ref);
  void* operator[](int i) const { return items_[static_cast<std::size_t>(i)]; }
  void* Last() const { return items_.empty() ? nullptr : items_.back(); }
  template <typename T>
  T* At(int i) const { return static_cast<T*>(items_[static_cast<std::size_t>(i)]); }

 private:
  std::vector<void*> items_;
};
