#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// Files that come from outside the program (scenes, the build order, settings, service configs, replay
// scripts, the clip table) are read through here: only a regular file (a link is followed), never more
// than a size limit, so a FIFO cannot stall the start and a link to an endless device cannot eat memory.

inline constexpr std::size_t kMaxSceneBytes = 16u << 20;   // a generated scene is well under 1 MB
inline constexpr std::size_t kMaxSmallFileBytes = 1u << 20;  // settings, service configs, the clip table
inline constexpr std::size_t kMaxScriptBytes = 16u << 20;  // replay scripts
// JSON deeper than this is refused (the deepest scene of the game is 14 levels).
inline constexpr int kMaxJsonDepth = 200;

struct InputRead {
  enum class Status { Ok, Missing, NoAccess, NotRegular, TooBig, Failed };
  Status status = Status::Ok;
  std::string why;  // for a message: "it is a directory", "Permission denied", ...
  bool ok() const { return status == Status::Ok; }
};

// Reads all of `file` into `out`.
InputRead readInputFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out);
// The same for a file already opened (fd, or -1 with errno set by the failed open); closes fd.
InputRead readOpenedFile(int fd, std::size_t maxBytes, std::string& out);
// How a file to read is opened: read-only, and without waiting on a FIFO. A file of the game's own (in
// the data dir) is opened without following a link: one in its place fails with ELOOP.
int openForReading(const std::filesystem::path& file, bool followLinks = true);

// Parses JSON text read from `file`. On failure `error` is "<file>: line L, column C: <why>", with at
// most a short, escaped excerpt of the offending text; nesting deeper than kMaxJsonDepth is such an error.
bool parseJson(std::string_view text, const std::string& file, nlohmann::json& out, std::string& error);

// Whether the text is JSON parseJson would take, checked without building the document.
bool isJson(std::string_view text);

// readInputFile then parseJson; `error` names the file in every case.
bool loadJsonFile(const std::filesystem::path& file, std::size_t maxBytes, nlohmann::json& out, std::string& error);

// Text fit for one line of a message: control bytes escaped (\n, \t, \xNN), cut to about `max` bytes
// with "..." when longer (never inside a UTF-8 character).
std::string excerpt(std::string_view text, std::size_t max = 60);
// How much of a file's name a message quotes (a name is outside input too).
inline constexpr std::size_t kMaxNameInMessage = 200;
// A JSON value as short message text (its compact form, through excerpt).
std::string excerptJson(const nlohmann::json& value, std::size_t max = 60);

}  // namespace eng
