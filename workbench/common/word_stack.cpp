/*
 * Adds, finds and removes elements of two vector-backed lists. Searches run from the front, so
 * with duplicates Existe, Replace and Enleve act on the first one. Removing an element moves the
 * indexes after it down by one.
 */
#include "common/word_stack.h"

#include <algorithm>

int TWordStack::Add(uint16_t value) {
  items_.push_back(value);
  return Count();
}

bool TWordStack::Ajuste(uint16_t& value, uint8_t tolerance) const {
  for (uint16_t item : items_) {
    // Both operands are promoted to int, so the difference cannot wrap. With items 100 and 104 and
    // tolerance 5, value 103 becomes 100 although 104 is nearer.
    int distance = item > value ? item - value : value - item;
    if (distance <= tolerance) {
      value = item;
      return true;
    }
  }
  return false;
}

int TDWordStack::Add(void* ref, bool noDuplicate) {
  if (noDuplicate) {
    int at = Existe(ref);
    if (at >= 0) return at;
  }
  items_.push_back(ref);
  return Count() - 1;
}

void* TDWordStack::UnAdd() {
  if (items_.empty()) return nullptr;
  void* last = items_.back();
  items_.pop_back();
  return last;
}

int TDWordStack::Existe(const void* ref) const {
  auto it = std::find(items_.begin(), items_.end(), ref);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TDWordStack::Replace(const void* oldRef, void* newRef) {
  auto it = std::find(items_.begin(), items_.end(), oldRef);
  if (it != items_.end()) *it = newRef;
}

int TDWordStack::ReplaceLast(void* ref) {
  if (items_.empty()) return -1;
  items_.back() = ref;
  return Count() - 1;
}

void TDWordStack::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
}

void TDWordStack::Enleve(const void* ref) {
  auto it = std::find(items_.begin(), items_.end(), ref);
  if (it != items_.end()) items_.erase(it);
}
