#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace eng {

void Log::openFile(const std::filesystem::path& file) { file_.open(file, nullptr); }

void Log::write(Level level, std::string_view text) {
  if (limit_ && lines_.size() >= limit_) lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(limit_ / 2));
  lines_.push_back({level, std::string(text)});
  const char* prefix = level == Level::Error ? "error: " : "";
  if (file_.isOpen()) file_.writeLine(std::string(prefix) + std::string(text));
  if (quiet_) return;
  if (echo_)
    echo_(level, text);
  else
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

bool Log::contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text.find(text) != std::string::npos; });
}

std::size_t Log::count(std::string_view text) const {
  return static_cast<std::size_t>(std::count_if(
      lines_.begin(), lines_.end(), [&](const Line& l) { return l.text.find(text) != std::string::npos; }));
}

}  // namespace eng
