#include "app/session.h"

#include "engine/core/guard.h"

#include <cstdlib>

#include "app/ad_overlay.h"
#include "app/turn_picture.h"
#include "engine/ui/ui_system.h"
#include "engine/builtins.h"
#include "engine/io/input_file.h"
#include "game/register.h"
#include "game/services/services.h"
#include "game/state/static_variables.h"
#include "sdk/sim/sim_services.h"

namespace app {

std::filesystem::path defaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "doctor-game";
  if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/doctor-game";
  return std::filesystem::current_path() / "doctor-game-data";
}

namespace {

sdk::SimConfig simConfigFor(const Options& opts) {
  if (!opts.sims.empty()) return sdk::SimConfig::loadFile(opts.sims);
  const std::filesystem::path builtIn = opts.assets / "sims" / "default.json";
  std::error_code ec;
  if (std::filesystem::exists(builtIn, ec)) return sdk::SimConfig::loadFile(builtIn);
  return {};
}

}  // namespace

std::filesystem::path defaultAssets() {
#ifdef DG_SOURCE_ASSETS
  return DG_SOURCE_ASSETS;
#else
  return "data";
#endif
}

Session::Session(Options opts) : opts_(std::move(opts)) {
  if (opts_.assets.empty()) opts_.assets = defaultAssets();
  if (opts_.dataDir.empty()) opts_.dataDir = defaultDataDir();
  sdk::SimConfig sims = simConfigFor(opts_);  // a bad file stops here, before anything is written
  log_.setQuiet(opts_.quiet);
  log_.setVerbose(opts_.verbose);
  std::error_code ec;
  std::filesystem::create_directories(opts_.dataDir, ec);
  log_.openFile(opts_.dataDir / "game.log");
  settings_ = std::make_unique<eng::SettingsStore>(opts_.dataDir, log_, opts_.settingsOps);
  loader_ = std::make_unique<eng::SceneLoader>(opts_.assets, log_);
  services_ = std::make_unique<sdk::SimServices>(std::move(sims), opts_.dataDir, &log_);
  game::resetClassState();
  game::Services::ads = &services_->ads();
  game::Services::mediation = &services_->mediation();
  game::Services::analytics = &services_->analytics();
  world_ = std::make_unique<eng::World>(log_);
  world_->seed(opts_.seed);
  world_->setAssetsDir(opts_.assets);
  world_->setPlatform(&platform_);
  world_->setSettings(settings_.get());
  world_->setSceneProvider(loader_.get());
  eng::installBuiltIns(*world_);
  game::registerComponents(*world_);
  world_->registerKind(AdOverlay::typeInfo());
  AdOverlay::install(*world_, services_.get());
  turnPicture_ = installTurnPicture(*world_);
  if (eng::UiSystem* ui = eng::uiOf(*world_)) ui->setScreen({opts_.screen.x, opts_.screen.y});
  services_->setLifecycleCallback([w = world_.get()](bool background) { w->notifyApplicationPause(background); });
}

Session::~Session() {
  services_->setLifecycleCallback({});
  world_.reset();
  game::resetClassState();
  game::Services::ads = nullptr;
  game::Services::mediation = nullptr;
  game::Services::analytics = nullptr;
  services_.reset();
}

bool Session::start(std::vector<std::string>& errors) {
  errors.clear();
  if (opts_.dataChecked)
    loader_->loadBuildOrder(errors);  // only the order is read; the scenes were checked when packed
  else
    errors = loader_->check(*world_);
  if (!errors.empty()) return false;
  const auto& order = loader_->buildOrder();
  if (order.empty()) {
    errors.push_back((opts_.assets / "scenes/build.json").string() + ": the build order is empty");
    return false;
  }
  if (opts_.scene && std::find(order.begin(), order.end(), *opts_.scene) == order.end()) {
    errors.push_back("no scene named '" + eng::excerpt(*opts_.scene) + "' in the build order");
    return false;
  }
  if (!world_->loadSceneNow(order[0])) {
    errors.push_back("the first scene '" + eng::excerpt(order[0]) + "' could not be loaded");
    return false;
  }
  if (opts_.scene && *opts_.scene != order[0]) {
    step(eng::Clock::kFixedStep);  // the first scene's long-lived objects start and keep themselves alive
    // The long-lived objects that the screens on the way here would have brought (the menu's music).
    const auto target = std::find(order.begin(), order.end(), *opts_.scene);
    for (auto it = order.begin() + 1; it < target; ++it) world_->addLongLivedOf(*it);
    // The patient and the ailment as the selection would have left them, before the screen wakes: its
    // pictures are those of the treatment under way.
    if (opts_.patient) game::StaticVariables::CharacterSelect = *opts_.patient;
    if (opts_.ailment) game::StaticVariables::SurgeryNumber = *opts_.ailment;
    world_->loadSceneNow(*opts_.scene);
    world_->setTimeScale(1);
  }
  return true;
}

bool Session::holdWhileUpright() {
  eng::UiSystem* ui = eng::uiOf(*world_);
  const bool up = ui && ui->screen().upright();
  if (up != upright_) {
    upright_ = up;
    if (up && ui) ui->liftPointer();  // a drag under way ends where it is; its release will not come
    showTurnPicture(turnPicture_.get(), up);
  }
  if (up) world_->dropInput();
  return up;
}

void Session::frame(double realDt) {
  if (probe_) probe_(true);
  if (!holdWhileUpright()) step(realDt);
  if (probe_) probe_(false);
}

double Session::restFor() {
  double in = world_->restFor();
  if (const double due = services_->nextDue(); due >= 0)
    in = std::min(in, std::max(0.0, due - world_->clock().realTime));
  return in;
}

void Session::step(double realDt) {
  eng::guarded(log_, "outside services", [&] { services_->pump(world_->clock().realTime); });
  world_->frame(realDt);
}

namespace {
// The first shown object of that name in hierarchy order, the search ending there.
eng::Object* firstShown(const std::vector<std::shared_ptr<eng::Object>>& list, const std::string& name) {
  for (const auto& o : list) {
    if (o->destroyed()) continue;
    if (o->name() == name && o->activeInHierarchy()) return o.get();
    if (eng::Object* found = firstShown(o->children(), name)) return found;
  }
  return nullptr;
}
}  // namespace

eng::Object* Session::findActive(const std::string& name) const {
  if (eng::Object* o = firstShown(world_->sceneRoots(), name)) return o;
  return firstShown(world_->keptRoots(), name);
}

eng::Vec2 Session::canvasToScreen(eng::Vec2 c) const {
  const eng::UiSystem* ui = eng::uiOf(*world_);
  return (ui ? ui->screen() : eng::Screen{}).canvasToScreen(c);
}

eng::Vec2 Session::screenToCanvas(eng::Vec2 s) const {
  const eng::UiSystem* ui = eng::uiOf(*world_);
  return (ui ? ui->screen() : eng::Screen{}).screenToCanvas(s);
}

void Session::pointerDown(eng::Vec2 canvas) {
  pointer_ = canvas;
  const eng::Vec2 s = canvasToScreen(canvas);
  world_->queueInput({eng::InputEvent::Type::PointerDown, s.x, s.y});
}

void Session::pointerMove(eng::Vec2 canvas) {
  pointer_ = canvas;
  const eng::Vec2 s = canvasToScreen(canvas);
  world_->queueInput({eng::InputEvent::Type::PointerMove, s.x, s.y});
}

void Session::pointerUp() {
  const eng::Vec2 s = canvasToScreen(pointer_);
  world_->queueInput({eng::InputEvent::Type::PointerUp, s.x, s.y});
}

}  // namespace app
