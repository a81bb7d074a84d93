#!/usr/bin/env python3
"""Rough size measures of the C++ we write: functions longer than a limit, and classes with
more data members than a limit. A reading aid for reviews, not a parser: it strips comments
and strings, follows braces, and counts what sits directly in a class body.

    tools/code_measures.py [--lines 80] [--fields 40] [FOLDER...]
"""
import argparse
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def strip(text):
    # Comments, string and character literals become blanks; line breaks stay so that line
    # numbers still match.
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c == 'R' and text.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = ")" + m.group(1) + '"'
            j = text.find(end, i)
            j = n if j < 0 else j + len(end)
            out.append('""' + "\n" * text.count("\n", i, j))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


HEAD = re.compile(r"\b(class|struct|union|enum|namespace)\b")


def blocks(text):
    """Yields (kind, header, start_line, end_line, body) for every brace block."""
    stack = []
    line = 1
    last_stmt_end = 0
    for i, c in enumerate(text):
        if c == "\n":
            line += 1
        elif c == "{":
            header = text[last_stmt_end:i]
            stack.append((header, line, i))
            last_stmt_end = i + 1
        elif c == "}":
            if stack:
                header, start, at = stack.pop()
                yield header, start, line, text[at + 1 : i]
            last_stmt_end = i + 1
        elif c == ";":
            last_stmt_end = i + 1


def kind_of(header):
    h = " ".join(header.split())
    m = HEAD.search(h)
    if m and "(" not in h[: m.start()]:
        if m.group(1) == "enum":
            return "enum", h
        return m.group(1), h
    if re.search(r"\)\s*(const|noexcept|override|final|->[^{]*|:[^{]*)*\s*$", h) and not re.search(
        r"\b(if|for|while|switch|catch)\s*\(", h.split("\n")[-1] if h else ""
    ):
        # A function body, unless the header is a control statement or a lambda inside one.
        last = h.rsplit(";", 1)[-1].strip()
        if re.match(r"^(if|for|while|switch|catch|do|else)\b", last) or "=" in last.split("(")[0]:
            return "block", h
        return "function", h
    return "block", h


def fields_of(body):
    # Only what sits directly in the class body: nested blocks (functions, nested types) go.
    depth, flat = 0, []
    for c in body:
        if c == "{":
            depth += 1
            if depth == 1:
                flat.append("{}")
            continue
        if c == "}":
            depth -= 1
            continue
        if depth == 0:
            flat.append(c)
    count = 0
    for stmt in "".join(flat).split(";"):
        s = " ".join(stmt.split())
        s = re.sub(r"^(public|private|protected)\s*:\s*", "", s)
        while re.match(r"^(public|private|protected)\s*:", s):
            s = re.sub(r"^(public|private|protected)\s*:\s*", "", s)
        if not s or s.startswith(("using ", "friend ", "typedef ", "static_assert", "template")):
            continue
        if re.match(r"^(static|constexpr|inline|static constexpr)\b", s) and "(" not in s:
            continue  # a constant of the type, not a field of each object
        if s.startswith(("class ", "struct ", "enum ", "union ")) and "{}" in s:
            continue
        if "{}" in s and "(" in s.split("{}")[0]:
            continue  # an inline function
        head = s.split("=")[0].split("{}")[0]
        # A function declaration has a parameter list that is not part of a type
        # (std::function<void(int)> is a type).
        depth_angle, call = 0, False
        for ch in head:
            if ch == "<":
                depth_angle += 1
            elif ch == ">":
                depth_angle -= 1
            elif ch == "(" and depth_angle == 0:
                call = True
                break
        if call and not re.search(r"\(\s*\*\s*\w+\s*\)", head):
            continue
        count += 1
    return count


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--lines", type=int, default=80)
    ap.add_argument("--fields", type=int, default=40)
    ap.add_argument("folders", nargs="*")
    args = ap.parse_args()
    files = subprocess.run(
        ["git", "ls-files", "--", "*.h", "*.cpp"], cwd=ROOT, capture_output=True, text=True
    ).stdout.split()
    if args.folders:
        files = [f for f in files if any(f.startswith(d.rstrip("/") + "/") for d in args.folders)]
    long_functions, big_classes = [], []
    for f in files:
        text = strip((ROOT / f).read_text(errors="replace"))
        for header, start, end, body in blocks(text):
            kind, h = kind_of(header)
            if kind == "function":
                # The body's own lines, from the opening brace to the closing one.
                lines = end - start + 1
                if lines > args.lines:
                    name = h.split("(")[0].split()[-1] if "(" in h else h[-60:]
                    long_functions.append((lines, f, start, name))
            elif kind in ("class", "struct"):
                n = fields_of(body)
                if n > args.fields:
                    name = re.search(r"\b(?:class|struct)\s+(\w+)", h)
                    big_classes.append((n, f, start, name.group(1) if name else h[-40:]))
    print(f"functions over {args.lines} lines: {len(long_functions)}")
    for lines, f, start, name in sorted(long_functions, reverse=True):
        print(f"  {lines:4d}  {f}:{start}  {name}")
    print(f"classes over {args.fields} fields: {len(big_classes)}")
    for n, f, start, name in sorted(big_classes, reverse=True):
        print(f"  {n:4d}  {f}:{start}  {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
