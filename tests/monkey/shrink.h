// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Delta debugging over a list of actions: the shortest list, in the original
// order, that still fails.
#ifndef MYSLEMER_TESTS_MONKEY_SHRINK_H_
#define MYSLEMER_TESTS_MONKEY_SHRINK_H_

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace myslemer::monkey {

template <typename T>
struct ShrinkResult {
  std::vector<T> items;
  int tries = 0;          // calls of the predicate
  bool complete = false;  // false: the budget ran out before the list was 1-minimal
};

// Zeller's ddmin. `fails` must hold for `items`; the result still fails, and
// when `complete`, leaving out any one of its items makes it pass. Each call
// of `fails` counts against `budget`.
template <typename T>
ShrinkResult<T> Shrink(std::vector<T> items,
                       const std::function<bool(const std::vector<T>&)>& fails, int budget) {
  ShrinkResult<T> result;
  const auto try_list = [&](const std::vector<T>& candidate) {
    ++result.tries;
    return fails(candidate);
  };
  std::size_t parts = 2;
  while (items.size() >= 2) {
    const std::size_t size = items.size();
    const std::size_t chunk = (size + parts - 1) / parts;
    bool reduced = false;
    // First a single part on its own, then everything but one part.
    for (std::size_t start = 0; start < size && !reduced; start += chunk) {
      if (result.tries >= budget) return result.items = items, result;
      const auto first = items.begin() + static_cast<std::ptrdiff_t>(start);
      const auto last = items.begin() + static_cast<std::ptrdiff_t>(std::min(size, start + chunk));
      std::vector<T> part(first, last);
      if (part.size() < size && try_list(part)) {
        items = std::move(part);
        parts = 2;
        reduced = true;
      }
    }
    for (std::size_t start = 0; start < size && !reduced && parts > 2; start += chunk) {
      if (result.tries >= budget) return result.items = items, result;
      std::vector<T> rest(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(start));
      rest.insert(rest.end(),
                  items.begin() + static_cast<std::ptrdiff_t>(std::min(size, start + chunk)),
                  items.end());
      if (try_list(rest)) {
        items = std::move(rest);
        parts = std::max<std::size_t>(parts - 1, 2);
        reduced = true;
      }
    }
    if (reduced) continue;
    if (parts >= size) break;
    parts = std::min(parts * 2, size);
  }
  // With one item left, the empty list may still fail (a fault that needs
  // no action at all).
  if (items.size() == 1 && result.tries < budget && try_list({})) items.clear();
  result.items = std::move(items);
  result.complete = true;
  return result;
}

}  // namespace myslemer::monkey

#endif  // MYSLEMER_TESTS_MONKEY_SHRINK_H_
