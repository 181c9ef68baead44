#include "engine/io/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

int openForReading(const std::filesystem::path& file, bool followLinks) {
  // O_NONBLOCK: opening a FIFO for reading must not wait for a writer; the type check refuses it later.
  return ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW));
}

InputRead readInputFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out) {
  return readOpenedFile(openForReading(file), maxBytes, out);
}

InputRead readOpenedFile(int fd, std::size_t maxBytes, std::string& out) {
  out.clear();
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) return {InputRead::Status::Missing, "no such file"};
    if (err == EACCES || err == EPERM) return {InputRead::Status::NoAccess, std::strerror(err)};
    if (err == ELOOP) return {InputRead::Status::Failed, "it is a link where none is followed, or a loop of links"};
    return {InputRead::Status::Failed, std::strerror(err)};
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return {InputRead::Status::Failed, std::strerror(err)};
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    const char* what = S_ISDIR(st.st_mode)    ? "it is a directory"
                       : S_ISFIFO(st.st_mode) ? "it is a pipe, not a regular file"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "it is a device, not a regular file"
                                                                    : "it is not a regular file";
    return {InputRead::Status::NotRegular, what};
  }
  const auto tooBig = [&] {
    return InputRead{InputRead::Status::TooBig,
                     "it is larger than the limit of " + std::to_string(maxBytes) + " bytes"};
  };
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    return tooBig();
  }
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      out.clear();
      return {InputRead::Status::Failed, std::strerror(err)};
    }
    if (n == 0) break;
    if (out.size() + static_cast<std::size_t>(n) > maxBytes) {  // the file grew while being read
      ::close(fd);
      out.clear();
      return tooBig();
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return {};
}

namespace {

struct Place {
  std::size_t line = 1, column = 1;
};

Place placeOf(std::string_view text, std::size_t offset) {
  Place p;
  if (offset > text.size()) offset = text.size();
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++p.line;
      p.column = 1;
    } else {
      ++p.column;
    }
  }
  return p;
}

std::string at(const std::string& file, std::string_view text, std::size_t offset) {
  const Place p = placeOf(text, offset);
  return excerpt(file, kMaxNameInMessage) + ": line " + std::to_string(p.line) + ", column " + std::to_string(p.column) + ": ";
}

// The offset of the first bracket that opens a level deeper than the limit, or npos.
std::size_t tooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

// Builds the document as the library's own reader does, but keeps the place and text of an error
// instead of throwing an exception whose message may quote megabytes.
struct DomBuilder : nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
  DomBuilder(nlohmann::json& j, std::string_view text) : json_sax_dom_parser(j, false), text_(text) {}
  std::string_view text_;
  std::size_t errorAt = 0;
  std::string errorText;
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& lastToken, const Exception& ex) {
    // position is just past the token it stopped on: point at where that token starts.
    const std::size_t n = lastToken.size();
    errorAt = position;
    if (position >= n && position <= text_.size() && text_.substr(position - n, n) == lastToken) errorAt -= n;
    std::string what = ex.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ... ; last read: '...'"
    if (const auto close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
    if (const auto colon = what.find(": "); what.starts_with("parse error") && colon != std::string::npos)
      what.erase(0, colon + 2);
    errorText = excerpt(what, 160);
    return json_sax_dom_parser::parse_error(position, std::string(), ex);
  }
};

}  // namespace

bool parseJson(std::string_view text, const std::string& file, nlohmann::json& out, std::string& error) {
  if (const std::size_t deep = tooDeepAt(text); deep != std::string_view::npos) {
    error = at(file, text, deep) + "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return false;
  }
  nlohmann::json doc;
  DomBuilder sax(doc, text);
  const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &sax);
  if (!ok || sax.is_errored()) {
    error = at(file, text, sax.errorAt) + "not valid JSON: " + sax.errorText;
    return false;
  }
  out = std::move(doc);
  return true;
}

bool isJson(std::string_view text) {
  return tooDeepAt(text) == std::string_view::npos && nlohmann::json::accept(text.begin(), text.end());
}

bool loadJsonFile(const std::filesystem::path& file, std::size_t maxBytes, nlohmann::json& out, std::string& error) {
  std::string text;
  const InputRead r = readInputFile(file, maxBytes, text);
  if (!r.ok()) {
    error = excerpt(file.string(), kMaxNameInMessage) + ": cannot read the file: " + r.why;
    return false;
  }
  return parseJson(text, file.string(), out, error);
}

std::string excerpt(std::string_view text, std::size_t max) {
  std::string out;
  std::size_t i = 0;
  // Past the limit, only the rest of a UTF-8 character already begun is copied.
  for (; i < text.size() && (out.size() < max || (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\r')
      out += "\\r";
    else if (c < 0x20 || c == 0x7f) {
      static const char* kHex = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (i < text.size()) out += "...";
  return out;
}

std::string excerptJson(const nlohmann::json& value, std::size_t max) {
  const auto dump = [](const nlohmann::json& v) {
    return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  // Only the start of a long string is shown; do not copy all of it.
  if (value.is_string()) return excerpt(dump(value.get_ref<const std::string&>().substr(0, max + 8)), max);
  return excerpt(dump(value), max);
}

}  // namespace eng
