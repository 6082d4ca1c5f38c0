/*
 * Converts between a UTC millisecond count and calendar text or fields. The day number is the
 * link: the field getters and ToString floor the count to whole days and pass that to
 * CivilFromDays, while Parse checks the text and goes back through DaysFromCivil. SystemClock
 * supplies the count for the present moment.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cstdio>

namespace eng {

namespace {
// Howard Hinnant's civil-from-days algorithms (public domain), UTC proleptic Gregorian.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last, where it shifts no other month.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  // The fraction yields the days before each month counted from March: 0 for March, 31 for April,
  // 61 for May.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days; the last constant moves day 0 from 0000-03-01 to
  // 1970-01-01.
  return era * 146097 + int64_t(doe) - 719468;
}
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = int64_t(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = int(yy + (m <= 2));
}
// Plain division rounds toward zero, which would put the last millisecond before 1970 on day 0;
// this gives -1, 1969-12-31.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

int64_t DateTime::DayNumber() const { return FloorDiv(unixMs, 86400000); }
int DateTime::Year() const { int y, m, d; CivilFromDays(DayNumber(), y, m, d); return y; }
int DateTime::Month() const { int y, m, d; CivilFromDays(DayNumber(), y, m, d); return m; }
int DateTime::Day() const { int y, m, d; CivilFromDays(DayNumber(), y, m, d); return d; }

std::string DateTime::ToString() const {
  int64_t days = DayNumber();
  // Since the day was floored, this is never negative, even before 1970.
  int64_t msOfDay = unixMs - days * 86400000;
  int y, m, d;
  CivilFromDays(days, y, m, d);
  int h = int(msOfDay / 3600000), mi = int(msOfDay / 60000 % 60), s = int(msOfDay / 1000 % 60), ms = int(msOfDay % 1000);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", y, m, d, h, mi, s, ms);
  return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  std::string t(text);
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
  char sep = 0;
  int consumed = 0;
  // %n stores the position reached but is not counted as a field, hence 7.
  if (std::sscanf(t.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &y, &mo, &d, &sep, &h, &mi, &s, &consumed) != 7)
    return std::nullopt;
  if (sep != ' ' && sep != 'T') return std::nullopt;
  size_t pos = size_t(consumed);
  if (pos < t.size() && t[pos] == '.') {
    ++pos;
    int digits = 0;
    while (pos < t.size() && t[pos] >= '0' && t[pos] <= '9') {
      // Digits past the third are dropped without rounding; the padding below turns ".5" into 500.
      if (digits < 3) ms = ms * 10 + (t[pos] - '0');
      ++digits;
      ++pos;
    }
    if (digits == 0) return std::nullopt;
    for (int i = digits; i < 3; ++i) ms *= 10;
  }
  if (pos < t.size() && t[pos] == 'Z') ++pos;
  if (pos != t.size()) return std::nullopt;
  // Second 60 is let through for leap seconds and rolls over: 23:59:60 becomes midnight of the
  // next day.
  if (mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60) return std::nullopt;
  static constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (d > kMonthDays[mo - 1] + (mo == 2 && leap ? 1 : 0)) return std::nullopt;
  int64_t days = DaysFromCivil(y, unsigned(mo), unsigned(d));
  return DateTime{days * 86400000 + int64_t(h) * 3600000 + int64_t(mi) * 60000 + int64_t(s) * 1000 + ms};
}

DateTime SystemClock::UtcNow() const {
  using namespace std::chrono;
  return DateTime{duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count()};
}

}  // namespace eng
