// A small open-addressing table from hashed keys to numbers, for the folder tree's build and
// listing: the keys themselves live with the caller, who tells whether a number's key is the
// one looked for. No allocation per key, which a node-based map would make.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vaultic {

class IdTable {
 public:
  explicit IdTable(std::size_t expected) { Resize(expected * 2 + 16); }

  // The number of the key of hash h for which same(number) holds, if one was inserted.
  template <typename Same>
  std::optional<std::uint32_t> Find(std::uint64_t h, const Same& same) const {
    for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.id == kEmpty) return std::nullopt;
      if (s.hash == h && same(s.id)) return s.id;
    }
  }

  // Adds number id for a key of hash h that Find did not find.
  void Insert(std::uint64_t h, std::uint32_t id) {
    if ((count_ + 1) * 2 > slots_.size()) {
      std::vector<Slot> old = std::move(slots_);
      Resize(old.size() * 2);
      for (const Slot& s : old)
        if (s.id != kEmpty) Place(s);
    }
    Place({h, id});
    ++count_;
  }

 private:
  static constexpr std::uint32_t kEmpty = UINT32_MAX;
  struct Slot {
    std::uint64_t hash = 0;
    std::uint32_t id = kEmpty;
  };

  void Resize(std::size_t at_least) {
    std::size_t n = 16;
    while (n < at_least) n *= 2;
    slots_.assign(n, Slot{});
    mask_ = n - 1;
  }
  void Place(const Slot& s) {
    std::size_t i = s.hash & mask_;
    while (slots_[i].id != kEmpty) i = (i + 1) & mask_;
    slots_[i] = s;
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

}  // namespace vaultic
