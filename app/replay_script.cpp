#include "app/replay_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "app/format.h"
#include "engine/io/input_file.h"
#include "engine/core/from_chars.h"

namespace app {

namespace {

using Kind = Command::Kind;

// What went wrong on the line being read; parseScript adds the line number.
struct LineError {
  std::string message;
};

[[noreturn]] void fail(std::string message) { throw LineError{std::move(message)}; }

std::string quote(std::string_view s) { return "'" + eng::excerpt(s) + "'"; }

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

struct Token {
  std::string text;
  bool quoted = false;

  // Only a bare word can be a command word, a keyword ("to", "steps", "time") or a coordinate;
  // a quoted token is always a name or a value.
  bool is(std::string_view word) const { return !quoted && text == word; }
};

// Walks the tokens of one line. A '#' where a token would start begins a comment.
class Cursor {
 public:
  explicit Cursor(std::string_view line) : line_(line) {}

  bool atEnd() {
    skipSpace();
    return pos_ >= line_.size() || line_[pos_] == '#';
  }

  std::optional<Token> peek() {
    const std::size_t saved = pos_;
    std::optional<Token> t;
    if (!atEnd()) t = read();
    pos_ = saved;
    return t;
  }

  // The next token; `what` names it in the message when the line has ended.
  Token next(std::string_view what) {
    if (atEnd()) fail("missing " + std::string(what));
    return read();
  }

  // The rest of the line as free text: comment cut off, spaces trimmed, and one pair of quotes
  // removed when they hold the whole of it.
  std::string rest() {
    skipSpace();
    std::size_t end = pos_;
    bool inQuotes = false;
    for (; end < line_.size(); ++end) {
      const char c = line_[end];
      if (c == '"') inQuotes = !inQuotes;
      if (c == '#' && !inQuotes && (end == pos_ || isSpace(line_[end - 1]))) break;
    }
    std::string_view text = line_.substr(pos_, end - pos_);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    pos_ = line_.size();
    if (text.size() >= 2 && text.front() == '"' && text.find('"', 1) == text.size() - 1)
      text = text.substr(1, text.size() - 2);
    return std::string(text);
  }

 private:
  void skipSpace() {
    while (pos_ < line_.size() && isSpace(line_[pos_])) ++pos_;
  }

  Token read() {
    Token t;
    if (line_[pos_] == '"') {
      const std::size_t close = line_.find('"', pos_ + 1);
      if (close == std::string_view::npos) fail("unterminated quote");
      t.text = std::string(line_.substr(pos_ + 1, close - pos_ - 1));
      t.quoted = true;
      pos_ = close + 1;
      if (pos_ < line_.size() && !isSpace(line_[pos_]))
        fail("text right after closing quote of \"" + t.text + "\"; leave a space");
      if (t.text.empty()) fail("empty name in quotes");
      return t;
    }
    const std::size_t start = pos_;
    while (pos_ < line_.size() && !isSpace(line_[pos_])) ++pos_;
    t.text = std::string(line_.substr(start, pos_ - start));
    return t;
  }

  std::string_view line_;
  std::size_t pos_ = 0;
};

std::optional<double> bareNumber(const Token& t) {
  if (t.quoted) return std::nullopt;
  return parseNumber(t.text);
}

// A decimal number written correctly whose value no double holds ("1e999"): a number out of range, not a
// name and not a misspelling.
bool beyondRange(const Token& t) {
  if (t.quoted || bareNumber(t)) return false;
  std::string_view s = t.text;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
  if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s.front())) || s.front() == '.')) return false;
  const std::size_t e = s.find_first_of("eE");
  if (e == std::string_view::npos || e + 1 >= s.size()) return false;
  std::string_view exp = s.substr(e + 1);
  if (exp.front() == '+' || exp.front() == '-') exp.remove_prefix(1);
  const auto digits = [](std::string_view d) {
    return !d.empty() && std::all_of(d.begin(), d.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  };
  const std::string_view mant = s.substr(0, e);
  const std::size_t dot = mant.find('.');
  const bool mantissa = dot == std::string_view::npos
                            ? digits(mant)
                            : (digits(mant.substr(0, dot)) || dot == 0) &&
                                  (dot + 1 == mant.size() || digits(mant.substr(dot + 1))) && mant.size() > 1;
  return mantissa && digits(exp);
}

double number(const Token& t, std::string_view forWhat) {
  const auto v = bareNumber(t);
  if (!v && beyondRange(t)) fail("bad number " + quote(t.text) + " for " + std::string(forWhat) + ": too large");
  if (!v) fail("bad number " + quote(t.text) + " for " + std::string(forWhat));
  return *v;
}

long wholeNumber(const Token& t, std::string_view forWhat) {
  std::string_view s = t.text;
  if (!t.quoted && !s.empty() && s.front() == '+') s.remove_prefix(1);
  long v = 0;
  const auto [end, ec] = eng::fromChars(s.data(), s.data() + s.size(), v);
  if (t.quoted || s.empty() || ec != std::errc() || end != s.data() + s.size())
    fail("bad number " + quote(t.text) + " for " + std::string(forWhat) + " (a whole number)");
  return v;
}

