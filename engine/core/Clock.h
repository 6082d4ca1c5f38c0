#pragma once
// The UTC clock and its date-and-time text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// An instant in UTC, in whole milliseconds since 1970-01-01 00:00:00.
struct DateTime {
  int64_t unixMs = 0;

  /// Text "YYYY-MM-DD HH:MM:SS.mmm" (UTC); Parse reads it back to the same instant.
  std::string ToString() const;
  /// Reads "YYYY-MM-DD HH:MM:SS[.mmm]" (also with 'T' and a trailing 'Z'); empty on anything else.
  static std::optional<DateTime> Parse(std::string_view text);
  /// Whole days since 1970-01-01 of this instant's UTC date.
  int64_t DayNumber() const;
  /// Calendar fields in UTC.
  int Year() const;
  int Month() const;
  int Day() const;

  DateTime AddSeconds(double s) const { return DateTime{unixMs + int64_t(s * 1000.0)}; }
  friend bool operator==(const DateTime&, const DateTime&) = default;
  friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

/// Source of the current time; the app uses the system clock, tests a fixed one.
class Clock {
 public:
  virtual ~Clock() = default;
  /// The current instant in UTC.
  virtual DateTime UtcNow() const = 0;
};

/// The operating system's clock.
class SystemClock : public Clock {
 public:
  DateTime UtcNow() const override;
};

/// A clock that shows what it is set to (tests).
class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime t = {}) : now_(t) {}
  DateTime UtcNow() const override { return now_; }
  void Set(DateTime t) { now_ = t; }
  void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }

 private:
  DateTime now_;
};

}  // namespace eng
