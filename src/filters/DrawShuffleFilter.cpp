/*
 * Draws shuffle filters without repeats within a round. A bag is filled with every checked kind
 * except None, and each draw removes one random entry until the bag runs empty and is refilled.
 * With None checked, every draw after a filtered one yields None without touching the bag, so
 * filtered and unfiltered pictures alternate.
 */
#include "filters/DrawShuffleFilter.h"

#include "platform/Random.h"

namespace {

FilterKind DrawFromBag(FilterBag& bag, const FilterChecks& checks, const std::function<void()>& processPendingMessages) {
  if (bag.empty()) {
    for (int i = 0; i < kFilterCount; ++i) {
      if (checks[i] && FilterKindAt(i) != FilterKind::None) bag.push_back(FilterKindAt(i));
      // Messages run after every index, checked or not.
      if (processPendingMessages) processPendingMessages();
    }
  }
  if (bag.empty()) return FilterKind::None;
  // The bag may have been changed while messages ran; read its size now.
  const std::size_t position = bag.size() == 1 ? 0 : static_cast<std::size_t>(Random(static_cast<int>(bag.size())));
  const FilterKind drawn = bag[position];
  bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(position));
  return drawn;
}

}  // namespace

FilterKind DrawShuffleFilter(FilterBag& bag, const FilterChecks& checks, FilterKind& activeFilter,
                             const std::function<void()>& processPendingMessages) {
  const bool alternateWithNone = checks[SelectorPosition(FilterKind::None)] && activeFilter != FilterKind::None;
  activeFilter = alternateWithNone ? FilterKind::None : DrawFromBag(bag, checks, processPendingMessages);
  return activeFilter;
}