// A point or a distance goes to the game in canvas units as a 32-bit float; beyond the float range a
// number has no meaning there.
double coordinate(const Token& t, double v) {
  if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
    fail("coordinate " + quote(t.text) + " is too large (at most 3.4e38 either way)");
  return v;
}

// Optional "steps N" of move and drag.
void readSteps(Cursor& in, Command& c) {
  const auto t = in.peek();
  if (!t || !t->is("steps")) return;
  in.next("steps");
  const Token n = in.next("number after steps");
  const long steps = wholeNumber(n, "steps");
  if (steps < 1) fail("steps must be at least 1, got " + quote(n.text));
  if (steps > kMaxSteps) fail("steps must be at most " + std::to_string(kMaxSteps) + ", got " + quote(n.text));
  c.steps = static_cast<int>(steps);
  c.hasSteps = true;
}

// Nothing may follow a complete command but a comment.
void finish(Cursor& in, const Command& c, bool tookName) {
  const auto t = in.peek();
  if (!t) return;
  const std::string word(kindName(c.kind));
  if (t->is("steps")) {
    if (c.hasSteps) fail("steps given twice");
    fail(word + " does not take steps");
  }
  std::string message = "extra token " + quote(t->text) + " after " + word;
  if (tookName) message += "; names with spaces go in double quotes";
  fail(message);
}

// NAME, or X Y when the token is a bare number and another bare number follows it.
bool readPlace(Cursor& in, std::string& name, double& x, double& y, std::string_view what) {
  const Token first = in.next(what);
  if (beyondRange(first)) fail("coordinate " + quote(first.text) + " is too large (at most 3.4e38 either way)");
  if (bareNumber(first))
    if (const auto second = in.peek(); second && beyondRange(*second))
      fail("coordinate " + quote(second->text) + " is too large (at most 3.4e38 either way)");
  if (const auto fx = bareNumber(first)) {
    if (const auto second = in.peek(); second) {
      if (const auto fy = bareNumber(*second)) {
        in.next(what);
        x = coordinate(first, *fx);
        y = coordinate(*second, *fy);
        return true;
      }
    }
  }
  name = first.text;
  return false;
}

void parseWait(Cursor& in, Command& c) {
  const Token t = in.next("seconds for wait");
  c.seconds = number(t, "wait");
  if (c.seconds < 0) fail("negative wait " + quote(t.text));
  if (c.seconds > kMaxWaitSeconds)
    fail("wait " + quote(t.text) + " is longer than " + formatNumber(kMaxWaitSeconds) + " seconds");
  c.seconds = std::fabs(c.seconds);  // "-0" waits no time at all
  c.frames = std::lround(c.seconds * 60.0);
  finish(in, c, false);
}

void parseFrames(Cursor& in, Command& c) {
  const Token t = in.next("frame count for frames");
  c.frames = wholeNumber(t, "frames");
  if (c.frames < 0) fail("negative frame count " + quote(t.text));
  if (c.frames > kMaxFrames) fail("frames " + quote(t.text) + " is more than " + std::to_string(kMaxFrames));
  finish(in, c, false);
}

void parseBare(Cursor& in, Command& c) { finish(in, c, false); }

void parseKey(Cursor& in, Command& c) {
  c.key = in.next("key name for key").text;
  finish(in, c, false);
}

void parsePrint(Cursor& in, Command& c) {
  const Token t = in.next("what to print (an object name, time, state, sounds or ads)");
  if (t.is("time")) {
    c.kind = Kind::PrintTime;
  } else if (t.is("state")) {
    c.kind = Kind::PrintState;
  } else if (t.is("sounds")) {
    c.kind = Kind::PrintSounds;
  } else if (t.is("ads")) {
    c.kind = Kind::PrintAds;
  } else {
    c.kind = Kind::PrintObject;
    c.name = t.text;
  }
  finish(in, c, c.kind == Kind::PrintObject);
}

void parseExpect(Cursor& in, Command& c) {
  const Token t = in.next("what to expect (an object name, time, log, state, event or ads)");
  if (t.is("log")) {
    c.kind = Kind::ExpectLog;
    c.value = in.rest();
    if (c.value.empty()) fail("missing text for expect log");
    return;
  }
  if (t.is("event")) {
    c.kind = Kind::ExpectEvent;
    c.name = in.next("event name for expect event").text;
    finish(in, c, true);
    return;
  }
  if (t.is("time")) {
    c.kind = Kind::ExpectTime;
  } else if (t.is("state")) {
    c.kind = Kind::ExpectState;
  } else if (t.is("ads")) {
    c.kind = Kind::ExpectAds;
  } else {
    c.kind = Kind::ExpectObject;
    c.name = t.text;
  }
  const std::string word(kindName(c.kind));
  c.key = in.next("key for " + word).text;
  c.value = in.next("value for " + word).text;
  finish(in, c, c.kind == Kind::ExpectObject);
}

void parseDown(Cursor& in, Command& c) {
  c.hasPoint = readPlace(in, c.name, c.x, c.y, "object name or X Y for down");
  finish(in, c, !c.hasPoint);
}

