#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One command of a replay script, as read from its line. The reader only checks the shape of each
// line; whether a named object, key or value exists is for whoever runs the script.
//
// Which fields a kind fills:
//   Wait         seconds, frames (= llround(seconds * 60), one frame being 1/60 s)
//   Frames       frames
//   Key          key (the key name as written, e.g. "S")
//   PrintObject  name                      Print{Time,State,Sounds,Ads}: nothing
//   ExpectObject name, key, value          Expect{Time,State,Ads}: key, value
//   ExpectLog    value (the text to look for, surrounding quotes removed)
//   ExpectEvent  name (the analytics event)
//   Down, Move   name, or x/y with hasPoint; Move also steps
//   Tap          name
//   Drag         name (where it starts), then one of: target (an object), x/y with targetIsPoint,
//                x/y with targetIsOffset (a distance from the start); steps
//   Shot         value (the picture's file, surrounding quotes removed)
//   Back, Background, Foreground, Up: nothing
struct Command {
  enum class Kind {
    Wait,
    Frames,
    Back,
    Key,
    Background,
    Foreground,
    PrintObject,
    PrintTime,
    PrintState,
    PrintSounds,
    PrintAds,
    ExpectObject,
    ExpectTime,
    ExpectLog,
    ExpectState,
    ExpectEvent,
    ExpectAds,
    Down,
    Move,
    Up,
    Tap,
    Drag,
    Shot,
  };

  Kind kind = Kind::Wait;
  int line = 0;      // 1-based line in the script
  std::string text{};  // the line as written, without its line break
  std::string name{}, key{}, value{}, target{};
  double x = 0, y = 0;
  double seconds = 0;
  long frames = 0;
  int steps = 1;          // pointer moves to split a move or drag into; 1 when not given
  bool hasSteps = false;  // "steps N" was written
  bool hasPoint = false;        // Down/Move go to x,y rather than to an object
  bool targetIsPoint = false;   // Drag ends at x,y
  bool targetIsOffset = false;  // Drag ends x,y away from where it starts

  bool operator==(const Command&) const = default;
};

// The command word(s) of a kind as a script writes them: "wait", "print time", "expect log", ...
std::string_view kindName(Command::Kind kind);

struct ScriptError {
  int line = 0;         // 0 when the problem is not on a line (an unreadable file)
  std::string message;  // ready to print, e.g. "line 3: bad number 'abc' for wait"
};

struct ParseResult {
  std::vector<Command> commands;
  std::optional<ScriptError> error;  // set on the first bad line; commands is then empty

  bool ok() const { return !error.has_value(); }
};

// Limits that catch a slip of the finger (a missing decimal point) before a run takes hours.
inline constexpr double kMaxWaitSeconds = 24 * 60 * 60;
inline constexpr long kMaxFrames = 24L * 60 * 60 * 60;
inline constexpr int kMaxSteps = 10000;

// Reads a whole script. Blank lines and lines starting with '#' are skipped; a '#' after whitespace
// and outside quotes starts a comment. Names with spaces are written in double quotes. Lines may end
// in "\n" or "\r\n".
ParseResult parseScript(std::string_view text);

// Reads and parses a script file. Messages start with the file's path.
ParseResult loadScript(const std::filesystem::path& file);

}  // namespace app
