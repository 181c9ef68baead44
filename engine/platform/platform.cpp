#include "engine/platform/platform.h"

#include <cctype>
#include <string_view>

namespace eng {

bool isWebAddress(const std::string& url) {
  std::string rest;
  if (url.rfind("https://", 0) == 0)
    rest = url.substr(8);
  else if (url.rfind("http://", 0) == 0)
    rest = url.substr(7);
  else
    return false;
  if (rest.empty() || rest[0] == '/' || rest[0] == '-') return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool isGamePage(const std::string& url) {
  constexpr std::string_view kEnd = ".html";
  if (url.size() <= kEnd.size() || url.size() > 100 || !url.ends_with(kEnd)) return false;
  for (std::size_t i = 0; i < url.size() - kEnd.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '-' && c != '_') return false;
  }
  return true;
}

bool RecordingPlatform::openUrl(const std::string& url) {
  if (!isPageAddress(url)) {
    refusedUrls.push_back(url);
    return false;
  }
  openedUrls.push_back(url);
  return true;
}

}  // namespace eng
