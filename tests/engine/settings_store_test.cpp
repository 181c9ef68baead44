#include "engine/io/settings_store.h"
#include "engine/io/input_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;
using eng::FileOps;
using eng::Log;
using eng::SettingsStore;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeFile(const fs::path& p, std::string_view text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string errors(const Log& log) {
  std::string all;
  for (const auto& l : log.lines())
    if (l.level == Log::Level::Error) (all += l.text) += "\n";
  return all;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir = fs::temp_directory_path() / ("dg-settings-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    log.setQuiet(true);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path settingsFile() const { return dir / "settings.json"; }
  // The values a fresh store (a restart of the game) reads from the folder.
  nlohmann::json onDisk() const { return nlohmann::json::parse(readFile(settingsFile())); }

  fs::path dir;
  Log log;
};

TEST_F(SettingsStoreTest, ValuesSurviveARestart) {
  {
    SettingsStore store(dir, log);
    store.setInt("Music", 1);
    store.setInt("Sound", 1);
    store.setInt("setConsent", -7);
    store.setInt("Music", 0);
    store.setInt("Sound", 1);  // unchanged
  }
  EXPECT_EQ(errors(log), "");
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"settings.json"});
  EXPECT_EQ(onDisk(), (nlohmann::json{{"Music", 0}, {"Sound", 1}, {"setConsent", -7}}));

  Log log2;
  log2.setQuiet(true);
  SettingsStore again(dir, log2);
  EXPECT_EQ(again.getInt("Music", 5), 0);
  EXPECT_EQ(again.getInt("Sound", 5), 1);
  EXPECT_EQ(again.getInt("setConsent", 5), -7);
  EXPECT_TRUE(log2.lines().empty());
}

TEST_F(SettingsStoreTest, MissingKeyGivesTheDefaultAndMissingFolderIsMade) {
  const fs::path nested = dir / "a" / "b";
  SettingsStore store(nested, log);
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_FALSE(fs::exists(nested / "settings.json"));  // nothing written until something is set
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(store.getInt("showConsent", 3), 3);
  EXPECT_EQ(store.getInt("showConsent", -1), -1);
  EXPECT_FALSE(store.hasKey("showConsent"));

  store.setInt("showConsent", 0);  // a stored 0 is not the same as a missing key
  EXPECT_TRUE(store.hasKey("showConsent"));
  EXPECT_EQ(store.getInt("showConsent", 3), 0);
  EXPECT_FALSE(store.hasKey("ConsentValue"));
}

TEST_F(SettingsStoreTest, UncreatableFolderKeepsSettingsInMemory) {
  fs::create_directories(dir);
  writeFile(dir / "file", "not a folder");
  SettingsStore store(dir / "file" / "data", log);
  EXPECT_FALSE(store.persistent());
  EXPECT_NE(errors(log).find("cannot create the data folder " + (dir / "file" / "data").string()), std::string::npos);
  store.setInt("Music", 1);
  EXPECT_EQ(store.getInt("Music", 0), 1);
  EXPECT_EQ(readFile(dir / "file"), "not a folder");
}

struct DamagedCase {
  const char* name;
  const char* content;  // nullptr: settings.json is a folder, so reading it fails
  const char* reason;
};

class DamagedFileTest : public SettingsStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, IsKeptAsideReportedAndReplacedByTheNextSave) {
  const DamagedCase& c = GetParam();
  fs::create_directories(dir);
  if (c.content)
    writeFile(settingsFile(), c.content);
  else
    fs::create_directories(settingsFile() / "inside");

  std::string aside;
  {
    SettingsStore store(dir, log);
    EXPECT_TRUE(store.persistent());
    EXPECT_FALSE(store.hasKey("Music"));
    EXPECT_EQ(store.getInt("Music", 9), 9);

    const auto names = namesIn(dir);
    ASSERT_EQ(names.size(), 1u) << testing::PrintToString(names);
    aside = names[0];
    EXPECT_EQ(aside.rfind("settings.json.damaged-", 0), 0u) << aside;
    if (c.content) {
      EXPECT_EQ(readFile(dir / aside), c.content);
    } else {
      EXPECT_TRUE(fs::is_directory(dir / aside / "inside"));
    }

    const std::string err = errors(log);
    EXPECT_NE(err.find(settingsFile().string() + " is damaged"), std::string::npos) << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    EXPECT_NE(err.find((dir / aside).string()), std::string::npos) << err;

    store.setInt("Music", 1);
  }
  EXPECT_EQ(onDisk(), (nlohmann::json{{"Music", 1}}));
  Log log2;
  log2.setQuiet(true);
  SettingsStore again(dir, log2);
  EXPECT_EQ(again.getInt("Music", 0), 1);
  EXPECT_TRUE(log2.lines().empty());
  EXPECT_TRUE(fs::exists(dir / aside));
}

