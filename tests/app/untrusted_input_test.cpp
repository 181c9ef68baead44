// Every file the game reads from outside (a scene, the build order, the settings, the service config, a
// replay script, the clip table, the audience file, and all of them through the check command) meets the same hostile files: not a regular file, endless, too large,
// nested past any sense, a number out of range, megabytes of text with raw control bytes. None may
// crash or hang the game, and every message names the file, says what is wrong and stays one short line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/replay_script.h"
#include "engine/audio/audio_library.h"
#include "engine/builtins.h"
#include "engine/core/world.h"
#include "engine/io/input_file.h"
#include "engine/io/scene_loader.h"
#include "engine/io/settings_store.h"
#include "game/ads/audience.h"
#include "game/register.h"
#include "sdk/sim/sim_config.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

std::vector<std::string> errorLines(const eng::Log& log) {
  std::vector<std::string> out;
  for (const auto& l : log.lines())
    if (l.level == eng::Log::Level::Error) out.emplace_back(l.text);
  return out;
}

// A reader of one kind of file: where the file goes under `root`, and the messages reading it gives.
struct Reader;
void PrintTo(const Reader&, std::ostream*);
struct Reader {
  const char* name;
  bool json;  // reads JSON (the nesting and number cases apply)
  bool ownFile = false;  // a file of the game's own data dir
  fs::path (*place)(const fs::path& root);
  std::vector<std::string> (*read)(const fs::path& root);
};

fs::path sceneFile(const fs::path& root) { return root / "scenes" / "S.json"; }
fs::path buildFile(const fs::path& root) { return root / "scenes" / "build.json"; }

std::vector<std::string> runCheck(const fs::path& root) {
  eng::Log log;
  log.setQuiet(true);
  eng::World kinds(log);
  eng::installBuiltIns(kinds);
  game::registerComponents(kinds);
  eng::SceneLoader loader(root, log);
  return loader.check(kinds);
}

void PrintTo(const Reader& r, std::ostream* os) { *os << r.name; }

const Reader kReaders[] = {
    {"scene", true, false, sceneFile,
     [](const fs::path& root) {
       if (!fs::exists(buildFile(root))) writeFile(buildFile(root), R"({"scenes": ["S"]})");
       return runCheck(root);
     }},
    {"build_order", true, false, buildFile, runCheck},
    {"settings", true, true, [](const fs::path& root) { return root / "settings.json"; },
     [](const fs::path& root) {
       eng::Log log;
       log.setQuiet(true);
       eng::SettingsStore store(root, log);
       store.setInt("Music", 1);  // the game goes on and can save
       EXPECT_EQ(store.getInt("Music", 0), 1);
       return errorLines(log);
     }},
    {"sims", true, false, [](const fs::path& root) { return root / "sims.json"; },
     [](const fs::path& root) -> std::vector<std::string> {
       try {
         sdk::SimConfig::loadFile(root / "sims.json");
       } catch (const sdk::ConfigError& e) {
         return {e.what()};
       }
       return {};
     }},
    {"clips", true, false, [](const fs::path& root) { return root / "clips.json"; },
     [](const fs::path& root) {
       eng::Log log;
       log.setQuiet(true);
       eng::AudioLibrary lib(log);
       lib.load(root / "clips.json");
       return errorLines(log);
     }},
    {"audience", true, false, [](const fs::path& root) { return root / "audience.json"; },
     [](const fs::path& root) -> std::vector<std::string> {
       game::Audience a = game::Audience::Children;
       std::string error;
       if (game::readAudienceFile(root, a, error)) return {};
       return {error};
     }},
    // The whole check command on a hostile scene: every reader it uses (the scenes, the audience file, the
    // sprite list) meets the file, and it still ends with its summary.
    {"check_command", true, false, sceneFile,
     [](const fs::path& root) {
       if (!fs::exists(buildFile(root))) writeFile(buildFile(root), R"({"scenes": ["S"]})");
       const std::string assets = root.string(), data = (root / "data").string();
       const char* argv[] = {"doctor-game", "check", "--assets", assets.c_str(), "--data-dir", data.c_str(), "--quiet"};
       std::ostringstream out;
       std::streambuf* was = std::cout.rdbuf(out.rdbuf());
       std::streambuf* errWas = std::cerr.rdbuf(out.rdbuf());
       const int code = app::runCli(7, const_cast<char**>(argv));
       std::cout.rdbuf(was);
       std::cerr.rdbuf(errWas);
       EXPECT_EQ(code, 1) << out.str().substr(0, 300);
       std::vector<std::string> lines;
       std::istringstream in(out.str());
       for (std::string l; std::getline(in, l);) lines.push_back(l);
       EXPECT_TRUE(!lines.empty() && lines.back().starts_with("check: ")) << out.str().substr(0, 300);
       return lines;
     }},
    {"script", false, false, [](const fs::path& root) { return root / "script.txt"; },
     [](const fs::path& root) -> std::vector<std::string> {
       const app::ParseResult r = app::loadScript(root / "script.txt");
       if (r.ok()) return {};
       return {r.error->message};
     }},
};

// A hostile file and what every message about it must say.
struct Hostile {
  const char* name;
  std::function<void(const fs::path& file)> make;
  const char* jsonSays;   // in a message of a JSON reader
  const char* scriptSays;  // in the script reader's message ("" when any refusal does)
};

void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

