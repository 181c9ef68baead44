#include "sdk/mediation/mediation.h"

#include <array>
#include <utility>

namespace sdk {

namespace {
constexpr std::array<std::pair<Placeholder, std::string_view>, 6> kNames{{
    {Placeholder::OnSuccess, "OnSuccess"},
    {Placeholder::OnFailure, "OnFailure"},
    {Placeholder::OnPause, "OnPause"},
    {Placeholder::Gameplay, "Gameplay"},
    {Placeholder::MidScene1, "MidScene1"},
    {Placeholder::Default, "Default"},
}};
}  // namespace

std::string_view name(Placeholder p) {
  for (const auto& [value, text] : kNames)
    if (value == p) return text;
  return "?";
}

std::optional<Placeholder> placeholderFromName(std::string_view text) {
  for (const auto& [value, n] : kNames)
    if (n == text) return value;
  return std::nullopt;
}

}  // namespace sdk
