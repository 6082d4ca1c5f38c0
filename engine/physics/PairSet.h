#pragma once
// A set of unordered index pairs for the contact filter, which asks it for every new pair of
// overlapping boxes: open addressing with linear probing keeps a lookup to one or two cache lines.
#include <cstdint>
#include <vector>

namespace eng {

class PairSet {
 public:
  /// The key of the pair (a, b), the same for (b, a); neither index may be 0.
  static uint64_t Key(uint32_t a, uint32_t b) { return a < b ? (uint64_t(a) << 32 | b) : (uint64_t(b) << 32 | a); }
  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  /// True when the key is in the set.
  bool Contains(uint64_t key) const {
    if (count_ == 0) return false;
    for (size_t i = Slot(key);; i = (i + 1) & mask_) {
      if (keys_[i] == key) return true;
      if (keys_[i] == 0) return false;
    }
  }
  /// Adds the key; false when it was there already.
  bool Insert(uint64_t key) {
    if ((count_ + 1) * 4 > keys_.size() * 3) Grow();
    for (size_t i = Slot(key);; i = (i + 1) & mask_) {
      if (keys_[i] == key) return false;
      if (keys_[i] == 0) {
        keys_[i] = key;
        ++count_;
        return true;
      }
    }
  }
  /// Removes the key; false when it was not there.
  bool Erase(uint64_t key) {
    if (count_ == 0) return false;
    size_t i = Slot(key);
    while (keys_[i] != key) {
      if (keys_[i] == 0) return false;
      i = (i + 1) & mask_;
    }
    // Shift later members of the probe run back so no lookup stops early at the hole.
    for (size_t j = (i + 1) & mask_; keys_[j] != 0; j = (j + 1) & mask_) {
      size_t home = Slot(keys_[j]);
      bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
      if (!between) {
        keys_[i] = keys_[j];
        i = j;
      }
    }
    keys_[i] = 0;
    --count_;
    return true;
  }

 private:
  size_t Slot(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> 20) & mask_; }
  void Grow() {
    std::vector<uint64_t> old = std::move(keys_);
    keys_.assign(old.empty() ? 64 : old.size() * 2, 0);
    mask_ = keys_.size() - 1;
    count_ = 0;
    for (uint64_t k : old)
      if (k) Insert(k);
  }
  std::vector<uint64_t> keys_;
  size_t mask_ = 0;
  size_t count_ = 0;
};

}  // namespace eng