const std::string kBigText(900 * 1000, 'a');

const Hostile kHostile[] = {
    {"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "pipe", "pipe"},
    {"Directory", [](const fs::path& f) { fs::create_directories(f / "inside"); }, "directory", "directory"},
    {"EndlessDevice", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "device", "device"},
    {"TooLarge",
     [](const fs::path& f) {
       writeFile(f, "{}");
       fs::resize_file(f, (64u << 20) + 1);
     },
     "larger than the limit", "larger than the limit"},
    {"LinkLoop", [](const fs::path& f) { fs::create_symlink(f.filename(), f); }, "loop of links", "loop of links"},
    {"Binary",
     [](const fs::path& f) {
       std::string bytes;
       for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 37) & 0xff);
       writeFile(f, bytes);
     },
     "not valid JSON", ""},
    {"DeepNesting", [](const fs::path& f) { writeFile(f, std::string(100000, '[') + std::string(100000, ']')); },
     "line 1, column 201: nested deeper than 200 levels", ""},
    {"DeepInALine",
     [](const fs::path& f) {
       writeFile(f, "{\n  \"a\": " + std::string(30000, '[') + "1" + std::string(30000, ']') + "}");
     },
     "line 2, column 207: nested deeper", ""},
    {"NumberOverflow", [](const fs::path& f) { writeFile(f, "{\"x\": [1, 1e999]}"); },
     "line 1, column 11: not valid JSON: number overflow", ""},
    {"HugeStringWithControlBytes",
     [](const fs::path& f) { writeFile(f, "[\"" + kBigText + "\x01\x1b[31m"); }, "line 1, column 900004: not valid JSON",
     ""},
    {"HugeKeyAndValue",
     [](const fs::path& f) { writeFile(f, "{\"" + kBigText + "\\u0007\": \"\\u001b[2J" + kBigText + "\"}"); }, "",
     ""},
};

class UntrustedInput : public ::testing::TestWithParam<std::tuple<Reader, Hostile>> {};

TEST_P(UntrustedInput, IsRefusedInOneShortLineThatNamesTheFile) {
  const auto& [reader, hostile] = GetParam();
  dg_test::TempDir dir(std::string("untrusted-") + reader.name);
  fs::create_directories(dir.path / "scenes");
  const fs::path file = reader.place(dir.path);
  hostile.make(file);

  const std::vector<std::string> messages = reader.read(dir.path);
  ASSERT_FALSE(messages.empty());
  // The game's own files (the settings in the data dir) are not opened through a link at all.
  const bool ownFileLink = reader.ownFile && fs::is_symlink(file);
  const std::string says = ownFileLink ? "a link where none is followed" : reader.json ? hostile.jsonSays : hostile.scriptSays;
  bool found = says.empty();
  bool named = false;
  for (const std::string& m : messages) {
    EXPECT_LT(m.size(), 1000u) << m.substr(0, 300);
    EXPECT_TRUE(std::none_of(m.begin(), m.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        << m.substr(0, 300);
    found = found || m.find(says) != std::string::npos;
    named = named || m.find(file.string()) != std::string::npos;
  }
  EXPECT_TRUE(found) << "no message says '" << says << "':\n" << messages[0].substr(0, 300);
  EXPECT_TRUE(named) << "no message names " << file << ":\n" << messages[0].substr(0, 300);
}

INSTANTIATE_TEST_SUITE_P(, UntrustedInput, ::testing::Combine(::testing::ValuesIn(kReaders), ::testing::ValuesIn(kHostile)),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param).name;
                         });

// Scene data nested past the limit through "children" is refused before the loader recurses into it;
// nesting the game uses (a few dozen levels) still builds.
TEST(UntrustedScene, ChildrenNestedDeepAreAnErrorAndShallowOnesBuild) {
  for (const int depth : {30000, 60}) {
    dg_test::TempDir dir("untrusted-children");
    fs::create_directories(dir.path / "scenes");
    writeFile(buildFile(dir.path), R"({"scenes": ["S"]})");
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "n)" + std::to_string(i) + R"(", "children": [)";
    text += R"({"name": "leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    text += "]}";
    writeFile(sceneFile(dir.path), text);
    const std::vector<std::string> errors = runCheck(dir.path);
    if (depth > 100) {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find("nested deeper"), std::string::npos) << errors[0];
    } else {
      EXPECT_EQ(errors, std::vector<std::string>{}) << depth;
    }
  }
}

TEST(Excerpt, EscapesControlBytesAndCutsWithoutSplittingACharacter) {
  struct Case {
    std::string in;
    std::size_t max;
    std::string out;
  };
  const Case cases[] = {
      {"plain", 60, "plain"},
      {"a\nb\tc\r\x01\x7f", 60, "a\\nb\\tc\\r\\x01\\x7f"},
      {"\x1b[31mred", 60, "\\x1b[31mred"},
      {std::string(100, 'x'), 10, std::string(10, 'x') + "..."},
      {"123456789\xc3\xa9zz", 10, "123456789\xc3\xa9..."},  // the cut waits for the end of é
  };
  for (const Case& c : cases) EXPECT_EQ(eng::excerpt(c.in, c.max), c.out) << c.in;
  EXPECT_EQ(eng::excerptJson(nlohmann::json(std::string(1000000, 'q')), 20), "\"" + std::string(19, 'q') + "...");
}

}  // namespace
