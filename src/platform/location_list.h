// The lists of location numbers and their compile-time checks. Each module
// keeps its numbers as named constants in its locations header together
// with a list of them (a span for a run of numbers such as one per index
// file) and the range the module owns; each program joins the lists of the
// modules it is made of (src/lkmn_locations.h, src/lkpt_locations.h), so
// the build fails when a number lies outside its module's range or two
// places of one program share a number.
#pragma once
#include <array>
#include <cstddef>

namespace qs::loc {

// `count` numbers from `first`, used by one place (or one run of places).
struct Span {
  int first;
  int count = 1;
  constexpr int last() const { return first + count - 1; }
};

struct Range {
  int first;
  int last;
};

// Every span lies inside `r`.
template <size_t N>
constexpr bool AllWithin(const std::array<Span, N>& spans, Range r) {
  for (const Span& s : spans)
    if (s.count < 1 || s.first < r.first || s.last() > r.last) return false;
  return true;
}

// No number belongs to two spans.
template <size_t N>
constexpr bool EachUsedOnce(const std::array<Span, N>& spans) {
  for (size_t i = 0; i < N; ++i)
    for (size_t j = i + 1; j < N; ++j)
      if (spans[i].first <= spans[j].last() && spans[j].first <= spans[i].last()) return false;
  return true;
}

// Two ranges share no number.
constexpr bool Apart(Range a, Range b) { return a.last < b.first || b.last < a.first; }

// The lists of several modules as one.
template <size_t... N>
constexpr auto Joined(const std::array<Span, N>&... lists) {
  std::array<Span, (N + ... + 0)> all{};
  size_t at = 0;
  ((void)[&] {
    for (const Span& s : lists) all[at++] = s;
  }(), ...);
  return all;
}

}  // namespace qs::loc
