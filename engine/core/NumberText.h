#pragma once
// Floating-point numbers to and from text, always with a point whatever the process locale says.
// std::to_chars/from_chars do it where the C++ library has their floating-point forms; the browser
// build's library (libc++ 13) has only the integer ones, and its C library's locale is always "C",
// so there the C functions give the same text.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace eng {

/// The whole of text as a number (no leading spaces, nothing after it); false otherwise.
template <class F>
bool ParseFloatText(std::string_view text, F& out) {
#if defined(__EMSCRIPTEN__)
  if (text.empty() || text.front() == ' ' || text.front() == '\t' || text.front() == '+') return false;
  std::string copy(text);
  char* end = nullptr;
  long double v = std::strtold(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return false;
  out = F(v);
  return true;
#else
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
#endif
}

/// The shortest text that reads back as the same value.
template <class F>
std::string FloatText(F value) {
#if defined(__EMSCRIPTEN__)
  char buf[64];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, double(value));
    if (F(std::strtod(buf, nullptr)) == value) break;
  }
  return buf;
#else
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
#endif
}

/// value with exactly decimals digits after the point.
inline std::string FixedText(double value, int decimals) {
#if defined(__EMSCRIPTEN__)
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
#else
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  return std::string(buf, r.ptr);
#endif
}

}  // namespace eng