INSTANTIATE_TEST_SUITE_P(, DamagedFileTest,
                         ::testing::Values(DamagedCase{"Truncated", "{\"Music\": 1, \"So", "not valid JSON"},
                                           DamagedCase{"Empty", "", "not valid JSON"},
                                           DamagedCase{"Garbage", "\x01\xff\xfe zzz", "not valid JSON"},
                                           DamagedCase{"Array", "[1, 2]", "not an object"},
                                           DamagedCase{"Number", "42", "not an object"},
                                           DamagedCase{"Unreadable", nullptr, "cannot read it"}),
                         [](const auto& p) { return std::string(p.param.name); });

std::string stampAt(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

TEST_F(SettingsStoreTest, EarlierDamagedCopiesAreNeverOverwritten) {
  fs::create_directories(dir);
  // Copies from earlier damage under the names this second (and the next two) would give.
  const std::time_t now = std::time(nullptr);
  std::vector<fs::path> earlier;
  for (std::time_t t = now; t <= now + 2; ++t) {
    earlier.push_back(dir / ("settings.json.damaged-" + stampAt(t)));
    writeFile(earlier.back(), "earlier " + std::to_string(t));
  }
  for (int round = 0; round < 3; ++round) {
    writeFile(settingsFile(), "broken " + std::to_string(round));
    SettingsStore store(dir, log);
    EXPECT_TRUE(store.persistent());
  }
  for (std::size_t i = 0; i < earlier.size(); ++i)
    EXPECT_EQ(readFile(earlier[i]), "earlier " + std::to_string(now + static_cast<std::time_t>(i)));
  std::vector<std::string> contents;
  for (const auto& name : namesIn(dir)) contents.push_back(readFile(dir / name));
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(contents.begin(), contents.begin() + 3),
            (std::vector<std::string>{"broken 0", "broken 1", "broken 2"}));
  EXPECT_FALSE(fs::exists(settingsFile()));
}

// Refuses to move a file to a ".damaged-" name; saves work.
struct NoMoveAsideOps : FileOps {
  int rename(const fs::path& from, const fs::path& to) override {
    if (to.filename().string().find(".damaged-") == std::string::npos) return FileOps::rename(from, to);
    errno = EACCES;
    return -1;
  }
};

TEST_F(SettingsStoreTest, DamagedFileThatCannotBeMovedIsNeverOverwritten) {
  fs::create_directories(dir);
  writeFile(settingsFile(), "{oops");
  NoMoveAsideOps ops;
  SettingsStore store(dir, log, &ops);
  EXPECT_FALSE(store.persistent());
  const std::string err = errors(log);
  EXPECT_NE(err.find("cannot be moved to " + settingsFile().string() + ".damaged-"), std::string::npos) << err;
  EXPECT_NE(err.find(std::strerror(EACCES)), std::string::npos) << err;

  store.setInt("Music", 1);
  EXPECT_EQ(store.getInt("Music", 0), 1);
  EXPECT_EQ(readFile(settingsFile()), "{oops");
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsStoreTest, NonIntegerValuesAreReportedAndIgnored) {
  fs::create_directories(dir);
  writeFile(settingsFile(), R"({
    "Music": 1, "max": 2147483647, "min": -2147483648, "whole": 1.0, "exp": 1e2,
    "Sound": "loud", "half": 1.5, "flag": true, "none": null, "obj": {"x": 1}, "list": [1],
    "big": 2147483648, "small": -2147483649, "huge": 18446744073709551615
  })");
  SettingsStore store(dir, log);

  EXPECT_EQ(store.getInt("Music", 0), 1);
  EXPECT_EQ(store.getInt("max", 0), 2147483647);
  EXPECT_EQ(store.getInt("min", 0), -2147483647 - 1);
  EXPECT_EQ(store.getInt("whole", 0), 1);  // whole-number floats count as integers
  EXPECT_EQ(store.getInt("exp", 0), 100);

  const std::pair<const char*, const char*> rejected[] = {
      {"Sound", "string \"loud\""},         {"half", "number 1.5"},
      {"flag", "boolean true"},              {"none", "null null"},
      {"obj", "object {\"x\":1}"},           {"list", "array [1]"},
      {"big", "out of range 2147483648"},    {"small", "out of range -2147483649"},
      {"huge", "out of range 18446744073709551615"},
  };
  const std::string err = errors(log);
  for (const auto& [key, what] : rejected) {
    EXPECT_FALSE(store.hasKey(key)) << key;
    EXPECT_EQ(store.getInt(key, -5), -5) << key;
    EXPECT_NE(err.find("ignoring \"" + std::string(key) + "\""), std::string::npos) << key << "\n" << err;
    EXPECT_NE(err.find(what), std::string::npos) << what << "\n" << err;
  }
  EXPECT_EQ(log.count("ignoring"), std::size(rejected));
  EXPECT_EQ(log.count("damaged"), 0u);
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"settings.json"});  // not moved aside

  // What another version of the game stored survives every save unchanged; a key the game sets again
  // becomes an integer.
  store.setInt("Music", 0);
  store.setInt("half", 3);
  const nlohmann::json saved = onDisk();
  EXPECT_EQ(saved["Sound"], "loud");
  EXPECT_EQ(saved["obj"], (nlohmann::json{{"x", 1}}));
  EXPECT_EQ(saved["list"], nlohmann::json::array({1}));
  EXPECT_TRUE(saved["none"].is_null());
  EXPECT_EQ(saved["huge"], 18446744073709551615ull);
  EXPECT_EQ(saved["half"], 3);
  EXPECT_EQ(saved["Music"], 0);
  EXPECT_EQ(saved.size(), 14u);
}

