#!/usr/bin/env python3
"""The game keeps what outlives a scene in its session (game/state/session_state.h), never in a variable
of the process: two games in one process must not share a flag, and a new world must start as the app
starts without anyone resetting anything. This lists every mutable variable of static storage in the
given folders (game/ when none is given): static members and function-local statics that are not const
or constexpr, thread_local ones, and variables at namespace scope. Constants are fine. Exit 1 when it
finds one.
"""
import pathlib
import re
import sys

CONSTANT = re.compile(r'\b(constexpr|const)\b')
# What a line at namespace scope may begin with that declares no variable.
NOT_A_VARIABLE = re.compile(
    r'^(#|//|/\*|\*|}|{|namespace\b|using\b|class\b|struct\b|enum\b|union\b|template\b|typedef\b|extern\b|'
    r'friend\b|public:|private:|protected:|return\b|case\b|default:|static_assert\b|[A-Z_]+\(|\))')


def without_templates(text):
    """The text with every <...> argument list taken out (so that std::function<void()> has no paren)."""
    out, depth = [], 0
    for ch in text:
        if ch == '<':
            depth += 1
        elif ch == '>' and depth:
            depth -= 1
        elif not depth:
            out.append(ch)
    return ''.join(out)


def declares_variable(decl):
    """A declaration (up to its ';' or initialiser) names a variable rather than a function."""
    decl = without_templates(decl.split('=', 1)[0]).split('{', 1)[0]
    return '(' not in decl


def comment_free(line):
    return re.sub(r'//.*', '', re.sub(r'"(\\.|[^"\\])*"', '""', line))


def constant(decl):
    """The declared variable itself is const or constexpr (not merely a template argument of its type)."""
    return bool(CONSTANT.search(without_templates(decl.split('=', 1)[0])))


def problems(root):
    for path in sorted(pathlib.Path(root).rglob('*')):
        if path.suffix not in ('.h', '.hpp', '.cpp'):
            continue
        scopes = []  # per open brace: whether it opened a namespace
        pending, pendingAt = '', ''  # a statement at namespace scope, up to its end
        for number, raw in enumerate(path.read_text(encoding='utf-8').splitlines(), 1):
            line = comment_free(raw).strip()
            where = f'{path}:{number}: {raw.strip()}'
            atNamespaceScope = all(scopes)
            if re.search(r'\bthread_local\b', line) and not constant(line):
                yield where
            elif re.match(r'^(inline\s+)?static\b', line) or re.search(r'[;{]\s*static\b', line):
                decl = line[line.index('static') + len('static'):]
                if decl.strip() and not constant(decl) and declares_variable(decl):
                    yield where
            elif atNamespaceScope and line and not line.startswith('#'):
                if not pending:
                    pendingAt = where
                pending = (pending + ' ' + line).strip()
                if pending.endswith(';') or pending.endswith('{') or pending.endswith('}'):
                    stmt, pending = pending, ''
                    isVariable = stmt.endswith(';') or (stmt.endswith('{') and '=' in stmt)
                    if isVariable and not NOT_A_VARIABLE.match(stmt) and not constant(stmt) and \
                            declares_variable(stmt):
                        yield pendingAt
            for ch in line:
                if ch == '{':
                    scopes.append(bool(re.match(r'^(inline\s+)?namespace\b', line)) or line.startswith('extern "C"'))
                elif ch == '}' and scopes:
                    scopes.pop()


def self_test(root):
    """The check finds exactly the lines of the sample sources under `root` that end in "// flagged"."""
    found = {p.split(': ', 1)[0] for p in problems(root)}
    marked = {f'{path}:{n}' for path in sorted(pathlib.Path(root).rglob('*.*'))
              for n, line in enumerate(path.read_text(encoding='utf-8').splitlines(), 1) if line.endswith('// flagged')}
    for line in sorted(found - marked):
        print('flagged but fine: ' + line)
    for line in sorted(marked - found):
        print('missed: ' + line)
    return 0 if found == marked else 1


def main():
    if sys.argv[1:2] == ['--self-test']:
        return self_test(sys.argv[2])
    roots = sys.argv[1:] or [str(pathlib.Path(__file__).resolve().parent.parent / 'game')]
    found = [p for root in roots for p in problems(root)]
    if found:
        print('\n'.join(found))
        print('state that outlives a scene belongs to the session: a field of game::SessionState, reached '
              'as X::of(world) (game/state/session_state.h)')
        return 1
    print('no mutable variable of static storage in ' + ', '.join(roots))
    return 0


if __name__ == '__main__':
    sys.exit(main())
