#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {

// The rich-text tags of the engine the ad code was first written for: <b>, <i>, <color=...>,
// <size=...>, <material=...> and their closing forms.
std::size_t markupTagAt(std::string_view text, std::size_t i) {
  if (text[i] != '<') return 0;
  std::size_t j = i + 1;
  if (j < text.size() && text[j] == '/') ++j;
  static constexpr std::string_view kNames[] = {"color", "size", "material", "b", "i"};
  for (std::string_view name : kNames) {
    if (text.compare(j, name.size(), name) != 0) continue;
    std::size_t k = j + name.size();
    if (k < text.size() && text[k] == '>') return k + 1 - i;
    if (k < text.size() && text[k] == '=' && name.size() > 1) {
      const std::size_t close = text.find('>', k);
      if (close != std::string_view::npos && close - k < 40) return close + 1 - i;
    }
  }
  return 0;
}

}  // namespace

std::string Log::plain(std::string_view text) {
  std::string out;
  out.reserve(std::min(text.size(), kMaxLine) + 8);
  static const char* kHex = "0123456789abcdef";
  std::size_t i = 0;
  for (; i < text.size() && out.size() < kMaxLine; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '<') {
      if (const std::size_t n = markupTagAt(text, i)) {
        i += n - 1;
        continue;
      }
    }
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (i < text.size()) {
    // Never end inside a UTF-8 character.
    while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
    if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
    out += "...";
  }
  return out;
}

void Log::openFile(const std::filesystem::path& file) { file_.open(file, nullptr); }

void Log::write(Level level, std::string_view text) {
  if (limit_ && lines_.size() >= limit_) lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(limit_ / 2));
  lines_.push_back({level, plain(text)});
  const std::string& line = lines_.back().text;
  const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
  if (file_.isOpen()) file_.writeLine(std::string(prefix) + line);
  if (quiet_) return;
  if (echo_)
    echo_(level, line);
  else if (verbose_ || level != Level::Debug)
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

bool Log::contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text.find(text) != std::string::npos; });
}

std::size_t Log::count(std::string_view text) const {
  return static_cast<std::size_t>(std::count_if(
      lines_.begin(), lines_.end(), [&](const Line& l) { return l.text.find(text) != std::string::npos; }));
}

}  // namespace eng