// The file is there but may not be read (its permissions): that is no damage, and what the player chose
// must not be replaced by defaults on disk.
struct NoReadOps : FileOps {
  int openRead(const fs::path&) override {
    errno = EACCES;
    return -1;
  }
};

TEST_F(SettingsStoreTest, UnreadableFileIsReportedAndLeftAlone) {
  fs::create_directories(dir);
  writeFile(settingsFile(), R"({"Music": 0})");
  NoReadOps ops;
  SettingsStore store(dir, log, &ops);
  EXPECT_FALSE(store.persistent());
  EXPECT_EQ(store.getInt("Music", 1), 1);
  const std::string err = errors(log);
  EXPECT_NE(err.find("cannot read " + settingsFile().string()), std::string::npos) << err;
  EXPECT_NE(err.find(std::strerror(EACCES)), std::string::npos) << err;
  EXPECT_EQ(err.find("damaged"), std::string::npos) << err;
  store.setInt("Music", 5);
  EXPECT_EQ(store.getInt("Music", 1), 5);
  EXPECT_EQ(readFile(settingsFile()), R"({"Music": 0})");
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsStoreTest, TempFilesOfKilledSavesGoAtStartThoseOfARunningGameStay) {
  fs::create_directories(dir);
  writeFile(settingsFile(), R"({"Music": 0})");
  const std::string running = "settings.json.tmp-" + std::to_string(::getppid());
  for (const char* name : {"settings.json.tmp-999999", "settings.json.tmp-999998", "settings.json.tmp-x"})
    writeFile(dir / name, "{\"Mu");
  writeFile(dir / running, "{");
  SettingsStore store(dir, log);
  EXPECT_EQ(store.getInt("Music", 1), 0);
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"settings.json", running, "settings.json.tmp-x"}));
  EXPECT_EQ(errors(log), "");
}

// ---- faults while saving -------------------------------------------------------------------------

enum class Step { None, Create, Write, ShortWrite, Fsync, Close, Rename, FsyncDir };

// Fails one step of a save with an errno, like a full disk or a yanked card would.
struct FaultyOps : FileOps {
  Step failAt = Step::None;
  int err = EIO;
  int writes = 0;
  int openFiles = 0;

  int fault() {
    errno = err;
    return -1;
  }
  int create(const fs::path& f) override {
    if (failAt != Step::Create) {
      const int fd = FileOps::create(f);
      if (fd >= 0) ++openFiles;
      return fd;
    }
    // Let the file appear first: a failed create must still not leave it behind.
    FileOps::close(FileOps::create(f));
    return fault();
  }
  std::ptrdiff_t write(int fd, const void* data, std::size_t n) override {
    ++writes;
    if (failAt == Step::Write) return fault();
    if (failAt == Step::ShortWrite) return writes == 1 ? FileOps::write(fd, data, n / 2) : fault();
    return FileOps::write(fd, data, n);
  }
  int fsync(int fd) override { return failAt == Step::Fsync ? fault() : FileOps::fsync(fd); }
  int close(int fd) override {
    --openFiles;
    if (failAt != Step::Close) return FileOps::close(fd);
    FileOps::close(fd);  // the descriptor is gone even when close reports an error
    return fault();
  }
  int rename(const fs::path& a, const fs::path& b) override {
    return failAt == Step::Rename ? fault() : FileOps::rename(a, b);
  }
  int fsyncDir(const fs::path& d) override { return failAt == Step::FsyncDir ? fault() : FileOps::fsyncDir(d); }
};

