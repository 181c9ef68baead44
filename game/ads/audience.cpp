#include "game/ads/audience.h"

#include <nlohmann/json.hpp>

#include "engine/io/input_file.h"

namespace game {

std::string_view name(Audience a) { return a == Audience::Children ? "children" : "general"; }

std::optional<Audience> audienceFromName(std::string_view text) {
  if (text == "general") return Audience::General;
  if (text == "children") return Audience::Children;
  return std::nullopt;
}

bool readAudienceFile(const std::filesystem::path& assets, Audience& out, std::string& error) {
  const std::filesystem::path file = assets / kAudienceFile;
  std::string text;
  const eng::InputRead r = eng::readInputFile(file, eng::kMaxSmallFileBytes, text);
  if (r.status == eng::InputRead::Status::Missing) {
    out = Audience::General;
    return true;
  }
  const std::string where = eng::excerpt(file.string(), 200) + ": ";
  if (!r.ok()) {
    error = where + "cannot read the file: " + r.why;
    return false;
  }
  nlohmann::json doc;
  if (!eng::parseJson(text, file.string(), doc, error)) return false;
  if (!doc.is_object()) {
    error = where + "/: expected an object like {\"audience\": \"general\"}";
    return false;
  }
  for (const auto& [key, value] : doc.items())
    if (key != "audience") {
      error = where + "/" + eng::excerpt(key) + ": unknown key; the file holds only \"audience\"";
      return false;
    }
  const auto it = doc.find("audience");
  if (it == doc.end()) {
    error = where + "/: missing \"audience\" (\"general\" or \"children\")";
    return false;
  }
  const std::optional<Audience> a = it->is_string() ? audienceFromName(it->get_ref<const std::string&>()) : std::nullopt;
  if (!a) {
    error = where + "/audience: expected \"general\" or \"children\", found " + eng::excerptJson(*it);
    return false;
  }
  out = *a;
  return true;
}

sdk::AdRequest adRequest(bool consent) {
  if (BuildAudience::children()) return child_safe::request();
  return sdk::AdRequest::Builder().addExtra("npa", consent ? "0" : "1").build();
}

namespace child_safe {

sdk::RequestTags tags() {
  sdk::RequestTags t;
  t.childDirected = true;
  t.maxAdContentRating = sdk::ContentRating::G;
  return t;
}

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