void parseMove(Cursor& in, Command& c) {
  c.hasPoint = readPlace(in, c.name, c.x, c.y, "object name or X Y for move");
  readSteps(in, c);
  finish(in, c, !c.hasPoint);
}

void parseTap(Cursor& in, Command& c) {
  c.name = in.next("object name for tap").text;
  finish(in, c, true);
}

void parseDrag(Cursor& in, Command& c) {
  c.name = in.next("object name for drag").text;
  const auto how = in.peek();
  if (!how) fail("missing 'to' or 'by' after drag " + c.name);
  if (how->is("to")) {
    in.next("to");
    c.targetIsPoint = readPlace(in, c.target, c.x, c.y, "object name or X Y after drag ... to");
  } else if (how->is("by")) {
    in.next("by");
    const Token dx = in.next("DX DY after drag ... by");
    c.x = coordinate(dx, number(dx, "drag ... by"));
    const Token dy = in.next("DY after drag ... by");
    c.y = coordinate(dy, number(dy, "drag ... by"));
    c.targetIsOffset = true;
  } else {
    fail("expected 'to' or 'by' after drag " + c.name + ", got " + quote(how->text) +
         "; names with spaces go in double quotes");
  }
  readSteps(in, c);
  finish(in, c, !c.targetIsPoint && !c.targetIsOffset);
}

void parseShot(Cursor& in, Command& c) {
  c.value = in.rest();
  if (c.value.empty()) fail("missing file for shot");
}

struct CommandForm {
  std::string_view word;
  Kind kind;  // print and expect refine it from their next word
  void (*parse)(Cursor&, Command&);
};

// Adding a command: a Kind, its name in kindName, and a line here with its reader.
constexpr std::array kCommands{
    CommandForm{"wait", Kind::Wait, parseWait},
    CommandForm{"frames", Kind::Frames, parseFrames},
    CommandForm{"back", Kind::Back, parseBare},
    CommandForm{"key", Kind::Key, parseKey},
    CommandForm{"background", Kind::Background, parseBare},
    CommandForm{"foreground", Kind::Foreground, parseBare},
    CommandForm{"print", Kind::PrintObject, parsePrint},
    CommandForm{"expect", Kind::ExpectObject, parseExpect},
    CommandForm{"down", Kind::Down, parseDown},
    CommandForm{"move", Kind::Move, parseMove},
    CommandForm{"up", Kind::Up, parseBare},
    CommandForm{"tap", Kind::Tap, parseTap},
    CommandForm{"drag", Kind::Drag, parseDrag},
    CommandForm{"shot", Kind::Shot, parseShot},
};

Command parseLine(std::string_view line) {
  Cursor in(line);
  const Token word = in.next("command");
  for (const CommandForm& form : kCommands) {
    if (!word.is(form.word)) continue;
    Command c;
    c.kind = form.kind;
    form.parse(in, c);
    return c;
  }
  fail("unknown command " + quote(word.text));
}

}  // namespace

std::string_view kindName(Command::Kind kind) {
  switch (kind) {
    case Kind::Wait: return "wait";
    case Kind::Frames: return "frames";
    case Kind::Back: return "back";
    case Kind::Key: return "key";
    case Kind::Background: return "background";
    case Kind::Foreground: return "foreground";
    case Kind::PrintObject: return "print";
    case Kind::PrintTime: return "print time";
    case Kind::PrintState: return "print state";
    case Kind::PrintSounds: return "print sounds";
    case Kind::PrintAds: return "print ads";
    case Kind::ExpectObject: return "expect";
    case Kind::ExpectTime: return "expect time";
    case Kind::ExpectLog: return "expect log";
    case Kind::ExpectState: return "expect state";
    case Kind::ExpectEvent: return "expect event";
    case Kind::ExpectAds: return "expect ads";
    case Kind::Down: return "down";
    case Kind::Move: return "move";
    case Kind::Up: return "up";
    case Kind::Tap: return "tap";
    case Kind::Drag: return "drag";
    case Kind::Shot: return "shot";
  }
  return "?";
}

ParseResult parseScript(std::string_view text) {
  ParseResult result;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // byte-order mark of some editors
  int lineNo = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    if (Cursor(line).atEnd()) continue;  // blank or comment
    try {
      Command c = parseLine(line);
      c.line = lineNo;
      c.text = std::string(line);
      result.commands.push_back(std::move(c));
    } catch (const LineError& e) {
      result.commands.clear();
      result.error = ScriptError{lineNo, "line " + std::to_string(lineNo) + ": " + eng::excerpt(e.message, 300)};
      return result;
    }
  }
  return result;
}

ParseResult loadScript(const std::filesystem::path& file) {
  ParseResult result;
  auto readError = [&](std::string why) {
    result.error = ScriptError{0, "cannot read script " + file.string() + ": " + why};
    return result;
  };
  std::string content;
  const eng::InputRead r = eng::readInputFile(file, eng::kMaxScriptBytes, content);
  if (!r.ok()) return readError(r.why);

  result = parseScript(content);
  if (result.error) result.error->message = file.string() + ": " + result.error->message;
  return result;
}

}  // namespace app