struct FaultCase {
  const char* name;
  Step step;
  int err;
  bool newOnDisk;  // settings.json holds the new value afterwards
};

// The log line a failed step gives, up to the errno text.
std::string failureLine(Step step, const fs::path& dir, int err) {
  const fs::path file = dir / "settings.json";
  const std::string temp = file.string() + ".tmp-" + std::to_string(::getpid());
  std::string what;
  switch (step) {
    case Step::Create: what = "create " + temp; break;
    case Step::Write:
    case Step::ShortWrite: what = "write " + temp; break;
    case Step::Fsync: what = "fsync " + temp; break;
    case Step::Close: what = "close " + temp; break;
    case Step::Rename: what = "rename " + temp + " to " + file.string(); break;
    case Step::FsyncDir: what = "fsync the folder " + dir.string(); break;
    case Step::None: break;
  }
  return "cannot " + what + ": " + std::strerror(err);
}

class SaveFaultTest : public SettingsStoreTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SaveFaultTest, LeavesOldOrNewFileAndNoTempFile) {
  const FaultCase& c = GetParam();
  {
    SettingsStore first(dir, log);
    first.setInt("Music", 1);
    first.setInt("Sound", 0);
  }
  const std::string oldText = readFile(settingsFile());

  FaultyOps ops;
  SettingsStore store(dir, log, &ops);
  ops.failAt = c.step;
  ops.err = c.err;
  store.setInt("Music", 0);

  EXPECT_EQ(store.getInt("Music", 7), 0);  // the game goes on with the new value
  EXPECT_EQ(ops.openFiles, 0);
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"settings.json"});
  EXPECT_EQ(onDisk(), (nlohmann::json{{"Music", c.newOnDisk ? 0 : 1}, {"Sound", 0}}));
  if (!c.newOnDisk) {
    EXPECT_EQ(readFile(settingsFile()), oldText);
  }

  EXPECT_NE(errors(log).find(failureLine(c.step, dir, c.err)), std::string::npos) << errors(log);

  // Once the fault is gone the same value is saved again, even though memory already holds it.
  ops.failAt = Step::None;
  const int writesBefore = ops.writes;
  store.setInt("Music", 0);
  EXPECT_GT(ops.writes, writesBefore);
  EXPECT_EQ(onDisk(), (nlohmann::json{{"Music", 0}, {"Sound", 0}}));
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"settings.json"});
}

