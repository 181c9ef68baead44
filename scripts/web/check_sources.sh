#!/usr/bin/env bash
# The browser build's standard library has no <coroutine>, no floating-point std::from_chars and no <=>
# for its strings. The game reaches the first two through engine/core/coroutine.h and
# engine/core/from_chars.h and spells comparisons out; this lists any source line that does otherwise
# and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/../.."
found=$(grep -rnE '#include <coroutine>|std::from_chars|std::(coroutine_handle|suspend_always|suspend_never)\b|operator<=>' \
  --include='*.h' --include='*.hpp' --include='*.cpp' engine sdk game app bench fuzz 2>/dev/null |
  grep -vE '^engine/core/(coroutine|from_chars)\.(h|cpp):' || true)
if [ -n "$found" ]; then
  echo "$found"
  echo "use engine/core/coroutine.h (eng::coro) and eng::fromChars (engine/core/from_chars.h) instead, and"
  echo "spell out comparisons (operator< with std::tie) instead of a defaulted operator<=>"
  exit 1
fi
echo "sources use the portable coroutine and number-reading headers"
