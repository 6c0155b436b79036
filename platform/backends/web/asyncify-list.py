#!/usr/bin/env python3
# The functions Asyncify must instrument: those that can be on the call stack
# when the program waits. Reads a module linked without Asyncify (its names
# kept), prints a response file for -sASYNCIFY_ONLY.
#
# Usage: asyncify-list.py WASM_DIS MODULE.wasm OUTPUT IMPORT...
#
# Asyncify's own analysis takes every indirect call for one that can wait,
# which instruments nearly the whole program (window procedures, the backend
# and the hooks are all called through pointers). Here an indirect call can
# reach only the table's functions of its own signature, as the machine
# enforces (a call_indirect of another signature traps): still sound, and it
# leaves out the drawing, the rules and the library code that never wait.
# wasm-dis escapes the characters of a name that are not plain ("(" is \28),
# so a name ends at the first blank or ")".
import re
import subprocess
import sys


def Main(arguments):
    wasm_dis, module, output = arguments[:3]
    waiting_imports = set(arguments[3:])
    text = subprocess.run([wasm_dis, module], check=True, capture_output=True, text=True).stdout

    types = {}  # type name -> signature
    imports = set()
    table = set()  # the functions an indirect call can reach
    calls = {}  # function -> (direct callees, signatures called indirectly)
    signature_of = {}  # function -> signature
    current = None
    for line in text.splitlines():
        if line.startswith(' (type '):
            match = re.match(r' \(type (\$[^\s)]+) \(func(.*)\)\)$', line)
            if match:
                types[match.group(1)] = Signature(match.group(2))
        elif line.startswith(' (import '):
            match = re.search(r'\(func (\$[^\s)]+)', line)
            if match:
                imports.add(match.group(1))
        elif line.startswith(' (elem '):
            table.update(re.findall(r'\$[^\s)]+', line.split(')', 1)[1]))
        elif line.startswith(' (func '):
            match = re.match(r' \(func (\$[^\s)]+)(.*)$', line)
            current = match.group(1)
            signature_of[current] = Signature(match.group(2))
            calls[current] = (set(), set())
        elif current is not None:
            for callee in re.findall(r'\((?:return_)?call (\$[^\s)]+)', line):
                calls[current][0].add(callee)
            for kind in re.findall(r'\((?:return_)?call_indirect (?:\$[^\s)]+ )?\(type (\$[^\s)]+)\)', line):
                calls[current][1].add(types[kind])
    # An import that calls back into the table (invoke_*, for exceptions or
    # setjmp) would hide callers from this reading.
    if any(name.startswith('$invoke_') for name in imports):
        sys.exit(f'asyncify-list.py: {module} calls the table from the page (invoke_*): this reading does not see those calls')
    missing = [name for name in waiting_imports if '$' + name not in imports]
    if len(missing) == len(waiting_imports):
        sys.exit(f'asyncify-list.py: {module} imports none of {sorted(waiting_imports)}')

    by_signature = {}
    for function in table:
        if function in signature_of:
            by_signature.setdefault(signature_of[function], set()).add(function)
    callers = {}
    for function, (direct, indirect) in calls.items():
        for callee in direct:
            callers.setdefault(callee, set()).add(function)
        for signature in indirect:
            for callee in by_signature.get(signature, ()):
                callers.setdefault(callee, set()).add(function)
    waiting = set()
    pending = ['$' + name for name in waiting_imports]
    while pending:
        for caller in callers.get(pending.pop(), ()):
            if caller not in waiting:
                waiting.add(caller)
                pending.append(caller)
    # A name the link-time optimizer numbered (two internal functions of one
    # name, "f() (.287)") is numbered anew in the program's own link, where the
    # list would then miss it: such a function needs a name of its own.
    numbered = sorted(Unescaped(name[1:]) for name in waiting if re.search(r' \(\.[\w.]+\)$', Unescaped(name)))
    if numbered:
        sys.exit('asyncify-list.py: these functions can wait but their names are the linker\'s, not the source\'s '
                 '(rename one of the internal functions that share the name): ' + '; '.join(numbered))
    # binaryen reads the file as one comma-separated list of the names as the
    # source spells them (wasm-dis escapes "(" as "\28"), splitting only
    # outside brackets.
    with open(output, 'w') as file:
        file.write(','.join(sorted(Unescaped(name[1:]) for name in waiting)))
    print(f'asyncify-list.py: {len(waiting)} of {len(calls)} functions can be on the stack during a wait')


def Unescaped(name):
    return re.sub(r'\\([0-9a-f]{2})', lambda match: chr(int(match.group(1), 16)), name)


# "(param $0 i32) (param $1 f64) (result i32)" -> "i32 f64 -> i32"
def Signature(header):
    params = re.findall(r'\(param (?:\$\S+ )?([^()]+)\)', header)
    results = re.findall(r'\(result ([^()]+)\)', header)
    return ' '.join(' '.join(params).split()) + ' -> ' + ' '.join(' '.join(results).split())


if __name__ == '__main__':
    Main(sys.argv[1:])
