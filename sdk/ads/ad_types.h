#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace sdk {

// Width and height in the network's density-independent pixels.
struct AdSize {
  int width = 0;
  int height = 0;

  static const AdSize Banner;           // 320 x 50
  static const AdSize MediumRectangle;  // 300 x 250

  friend bool operator==(const AdSize&, const AdSize&) = default;
};
inline const AdSize AdSize::Banner{320, 50};
inline const AdSize AdSize::MediumRectangle{300, 250};

// Where the network anchors a banner on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
std::string_view name(AdPosition p);

enum class ScreenOrientation { Portrait, Landscape };
std::string_view name(ScreenOrientation o);

struct AdError {
  std::string message;
};

struct Reward {
  std::string type;
  double amount = 0;
};

// Revenue of one paid event: value in micros of the currency.
struct AdValue {
  std::string currencyCode;
  std::int64_t value = 0;
};

struct InitStatus {
  bool complete = true;
  std::string description;
};

// The highest content rating of the ads a request accepts; G is the band for all audiences.
enum class ContentRating { Unspecified, G, PG, T, MA };
std::string_view name(ContentRating r);

// What a request says about its audience. Unset tags leave the network's defaults.
struct RequestTags {
  std::optional<bool> childDirected;  // the child-directed treatment tag
  ContentRating maxAdContentRating = ContentRating::Unspecified;

  bool any() const { return childDirected.has_value() || maxAdContentRating != ContentRating::Unspecified; }
};

// An ad request: string extras sent with a load (the game sends "npa") and the audience tags.
class AdRequest {
 public:
  class Builder {
   public:
    Builder& addExtra(std::string key, std::string value) {
      extras_[std::move(key)] = std::move(value);
      return *this;
    }
    Builder& tagForChildDirectedTreatment(bool on) {
      tags_.childDirected = on;
      return *this;
    }
    Builder& setMaxAdContentRating(ContentRating r) {
      tags_.maxAdContentRating = r;
      return *this;
    }
    AdRequest build() const { return AdRequest(extras_, tags_); }

   private:
    std::map<std::string, std::string> extras_;
    RequestTags tags_;
  };

  AdRequest() = default;
  const std::map<std::string, std::string>& extras() const { return extras_; }
  const RequestTags& tags() const { return tags_; }

 private:
  AdRequest(std::map<std::string, std::string> extras, RequestTags tags)
      : extras_(std::move(extras)), tags_(tags) {}
  std::map<std::string, std::string> extras_;
  RequestTags tags_;
};

}  // namespace sdk
