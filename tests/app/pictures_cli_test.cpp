// The command line's pictures: check's warning for sprites without a file, and replay's shot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using dg_test::runProgram;
using dg_test::TempDir;

const std::string kBinary = DG_BINARY;

// One scene naming two sprites, one of which has a picture.
void writeAssets(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "sprites" / "ward");
  std::ofstream(dir / "scenes" / "build.json") << R"({"scenes": ["Ward"]})";
  std::ofstream(dir / "scenes" / "Ward.json")
      << R"({"objects": [{"name": "Bed", "image": {"sprite": "ward/bed"}, "rect": {"size": [400, 200]},
                          "children": [{"name": "Pillow", "image": {"sprite": "ward/pillow"}}]}]})";
  std::ofstream(dir / "sprites" / "ward" / "bed.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2"><rect width="4" height="2" fill="#f00"/></svg>)";
}

TEST(PicturesCli, CheckWarnsOfSpritesWithoutAFileAndStaysClean) {
  TempDir assets("check-sprites"), data("check-sprites-data");
  writeAssets(assets.path);
  const auto r = runProgram(kBinary + " check --assets " + assets.str() + " --data-dir " + data.str());
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("sprite without a file: ward/pillow (scene Ward)\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("ward/bed"), std::string::npos) << "a sprite with a picture is not listed\n" << r.out;
  EXPECT_NE(r.out.find("check: 1 scenes clean"), std::string::npos) << r.out;
}

TEST(PicturesCli, ReplayShotWritesAPngOfTheFrame) {
  TempDir assets("shot"), data("shot-data");
  writeAssets(assets.path);
  const auto script = data.path / "s.replay";
  const auto picture = data.path / "pics" / "ward one.png";
  std::ofstream(script) << "wait 0.5\nshot \"" << picture.string() << "\"\nprint Bed\n";
  const auto r = runProgram(kBinary + " replay " + script.string() + " --quiet --assets " + assets.str() +
                            " --data-dir " + data.str());
#ifdef DG_HAVE_WINDOW
  ASSERT_EQ(r.code, 0) << r.out;
  std::ifstream png(picture, std::ios::binary);
  char magic[8] = {};
  png.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG") << "not a PNG file";
  EXPECT_NE(r.out.find("Bed "), std::string::npos) << "the script goes on after the shot\n" << r.out;
#else
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("no window front end"), std::string::npos) << r.out;
#endif
}

TEST(PicturesCli, AShotThatCannotBeWrittenFailsTheScript) {
  TempDir assets("shot-bad"), data("shot-bad-data");
  writeAssets(assets.path);
  const auto script = data.path / "s.replay";
  std::ofstream(data.path / "file") << "in the way";
  std::ofstream(script) << "shot " << (data.path / "file" / "x.png").string() << "\n";
  const auto r = runProgram(kBinary + " replay " + script.string() + " --quiet --assets " + assets.str() +
                            " --data-dir " + data.str());
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("line 1: shot"), std::string::npos) << r.out;
#ifdef DG_HAVE_WINDOW
  // A full disk: the picture cannot be written whole, and the script says so.
  std::ofstream(script) << "shot /dev/full\n";
  const auto full = runProgram(kBinary + " replay " + script.string() + " --quiet --assets " + assets.str() +
                               " --data-dir " + data.str());
  EXPECT_EQ(full.code, 1) << full.out;
  EXPECT_NE(full.out.find("No space left on device"), std::string::npos) << full.out;
#endif
}

}  // namespace
