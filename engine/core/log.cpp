#include "engine/core/log.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace eng {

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
  lines_.push_back({level, store(text)});
  const char* prefix = level == Level::Error ? "error: " : "";
  if (file_.isOpen()) file_.writeLine(prefix, text);
  if (!quiet_) std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

bool Log::contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text.find(text) != std::string::npos; });
}

std::size_t Log::count(std::string_view text) const {
  return static_cast<std::size_t>(std::count_if(
      lines_.begin(), lines_.end(), [&](const Line& l) { return l.text.find(text) != std::string::npos; }));
}

}  // namespace eng
