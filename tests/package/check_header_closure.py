# SPDX-License-Identifier: Apache-2.0
"""The installed headers are whole: what they include, declare and name is
installed or belongs to the system or to Qt.

    check_header_closure.py INCLUDE_DIR SYSTEM_DIR...

INCLUDE_DIR is the installed include folder (the one holding nivlo/); each
SYSTEM_DIR is a folder of the compiler's search path or of Qt's headers. For
every header under INCLUDE_DIR/nivlo:

- a quoted #include names a header of the install;
- an angle #include names a header of a SYSTEM_DIR, never one of nivlo/;
- a class or struct declared without a body at namespace scope inside
  namespace nivlo is defined in an installed header;
- a qualified name such as LedgerError::kNoLibrary, in code or in a
  comment, names a scope that an installed header opens and a name that one
  declares (the scopes of the standard library and of Qt aside);
- a header file a comment points to ("Storage.h", "nivlo/ui/Form.h") is
  installed.

Prints one line for each fault and exits 1 when there is any.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
FORWARD = re.compile(r'^\s*(?:class|struct)\s+(\w+)\s*;', re.M)
# A class may carry its library's export macro (NIVLO_HOST_EXPORT) before its name.
EXPORT = r'(?:[A-Z][A-Z0-9_]*_EXPORT\s+)?'
DEFINITION = re.compile(r'\b(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?' + EXPORT + r'(\w+)\b[^;{()]*\{')
SCOPE = re.compile(r'\b(?:class|struct|namespace|enum class)\s+' + EXPORT + r'([\w:]+)\b[^;{()]*\{')
QUALIFIED_NAME = re.compile(r'\b[A-Za-z_]\w*(?:::~?[A-Za-z_]\w*)+')
IDENTIFIER = re.compile(r'\b[A-Za-z_]\w*\b')
# Scopes of the language, the standard library and Qt.
FOREIGN_SCOPE = re.compile(r'^(std|Qt|Q[A-Z]\w*)$')
HEADER_NAME = re.compile(r'\b((?:[\w]+/)*[A-Z]\w*\.h)\b')
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)


def installed_headers(include_dir):
    found = {}
    for folder, _, files in os.walk(os.path.join(include_dir, 'nivlo')):
        for name in files:
            if name.endswith('.h'):
                path = os.path.join(folder, name)
                with open(path, encoding='utf-8') as text:
                    found[os.path.relpath(path, include_dir)] = text.read()
    return found


def without_comments(text):
    return COMMENT.sub(lambda m: re.sub(r'[^\n]', ' ', m.group(0)), text)


def scopes_at(code, position):
    """The braces open at that position, outermost first: the name of each
    namespace, None for any other brace."""
    stack = []
    for match in re.finditer(r'\bnamespace\s+([\w:]+)\s*\{|[{}]', code[:position]):
        if match.group(0) == '}':
            stack.pop()
        else:
            stack.append(match.group(1) if match.group(0) != '{' else None)
    return stack


def check(include_dir, system_dirs):
    headers = installed_headers(include_dir)
    codes = {path: without_comments(text) for path, text in headers.items()}
    all_code = '\n'.join(codes.values())
    defined = set(DEFINITION.findall(all_code))
    scopes = {name for scope in SCOPE.findall(all_code) for name in scope.split('::')}
    identifiers = set(IDENTIFIER.findall(all_code))
    basenames = {os.path.basename(path) for path in headers}

    faults = []
    for path, text in sorted(headers.items()):
        code = codes[path]
        for kind, name in INCLUDE.findall(code):
            if kind == '"' or name.startswith('nivlo/'):
                if name not in headers:
                    faults.append(f'{path} includes "{name}", which is not installed')
            elif not any(os.path.isfile(os.path.join(d, name)) for d in system_dirs):
                faults.append(f'{path} includes <{name}>, which neither the system nor Qt has')
        for match in FORWARD.finditer(code):
            scopes_open = scopes_at(code, match.start())
            at_namespace_scope = None not in scopes_open
            inside_nivlo = scopes_open and scopes_open[0].split('::')[0] == 'nivlo'
            if at_namespace_scope and inside_nivlo and match.group(1) not in defined:
                faults.append(f'{path} declares {"::".join(scopes_open)}::{match.group(1)}, '
                              'which no installed header defines')
        for qualified in sorted(set(QUALIFIED_NAME.findall(text))):
            parts = qualified.split('::')
            if FOREIGN_SCOPE.match(parts[0]):
                continue
            for scope, name in zip(parts, parts[1:]):
                if scope not in scopes or name.lstrip('~') not in identifiers:
                    faults.append(f'{path} names {scope}::{name}, '
                                  'which no installed header declares')
                    break
        comments = ' '.join(COMMENT.findall(text))
        for name in sorted(set(HEADER_NAME.findall(comments))):
            if '/' in name:
                known = any(p == name or p.endswith('/' + name) for p in headers)
            else:
                known = name in basenames
            if not known:
                faults.append(f'{path} points to {name}, which is not installed')
    return faults, len(headers)


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    faults, count = check(sys.argv[1], sys.argv[2:])
    if count == 0:
        print(f'no installed headers under {sys.argv[1]}/nivlo', file=sys.stderr)
        return 1
    for fault in faults:
        print(fault)
    if not faults:
        print(f'{count} installed headers: every include, declaration and name is installed')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
