// Fixed per-radiograph arrays with 1-based slots 1..31, so the algorithms read as written.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>

namespace oskaplot {

// Slots 1..31; a loaded file holds at most 30 radiographs, the reader stops at the 31st. The
// analysis accepts counts up to 31.
inline constexpr int kSlotCount = 31;
inline constexpr int kMaxRadiographs = 30;

template <typename T>
class RadiographArray {
public:
    T& operator[](int i) {
        assert(i >= 1 && i <= kSlotCount);
        return slots_[static_cast<std::size_t>(i)];
    }
    const T& operator[](int i) const {
        assert(i >= 1 && i <= kSlotCount);
        return slots_[static_cast<std::size_t>(i)];
    }
    void clear() { slots_.fill(T{}); }
    bool operator==(const RadiographArray&) const = default;

private:
    std::array<T, kSlotCount + 1> slots_{};  // slot 0 unused
};

template <typename T>
class RadiographMatrix {
public:
    T& operator()(int i, int j) {
        assert(i >= 1 && i <= kSlotCount && j >= 1 && j <= kSlotCount);
        return slots_[static_cast<std::size_t>(i) * (kSlotCount + 1) + static_cast<std::size_t>(j)];
    }
    const T& operator()(int i, int j) const {
        assert(i >= 1 && i <= kSlotCount && j >= 1 && j <= kSlotCount);
        return slots_[static_cast<std::size_t>(i) * (kSlotCount + 1) + static_cast<std::size_t>(j)];
    }
    void clear() { slots_.fill(T{}); }

private:
    std::array<T, (kSlotCount + 1) * (kSlotCount + 1)> slots_{};
};

}  // namespace oskaplot