INSTANTIATE_TEST_SUITE_P(
    , SaveFaultTest,
    ::testing::Values(FaultCase{"Create", Step::Create, EACCES, false},
                      FaultCase{"Write", Step::Write, ENOSPC, false},
                      FaultCase{"ShortWrite", Step::ShortWrite, ENOSPC, false},
                      FaultCase{"Fsync", Step::Fsync, EIO, false},
                      FaultCase{"Close", Step::Close, EIO, false},
                      FaultCase{"Rename", Step::Rename, EXDEV, false},
                      FaultCase{"FsyncDir", Step::FsyncDir, EIO, true}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- the process killed in the middle of a save ----------------------------------------------------

struct Killed {};

// Dies at one step: throws past the store, which cleans nothing up, as a killed process would not.
struct KillingOps : FileOps {
  Step dieAt;
  int openFd = -1;
  explicit KillingOps(Step s) : dieAt(s) {}
  ~KillingOps() override {
    if (openFd >= 0) FileOps::close(openFd);  // the system closes a dead process's files
  }
  int create(const fs::path& f) override {
    openFd = FileOps::create(f);
    if (dieAt == Step::Create) throw Killed{};  // the empty temp file exists
    return openFd;
  }
  std::ptrdiff_t write(int fd, const void* data, std::size_t n) override {
    if (dieAt == Step::Write) throw Killed{};
    if (dieAt == Step::ShortWrite) {
      FileOps::write(fd, data, n / 2);
      throw Killed{};
    }
    return FileOps::write(fd, data, n);
  }
  int fsync(int fd) override {
    if (dieAt == Step::Fsync) throw Killed{};
    return FileOps::fsync(fd);
  }
  int close(int fd) override {
    if (dieAt == Step::Close) throw Killed{};
    openFd = -1;
    return FileOps::close(fd);
  }
  int rename(const fs::path& a, const fs::path& b) override {
    if (dieAt == Step::Rename) throw Killed{};
    return FileOps::rename(a, b);
  }
  int fsyncDir(const fs::path& d) override {
    if (dieAt == Step::FsyncDir) throw Killed{};  // the rename has happened
    return FileOps::fsyncDir(d);
  }
};

std::string stepName(Step s) {
  const char* const names[] = {"None", "Create", "Write", "ShortWrite", "Fsync", "Close", "Rename", "FsyncDir"};
  return names[static_cast<int>(s)];
}

class KillTest : public SettingsStoreTest, public ::testing::WithParamInterface<Step> {};

TEST_P(KillTest, NextStartReadsOldOrNewValues) {
  const Step step = GetParam();
  const bool renamed = step == Step::FsyncDir;
  {
    SettingsStore first(dir, log);
    first.setInt("Music", 1);
    first.setInt("showConsent", 1);
  }
  {
    KillingOps ops(step);
    SettingsStore dying(dir, log, &ops);
    EXPECT_THROW(dying.setInt("Music", 0), Killed);
  }
  // A stray temp file from an earlier run under another process id.
  writeFile(settingsFile().string() + ".tmp-999999", "{\"Music\": 5, \"sh");

  Log log2;
  log2.setQuiet(true);
  {
    SettingsStore restarted(dir, log2);
    EXPECT_EQ(restarted.getInt("Music", 7), renamed ? 0 : 1);
    EXPECT_EQ(restarted.getInt("showConsent", 7), 1);
    EXPECT_EQ(errors(log2), "");
    restarted.setInt("Sound", 1);
  }
  EXPECT_EQ(onDisk(), (nlohmann::json{{"Music", renamed ? 0 : 1}, {"showConsent", 1}, {"Sound", 1}}));
  SettingsStore again(dir, log2);
  EXPECT_EQ(again.getInt("Sound", 7), 1);
  EXPECT_EQ(errors(log2), "");
}

INSTANTIATE_TEST_SUITE_P(, KillTest,
                         ::testing::Values(Step::Create, Step::Write, Step::ShortWrite, Step::Fsync, Step::Close,
                                           Step::Rename, Step::FsyncDir),
                         [](const auto& p) { return stepName(p.param); });

}  // namespace

namespace {

// ---- several keys, several games, large files ------------------------------------------------------

// The consent answer and its shown flag are one save: a game killed at any step of it leaves both keys
// or neither for the next start, never "showConsent" alone (the question gone, the answer lost).
class ConsentKillTest : public SettingsStoreTest, public ::testing::WithParamInterface<Step> {};

TEST_P(ConsentKillTest, NextStartFindsBothKeysOrNeither) {
  {
    SettingsStore first(dir, log);
    first.setInt("Music", 1);
  }
  {
    KillingOps ops(GetParam());
    SettingsStore dying(dir, log, &ops);
    EXPECT_THROW(dying.setInts({{"showConsent", 1}, {"setConsent", 1}}), Killed);
  }
  Log log2;
  log2.setQuiet(true);
  SettingsStore restarted(dir, log2);
  EXPECT_EQ(restarted.hasKey("showConsent"), restarted.hasKey("setConsent"));
  EXPECT_EQ(restarted.hasKey("showConsent"), GetParam() == Step::FsyncDir);
  EXPECT_EQ(restarted.getInt("Music", 7), 1);
  EXPECT_EQ(errors(log2), "");
}

INSTANTIATE_TEST_SUITE_P(, ConsentKillTest,
                         ::testing::Values(Step::Create, Step::Write, Step::ShortWrite, Step::Fsync, Step::Close,
                                           Step::Rename, Step::FsyncDir),
                         [](const auto& p) { return stepName(p.param); });

// What another version of the game stored is written back as it was, byte for byte, however it was laid
// out; the game's own part of the file is one line. 1 000 saves of a 900 KB file leave it as large as it
// was (never past the 1 MB a start reads), and the next start reads it.
TEST_F(SettingsStoreTest, LargeFileOfUnknownValuesStaysReadableAfterAThousandSaves) {
  fs::create_directories(dir);
  std::string list = "[\n";
  for (int i = 0; i < 50000; ++i) list += "    " + std::to_string(i * 7) + ",\n";
  list += "    0\n  ]";
  const std::string odd = R"({"b": 1e2, "a": "\u00e9\n", "n": 1.50})";
  writeFile(settingsFile(), "{\n  \"history\": " + list + ",\n  \"odd\": " + odd +
                                ",\n  \"pad\": \"" + std::string(900 * 1000 - list.size(), 'p') + "\"\n}\n");
  const auto before = fs::file_size(settingsFile());
  ASSERT_GT(before, 900u * 1000u);
  {
    SettingsStore store(dir, log);
    for (int i = 0; i < 1000; ++i) store.setInt("Music", i % 2);
    store.setInts({{"showConsent", 1}, {"setConsent", 0}});
  }
  const std::string text = readFile(settingsFile());
  EXPECT_LE(text.size(), before + 60);
  EXPECT_NE(text.find("\"history\": " + list + ", "), std::string::npos);
  EXPECT_NE(text.find("\"odd\": " + odd), std::string::npos);
  EXPECT_NE(text.find("\"Music\": 1, "), std::string::npos) << text.substr(0, 80);
  Log log2;
  log2.setQuiet(true);
  SettingsStore again(dir, log2);
  EXPECT_EQ(again.getInt("Music", 7), 1);
  EXPECT_EQ(again.getInt("setConsent", 7), 0);
  EXPECT_EQ(log2.count("damaged"), 0u);
}

// The game never writes a file its next start would refuse: a save that would pass the limit is refused
// and reported, and the file stays as it was.
TEST_F(SettingsStoreTest, SaveThatWouldPassTheReadLimitIsRefused) {
  fs::create_directories(dir);
  const std::string full = "{\"pad\": \"" + std::string(eng::kMaxSmallFileBytes - 20, 'p') + "\"}";
  writeFile(settingsFile(), full);
  SettingsStore store(dir, log);
  store.setInt("Music", 1);
  EXPECT_EQ(store.getInt("Music", 0), 1);
  EXPECT_EQ(readFile(settingsFile()), full);
  EXPECT_NE(errors(log).find("more than the 1048576 a start reads"), std::string::npos) << errors(log);
}

// A disk that refuses every save: one line for the whole run of failures, and a new one only after a
// save has worked in between.
TEST_F(SettingsStoreTest, FailedSavesAreReportedOnceUntilOneWorks) {
  FaultyOps ops;
  SettingsStore store(dir, log, &ops);
  ops.failAt = Step::Write;
  ops.err = ENOSPC;
  for (int i = 0; i < 3000; ++i) store.setInt("Music", i % 2);
  EXPECT_EQ(log.count("cannot write"), 1u);
  ops.failAt = Step::None;
  store.setInt("Music", 5);
  ops.failAt = Step::Write;
  store.setInt("Music", 6);
  EXPECT_EQ(log.count("cannot write"), 2u);
}

// Two games on one data dir, each saving its own key over and over at the same time: every save merges
// with the file, so each finds the other's last value at the end.
TEST_F(SettingsStoreTest, TwoGamesSavingDifferentKeysAtOnceKeepBoth) {
  fs::create_directories(dir);
  constexpr int kSaves = 300;
  const auto play = [&](const char* key) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    Log quiet;
    quiet.setQuiet(true);
    SettingsStore store(dir, quiet);
    for (int i = 1; i <= kSaves; ++i) store.setInt(key, i);
    _exit(0);
  };
  const pid_t a = play("Music"), b = play("Sound");
  for (pid_t p : {a, b}) {
    int status = 0;
    ASSERT_EQ(waitpid(p, &status, 0), p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(onDisk(), (nlohmann::json{{"Music", kSaves}, {"Sound", kSaves}}));
}

// A link in place of settings.json is not followed: its target is neither read nor written.
TEST_F(SettingsStoreTest, LinkInPlaceOfTheFileIsNotFollowed) {
  fs::create_directories(dir);
  const fs::path target = dir / "elsewhere.json";
  writeFile(target, R"({"Music": 1})");
  fs::create_symlink(target, settingsFile());
  SettingsStore store(dir, log);
  EXPECT_EQ(store.getInt("Music", 0), 0);
  store.setInt("Music", 0);
  EXPECT_EQ(readFile(target), R"({"Music": 1})");
  EXPECT_TRUE(fs::is_symlink(settingsFile()));
  EXPECT_NE(errors(log).find("a link where none is followed"), std::string::npos) << errors(log);
}

}  // namespace
