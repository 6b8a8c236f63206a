/*
 * Formats the local date, unless a fixed string held for the whole process is set, which is
 * returned unchecked.
 */
#include "platform/clock.h"

#include <cstdio>
#include <ctime>

namespace qs {
namespace {
std::string& Fixed() {
  static std::string fixed;
  return fixed;
}
}  // namespace

void SetFixedDate(const std::string& d) { Fixed() = d; }

std::string TodayDate() {
  if (!Fixed().empty()) return Fixed();
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[40];
  // tm_mon counts from 0 and tm_year from 1900: 0, 5 and 124 give 01-05-2024.
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", tm.tm_mon + 1, tm.tm_mday,
                tm.tm_year + 1900);
  return buf;
}

}  // namespace qs
