#include "engine/audio/audio_library.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/field_context.h"
#include "engine/io/input_file.h"

namespace eng {

void AudioLibrary::load(const std::filesystem::path& file) {
  if (loaded_) return;
  file_ = file;
  loaded_ = true;

  std::string text;
  const InputRead r = readInputFile(file, kMaxSmallFileBytes, text);
  if (r.status == InputRead::Status::Missing) return;  // each clip asked for is reported on its own
  tableFound_ = true;
  const std::string where = file.string();
  auto fail = [&](std::string_view path, std::string_view message) {
    log_.error(where + ": " + std::string(path) + ": " + std::string(message));
  };

  if (!r.ok()) return fail("/", "cannot read the file: " + r.why);
  nlohmann::json doc;
  std::string error;
  if (!parseJson(text, where, doc, error)) {
    log_.error(error);
    return;
  }
  if (!doc.is_object()) return fail("/", "expected an object, found " + jsonTypeName(doc));
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "clips") fail("/" + excerpt(it.key()), "unknown key (expected only 'clips')");
  auto table = doc.find("clips");
  if (table == doc.end()) return fail("/", "missing key 'clips'");
  if (!table->is_object()) return fail("/clips", "expected an object, found " + jsonTypeName(*table));

  for (auto it = table->begin(); it != table->end(); ++it) {
    const std::string path = "/clips/" + excerpt(it.key());
    const nlohmann::json& v = it.value();
    if (it.key().empty()) {
      fail(path, "empty clip name");
      continue;
    }
    if (!v.is_number()) {
      fail(path, "expected a length in seconds, found " + jsonTypeName(v));
      continue;
    }
    const double len = v.get<double>();
    if (!std::isfinite(len) || len < 0 || len > 86400.0) {
      fail(path, "expected a length of 0 to 86400 seconds, found " + excerptJson(v));
      continue;
    }
    clips_[it.key()] = AudioClip{it.key(), static_cast<float>(len), true};
  }
}

const AudioClip& AudioLibrary::clip(std::string_view name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  log_.error("sound clip '" + std::string(name) + "' is not in " + file_.string() +
             (tableFound_ ? "" : " (no such file)") + "; it plays as silence");
  std::string key(name);
  return clips_.emplace(key, AudioClip{key, 0.f, false}).first->second;
}

const AudioClip* AudioLibrary::find(std::string_view name) const {
  auto it = clips_.find(name);
  return it != clips_.end() && it->second.known ? &it->second : nullptr;
}

std::size_t AudioLibrary::knownCount() const {
  std::size_t n = 0;
  for (auto& [name, c] : clips_) n += c.known ? 1 : 0;
  return n;
}

}  // namespace eng
