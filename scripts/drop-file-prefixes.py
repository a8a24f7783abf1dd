#!/usr/bin/env python3
"""Drops the file-name prefix of the helpers in a source's anonymous namespace.

The namespace's content moves into namespace SZK_LOCAL (one per source in a
unity build, see cmake/ClientTargets.cmake) and uses outside it are written
SZK_LOCAL::Name. A helper keeps its prefix when it is used in another file or
its short name is already a word of some source; the other names of the
namespace used outside it are then qualified by hand as SZK_LOCAL::Name where
the build asks for it (never `using namespace SZK_LOCAL`, which
scripts/check-includes.py refuses). Usage:
    scripts/drop-file-prefixes.py [files...]   (default: every client source)
then clang-format -i the changed files.
"""
import os, re, sys
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ONLY = {os.path.abspath(p) for p in sys.argv[1:]}
DIRS = ['core', 'controls', 'lists', 'school', 'admin', 'finance', 'commands', 'shell']
all_sources = {}
for base, dirs, files in os.walk(ROOT):
    dirs[:] = [d for d in dirs if d not in ('build', '.git')]
    for f in files:
        if f.endswith(('.cpp', '.h', '.inc')):
            p = os.path.join(base, f)
            all_sources[p] = open(p, encoding='utf-8').read()

def used_elsewhere(word, path):
    rx = re.compile(r'\b%s\b' % re.escape(word))
    return any(rx.search(t) for p, t in all_sources.items() if p != path)

total = 0
for d in DIRS:
    folder = os.path.join(ROOT, d)
    if not os.path.isdir(folder):
        continue
    for f in sorted(os.listdir(folder)):
        if not f.endswith('.cpp'):
            continue
        path = os.path.join(folder, f)
        if ONLY and path not in ONLY:
            continue
        base = f[:-4]
        text = all_sources[path]
        lines = text.split('\n')
        blocks = []
        i = 0
        while i < len(lines) - 1:
            if lines[i] == 'namespace' and lines[i + 1] == '{':
                j = i + 2
                while j < len(lines) and lines[j] != '} // namespace':
                    j += 1
                if j == len(lines):
                    print('skip file (no closing)', path); blocks = []; break
                blocks.append((i, j))
                i = j
            i += 1
        if not blocks:
            continue
        inside = set()
        for a, b in blocks:
            inside.update(range(a, b + 1))
        names = set()
        for a, b in blocks:
            for k in range(a + 2, b):
                m = re.match(r'^(?:template\s*<.*>\s*)?[A-Za-z][\w:<>,\*& ]*?\b(%s[A-Z]\w*)\s*\(' % re.escape(base), lines[k])
                if m and not lines[k].startswith(('return', 'if ', 'const ')):
                    names.add(m.group(1))
        renames = {}
        for n in sorted(names):
            new = n[len(base):]
            if not re.match(r'^[A-Z][A-Za-z0-9]+$', new) or len(new) < 3:
                print('skip (name)', path, n); continue
            if used_elsewhere(n, path):
                print('skip (used elsewhere)', path, n); continue
            if re.search(r'\b%s\b' % new, text) or used_elsewhere(new, path):
                print('skip (name in use)', path, n, '->', new); continue
            renames[n] = new
        if not renames:
            continue
        out = []
        for k, line in enumerate(lines):
            for n, new in renames.items():
                line = re.sub(r'\b%s\b' % n, new if k in inside else 'SZK_LOCAL::' + new, line)
            out.append(line)
        lines = out
        for a, b in reversed(blocks):
            lines[b:b + 1] = ['} // namespace SZK_LOCAL', '} // namespace']
            lines[a + 2:a + 2] = ['namespace SZK_LOCAL', '{']
        new_text = '\n'.join(lines)
        open(path, 'w', encoding='utf-8').write(new_text)
        total += len(renames)
        print('renamed', path, ', '.join('%s->%s' % kv for kv in renames.items()))
print('total', total)
