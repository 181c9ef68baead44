#include "app/ad_overlay.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "sdk/sim/sim_services.h"

namespace app {

namespace {

constexpr float kCloseSize = 90, kCloseMargin = 25;

// Where a banner of that size sits on the visible canvas (its centre): at the screen's own edges.
eng::Vec2 bannerCentre(sdk::AdPosition pos, float w, float h, eng::Vec2 visible) {
  const float kHalfW = visible.x / 2, kHalfH = visible.y / 2;
  const float top = kHalfH - h / 2, bottom = -kHalfH + h / 2, left = -kHalfW + w / 2, right = kHalfW - w / 2;
  switch (pos) {
    case sdk::AdPosition::Top: return {0, top};
    case sdk::AdPosition::Bottom: return {0, bottom};
    case sdk::AdPosition::TopLeft: return {left, top};
    case sdk::AdPosition::TopRight: return {right, top};
    case sdk::AdPosition::BottomLeft: return {left, bottom};
    case sdk::AdPosition::BottomRight: return {right, bottom};
    case sdk::AdPosition::Center: return {0, 0};
  }
  return {0, top};
}

void setEnabledIfChanged(eng::Component* c, bool on) {
  if (c && c->enabled() != on) c->setEnabled(on);
}

void setActiveIfChanged(eng::Object& o, bool on) {
  if (o.activeSelf() != on) o.setActive(on);
}

eng::Image& addImage(eng::Object& o, eng::Color c) {
  auto& img = o.add<eng::Image>();
  img.setColor(c);
  img.setCatchesPointer(true);
  return img;
}

eng::Text& addText(eng::Object& o, const std::string& text, float size) {
  auto& t = o.add<eng::Text>();
  t.setText(text);
  t.setFontSize(size);
  t.setColor({1, 1, 1, 1});
  return t;
}

}  // namespace

const eng::ComponentInfo& AdOverlay::typeInfo() {
  static const eng::ComponentInfo info =
      eng::Declare<AdOverlay>("AdOverlay").handler("Close", &AdOverlay::Close).keepsAlive().build();
  return info;
}

AdOverlay& AdOverlay::install(eng::World& world, sdk::SimServices* services) {
  eng::Object& banner = world.createObject(kBannerName);
  banner.rect().size = {320, 50};
  addImage(banner, {0.15f, 0.45f, 0.85f, 1});
  addText(banner, "Test banner", 22);
  banner.setActive(false);
  world.keepAlive(banner);

  eng::Object& root = world.createObject(kOverlayName);
  root.rect().size = {eng::kCanvasWidth, eng::kCanvasHeight};
  root.rect().fit = eng::RectFit::Screen;  // a full-screen ad covers the whole screen, whatever its shape
  addImage(root, {0.08f, 0.08f, 0.1f, 0.96f}).setEnabled(false);
  addText(root, "", 48).setEnabled(false);

  eng::Object& close = world.createObject(kCloseName, &root);
  close.rect().size = {kCloseSize, kCloseSize};
  close.rect().anchorMin = close.rect().anchorMax = {1, 1};  // the screen's top-right corner
  close.setAnchoredPosition({-kCloseMargin - kCloseSize / 2, -kCloseMargin - kCloseSize / 2});
  addImage(close, {0.9f, 0.9f, 0.9f, 1});
  auto& t = addText(close, "X", 48);
  t.setColor({0.1f, 0.1f, 0.1f, 1});
  eng::Binding click;
  click.kind = eng::Binding::Kind::Call;
  click.target = eng::Ref(root);
  click.component = "AdOverlay";
  click.name = "Close";
  close.add<eng::Button>().onClick().push_back(click);
  close.setActive(false);
  world.keepAlive(root);

  auto& overlay = root.add<AdOverlay>();
  overlay.services_ = services;
  overlay.close_ = eng::Ref(close);
  overlay.banner_ = eng::Ref(banner);
  overlay.sync();
  return overlay;
}

void AdOverlay::Close() {
  if (services_) services_->closeFullscreen();
  sync();
}

void AdOverlay::sync() {
  eng::Object* close = close_.get();
  eng::Object* banner = banner_.get();
  if (!close || !banner) return;

  // Over everything kept alive after it (the ad components keep their objects alive as they start):
  // the banner last but one, the overlay last.
  const auto& kept = world().keptRoots();
  if (kept.size() < 2 || kept.back().get() != &object() || kept[kept.size() - 2].get() != banner) {
    banner->setAsLastSibling();
    object().setAsLastSibling();
  }

  // Read in place, every frame: nothing is copied and a label is set only when what it says changes.
  const sdk::FullscreenAd* ad = services_ ? services_->fullscreenUpNow() : nullptr;
  const std::string_view format = ad ? sdk::name(ad->format) : std::string_view();
  setEnabledIfChanged(object().get<eng::Image>(), ad != nullptr);
  if (auto* label = object().get<eng::Text>()) {
    setEnabledIfChanged(label, ad != nullptr);
    if (ad && showing_ != format) label->setText("Test ad: " + std::string(format));
  }
  if (showing_ != format) showing_ = format;
  setActiveIfChanged(*close, ad && services_->closeVisible());

  const sdk::VisibleBanner* b = services_ ? services_->firstBanner() : nullptr;
  setActiveIfChanged(*banner, b != nullptr);
  if (b) {
    const float w = static_cast<float>(b->size.width), h = static_cast<float>(b->size.height);
    banner->rect().size = {w, h};
    const eng::UiSystem* ui = eng::uiOf(world());
    const eng::Vec2 c = bannerCentre(b->position, w, h, ui ? ui->screen().visibleCanvas() : eng::Screen{}.visibleCanvas());
    banner->setPosition({c.x, c.y, 0});
  }
}

double AdOverlay::changesIn() const {
  const sdk::FullscreenAd* ad = services_ ? services_->fullscreenUpNow() : nullptr;
  if (!ad || services_->closeVisible()) return kNeverChanges;
  return std::max(0.0, ad->closeVisibleAt - services_->now());
}

void AdOverlay::describe(Props& out) const { out.emplace_back("ad", showing_.empty() ? "none" : showing_); }

}  // namespace app
