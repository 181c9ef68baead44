#include "engine/core/log.h"

#include <algorithm>
#include <cstddef>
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

// Whether plain() would give the text back as it is.
bool Log::isPlain(std::string_view text) {
  if (text.size() > kMaxLine) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f || (c == '<' && markupTagAt(text, i))) return false;
  }
  return true;
}

void Log::openFile(const std::filesystem::path& file) { file_.open(file, nullptr); }

std::string_view Log::store(std::string_view text) {
  if (blocks_.empty() || blocks_.back().used + text.size() > blocks_.back().size) {
    Block b;
    if (!spare_.empty() && text.size() <= kBlock) {
      b = std::move(spare_.back());
      spare_.pop_back();
    } else {
      b.size = std::max(kBlock, text.size());
      b.data = std::make_unique<char[]>(b.size);
    }
    blocks_.push_back(std::move(b));
  }
  Block& b = blocks_.back();
  char* at = b.data.get() + b.used;
  std::copy(text.begin(), text.end(), at);
  b.used += text.size();
  return {at, text.size()};
}

// Blocks that hold no kept line's text any more are kept for later lines (one of the standard size)
// or let go (a larger one).
void Log::dropUnusedBlocks() {
  const char* first = lines_.empty() ? nullptr : lines_.front().text.data();
  std::size_t unused = 0;
  for (; unused < blocks_.size(); ++unused) {
    Block& b = blocks_[unused];
    if (first && first >= b.data.get() && first <= b.data.get() + b.size) break;  // holds kept text
    if (!first && unused + 1 == blocks_.size()) {
      b.used = 0;  // nothing kept: the newest block starts over
      break;
    }
    b.used = 0;
    if (b.size == kBlock) spare_.push_back(std::move(b));
  }
  blocks_.erase(blocks_.begin(), blocks_.begin() + static_cast<long>(unused));
}

void Log::clear() {
  lines_.clear();
  dropUnusedBlocks();
}

void Log::write(Level level, std::string_view text) {
  if (limit_ && lines_.size() >= limit_) {
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(limit_ / 2));
    dropUnusedBlocks();
  }
  // Most lines are plain text already: kept as they come, without a copy on the way.
  std::string cleaned;
  if (!isPlain(text)) {
    cleaned = plain(text);
    text = cleaned;
  }
  lines_.push_back({level, store(text)});
  const std::string_view line = lines_.back().text;
  const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
  if (file_.isOpen()) file_.writeLine(prefix, line);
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
