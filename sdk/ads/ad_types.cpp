#include "sdk/ads/ad_types.h"

namespace sdk {

std::string_view name(AdPosition p) {
  switch (p) {
    case AdPosition::Top: return "Top";
    case AdPosition::Bottom: return "Bottom";
    case AdPosition::TopLeft: return "TopLeft";
    case AdPosition::TopRight: return "TopRight";
    case AdPosition::BottomLeft: return "BottomLeft";
    case AdPosition::BottomRight: return "BottomRight";
    case AdPosition::Center: return "Center";
  }
  return "?";
}

std::string_view name(ContentRating r) {
  switch (r) {
    case ContentRating::Unspecified: return "Unspecified";
    case ContentRating::G: return "G";
    case ContentRating::PG: return "PG";
    case ContentRating::T: return "T";
    case ContentRating::MA: return "MA";
  }
  return "?";
}

std::string_view name(ScreenOrientation o) { return o == ScreenOrientation::Portrait ? "Portrait" : "Landscape"; }

}  // namespace sdk
