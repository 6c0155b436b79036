#!/usr/bin/env python3
"""Lists the include circles inside a folder of the tree (platform/ unless told):
each header with its source is one unit (Name.h + Name.cpp beside it; a public
header platform/Name.h with the Name.cpp of a subfolder that has no Name.h of
its own, as platform/Backend.h with wm/Backend.cpp), a unit points at every unit
whose header it includes, and a circle is a set of units that reach one
another (a strongly connected component of more than one unit). A unit's
subsystem is the subfolder of its files; a public header alone is none.
Usage: scripts/include-circles.py [FOLDER]   exits 1 when a circle ties two
subsystems together (a circle inside one subsystem is listed, not refused)."""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
folder = sys.argv[1].rstrip("/") if len(sys.argv) > 1 else "platform"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

files = []
for base, _, names in os.walk(os.path.join(ROOT, folder)):
    files += [os.path.relpath(os.path.join(base, name), ROOT) for name in names if name.endswith((".h", ".cpp"))]
headers = {os.path.splitext(path)[0] for path in files if path.endswith(".h")}
units = {}
for path in sorted(files):
    unit = os.path.splitext(path)[0]
    public = os.path.join(folder, os.path.basename(unit))
    if path.endswith(".cpp") and unit not in headers and public in headers:
        unit = public
    units.setdefault(unit, []).append(path)

edges = {unit: set() for unit in units}
for unit, paths in units.items():
    for path in paths:
        with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
            for included in INCLUDE.findall(f.read()):
                target = os.path.splitext(included)[0]
                if target in units and target != unit:
                    edges[unit].add(target)

# Tarjan's strongly connected components, without recursion.
index, low, on_stack, stack, circles = {}, {}, set(), [], []
counter = 0
for start in sorted(units):
    if start in index:
        continue
    work = [(start, iter(sorted(edges[start])))]
    index[start] = low[start] = counter
    counter += 1
    stack.append(start)
    on_stack.add(start)
    while work:
        unit, successors = work[-1]
        advanced = False
        for nxt in successors:
            if nxt not in index:
                index[nxt] = low[nxt] = counter
                counter += 1
                stack.append(nxt)
                on_stack.add(nxt)
                work.append((nxt, iter(sorted(edges[nxt]))))
                advanced = True
                break
            if nxt in on_stack:
                low[unit] = min(low[unit], index[nxt])
        if advanced:
            continue
        work.pop()
        if work:
            low[work[-1][0]] = min(low[work[-1][0]], low[unit])
        if low[unit] == index[unit]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == unit:
                    break
            if len(component) > 1:
                circles.append(sorted(component))

def subsystem(unit):
    """The subfolder of the unit's files below FOLDER, None for a public header alone."""
    for path in units[unit]:
        parts = os.path.relpath(path, folder).split(os.sep)
        if len(parts) > 1:
            return parts[0]
    return None


if not circles:
    print(f"no include circles in {folder}/ ({len(units)} units)")
    sys.exit(0)
across = 0
for number, circle in enumerate(circles, 1):
    subsystems = sorted({subsystem(unit) for unit in circle} - {None})
    if len(subsystems) > 1:
        across += 1
        where = "ACROSS " + ", ".join(subsystems)
    else:
        where = "inside " + (subsystems[0] if subsystems else "the public headers")
    print(f"circle {number}: {len(circle)} units, {where}")
    members = set(circle)
    for unit in circle:
        inside = sorted(edges[unit] & members)
        print(f"  {' + '.join(units[unit])} -> {', '.join(inside)}")
print(f"{len(circles)} circles, {across} across subsystems")
sys.exit(1 if across else 0)
