/*
 * Decides which pile filter may follow an image filter and draws one from a bag of checked
 * filters. A fixed table backs PileFilterFollows; it has one excluded set per image filter
 * position. DrawIncreaseFilter refills the caller-owned bag when it runs dry and removes every
 * entry it draws, so each checked filter comes up at most once per round.
 */
#include "transitions/IncreaseFilterChoice.h"

#include <array>
#include <bitset>
#include <initializer_list>
#include <utility>

#include "platform/Random.h"

namespace {

using Excluded = std::bitset<kFilterCount>;

// Single filters and inclusive ranges of filters, as one set.
Excluded Set(std::initializer_list<std::pair<int, int>> ranges) {
  // Both ends of each pair are inclusive: {5, 8} marks 5, 6, 7 and 8.
  Excluded s;
  for (const auto& [from, to] : ranges)
    for (int c = from; c <= to; ++c) s.set(static_cast<std::size_t>(c));
  return s;
}

// The pile filters that may not follow each image filter 1..21.
const std::array<Excluded, kFilterCount>& ExcludedAfter() {
  // Built once, on the first call. The row index is the image filter's selector position and the
  // set bits are excluded pile positions. Row 9, for example, excludes 4..10, 14..16, 18, 20 and
  // 21.
  static const std::array<Excluded, kFilterCount> table = {
      Set({{0, 0}}),                                                  // 0: every filter but none
      Set({{1, 1}}),                                                  // 1
      Set({{2, 2}}),                                                  // 2
      Set({{3, 3}}),                                                  // 3
      Set({{4, 4}, {9, 9}, {14, 14}}),                                // 4
      Set({{5, 5}, {7, 9}, {14, 15}}),                                // 5
      Set({{6, 9}, {14, 15}}),                                        // 6
      Set({{5, 10}, {14, 15}, {21, 21}}),                             // 7
      Set({{5, 9}, {15, 16}, {20, 21}}),                              // 8
      Set({{4, 10}, {14, 16}, {18, 18}, {20, 21}}),                   // 9
      Set({{10, 10}, {14, 14}, {18, 18}, {20, 21}}),                  // 10
      Set({{6, 9}, {11, 11}, {13, 13}}),                              // 11
      Set({{5, 8}, {12, 12}}),                                        // 12
      Set({{5, 8}, {13, 13}}),                                        // 13
      Set({{10, 10}, {14, 15}, {18, 18}}),                            // 14
      Set({{5, 8}, {10, 10}, {12, 15}, {18, 18}, {20, 21}}),          // 15
      Set({{4, 9}, {12, 13}, {15, 16}, {18, 21}}),                    // 16
      Set({{10, 10}, {14, 17}, {19, 19}, {21, 21}}),                  // 17
      Set({{5, 5}, {7, 8}, {10, 10}, {13, 15}, {18, 18}, {20, 20}}),  // 18
      Set({{10, 10}, {14, 15}, {18, 20}}),                            // 19
      Set({{7, 8}, {10, 10}, {13, 16}, {18, 18}, {20, 20}}),          // 20
      Set({{15, 15}, {21, 21}}),                                      // 21
  };
  return table;
}

}  // namespace

bool PileFilterFollows(FilterKind imageFilter, FilterKind pileFilter) {
  const int pile = SelectorPosition(pileFilter);
  // A pile filter outside the catalogue never follows anything.
  if (pile < 0 || pile >= kFilterCount) return false;
  // An image filter outside the catalogue (the shuffle entry) counts as none.
  int image = SelectorPosition(imageFilter);
  if (image < 0 || image >= kFilterCount) image = SelectorPosition(FilterKind::None);
  // Example: with image 21 and pile 15, row 21 has bit 15 set, so the answer is false.
  return !ExcludedAfter()[static_cast<std::size_t>(image)].test(static_cast<std::size_t>(pile));
}

FilterKind DrawIncreaseFilter(FilterBag& bag, const FilterChecks& increaseCheck, FilterKind imageFilter) {
  if (bag.empty()) {
    for (int position = 0; position < kFilterCount; ++position)
      if (increaseCheck[static_cast<std::size_t>(position)]) bag.push_back(FilterKindAt(position));
  }
  if (bag.empty()) return FilterKind::None;
  // A single entry is taken without calling Random, and the bag is emptied even when that entry
  // does not suit, so the next call refills it.
  if (bag.size() == 1) {
    const FilterKind only = bag.front();
    bag.clear();
    return PileFilterFollows(imageFilter, only) ? only : FilterKind::None;
  }
  // The number of attempts is fixed before the loop, and each attempt removes one entry. When
  // nothing suits, the loop therefore ends with the bag empty, and unsuitable draws are used up
  // for this round.
  const std::size_t attempts = bag.size();
  for (std::size_t i = 0; i < attempts; ++i) {
    const int at = Random(static_cast<int>(bag.size()));
    const FilterKind kind = bag[static_cast<std::size_t>(at)];
    bag.erase(bag.begin() + at);
    if (PileFilterFollows(imageFilter, kind)) return kind;
  }
  return FilterKind::None;
}
