// The game's draws. All come from the one C generator, so a seed decides a whole run.
#pragma once

#include <cstdlib>
#include <iterator>
#include <vector>

namespace game {

/// 0 to `count` - 1; 0 when there is nothing to draw from.
inline int randomBelow(std::ptrdiff_t count) { return count > 0 ? static_cast<int>(std::rand() % count) : 0; }

/// `list` must not be empty.
template <class List> auto pickRandom(const List& list) { return list[randomBelow(std::ssize(list))]; }

/// `count` different entries in the order drawn, or all of them when there are fewer.
template <class T> std::vector<T> drawDistinct(std::vector<T> pool, std::size_t count) {
    std::vector<T> drawn;
    while (drawn.size() < count && !pool.empty()) {
        const auto entry = pool.begin() + randomBelow(std::ssize(pool));
        drawn.push_back(*entry);
        pool.erase(entry);
    }
    return drawn;
}

/// `first` to `last`, both included.
inline std::vector<int> numbersFrom(int first, int last) {
    std::vector<int> numbers;
    for (int number = first; number <= last; ++number) numbers.push_back(number);
    return numbers;
}

} // namespace game
