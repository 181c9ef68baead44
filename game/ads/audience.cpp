#include "game/ads/audience.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

namespace game {

std::string_view name(Audience a) { return a == Audience::Children ? "children" : "general"; }

std::optional<Audience> audienceFromName(std::string_view text) {
  if (text == "general") return Audience::General;
  if (text == "children") return Audience::Children;
  return std::nullopt;
}

bool readAudienceFile(const std::filesystem::path& assets, Audience& out, std::string& error) {
  const std::filesystem::path file = assets / kAudienceFile;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    out = Audience::General;
    return true;
  }
  const std::string where = file.string() + ": ";
  std::ifstream in(file);
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    error = where + "/: not valid JSON";
    return false;
  }
  if (!doc.is_object()) {
    error = where + "/: expected an object like {\"audience\": \"general\"}";
    return false;
  }
  for (const auto& [key, value] : doc.items())
    if (key != "audience") {
      error = where + "/" + key + ": unknown key; the file holds only \"audience\"";
      return false;
    }
  const auto it = doc.find("audience");
  if (it == doc.end()) {
    error = where + "/: missing \"audience\" (\"general\" or \"children\")";
    return false;
  }
  const std::optional<Audience> a = it->is_string() ? audienceFromName(it->get<std::string>()) : std::nullopt;
  if (!a) {
    error = where + "/audience: expected \"general\" or \"children\", found " + it->dump();
    return false;
  }
  out = *a;
  return true;
}

namespace child_safe {

sdk::AdRequest request() {
  return sdk::AdRequest::Builder()
      .addExtra("npa", "1")
      .tagForChildDirectedTreatment(true)
      .setMaxAdContentRating(sdk::ContentRating::G)
      .build();
}

bool betweenScreens(sdk::Placeholder p) {
  return p == sdk::Placeholder::MidScene1 || p == sdk::Placeholder::Gameplay || p == sdk::Placeholder::OnSuccess;
}

}  // namespace child_safe

}  // namespace game
