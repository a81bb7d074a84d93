#!/usr/bin/env bash
# tools/check_format on scratch files outside the tree: a formatted file passes; a file that
# differs fails, is named, and its diff shows the change; --fix formats it so that it passes.
# The style is the repository's .clang-format wherever the file is.
#
#   tests/tools/check_format_test.sh <repository>
set -euo pipefail
check="$1/tools/check_format"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

printf '#include <string>\n#include <vector>\n\nint twice(int x) {\n    return 2 * x;\n}\n' \
    > "$dir/formatted.cpp"
# Two spaces: the default style's indent, not ours.
printf 'int twice(int x) {\n  return 2 * x;\n}\n' > "$dir/indented.cpp"
# Formatted but for the order of its includes.
printf '#include <vector>\n#include <string>\n' > "$dir/includes.h"

# name | expected exit code | a line the output must hold
cases=(
    "formatted.cpp|0|check_format: 1 files formatted"
    "indented.cpp|1|+    return 2 * x;"
    "includes.h|1|+#include <vector>"
)
for c in "${cases[@]}"; do
    IFS='|' read -r name want line <<< "$c"
    rc=0
    out="$("$check" "$dir/$name" 2>&1)" || rc=$?
    [ "$rc" -eq "$want" ] || fail "$name: exit $rc, expected $want; output: $out"
    grep -qxF -- "$line" <<< "$out" || fail "$name: no line \"$line\" in: $out"
    if [ "$want" -ne 0 ]; then
        grep -qxF -- "  $dir/$name" <<< "$out" || fail "$name: not listed in: $out"
    fi
done

# Several files: each one that differs is listed, and only those.
rc=0
out="$("$check" "$dir/formatted.cpp" "$dir/indented.cpp" "$dir/includes.h" 2>&1)" || rc=$?
[ "$rc" -eq 1 ] || fail "three files: exit $rc, expected 1"
grep -qxF "check_format: 2 of 3 files are not formatted:" <<< "$out" || fail "three files: $out"
grep -qxF "  $dir/formatted.cpp" <<< "$out" && fail "three files: formatted.cpp listed: $out"

# --fix formats in place; the files then pass and a formatted one is left as it was.
before="$(cat "$dir/formatted.cpp")"
"$check" --fix "$dir/formatted.cpp" "$dir/indented.cpp" "$dir/includes.h" > /dev/null
"$check" "$dir/formatted.cpp" "$dir/indented.cpp" "$dir/includes.h" > /dev/null \
    || fail "after --fix the files still differ"
[ "$(cat "$dir/formatted.cpp")" = "$before" ] || fail "--fix changed a formatted file"
[ "$(sed -n 2p "$dir/indented.cpp")" = "    return 2 * x;" ] || fail "--fix: $(cat "$dir/indented.cpp")"

# A file that is not there is an error of its own, not a finding.
rc=0
"$check" "$dir/missing.cpp" > /dev/null 2>&1 || rc=$?
[ "$rc" -eq 2 ] || fail "missing file: exit $rc, expected 2"

# A file that is not C or C++ is refused, and --fix leaves it as it was.
printf '# Notes\n\n- one\n' > "$dir/notes.md"
notes_before="$(cat "$dir/notes.md")"
rc=0
"$check" --fix "$dir/notes.md" > /dev/null 2>&1 || rc=$?
[ "$rc" -eq 2 ] || fail "a Markdown file: exit $rc, expected 2"
[ "$(cat "$dir/notes.md")" = "$notes_before" ] || fail "--fix changed a Markdown file"

[ "$failures" -eq 0 ] || exit 1
echo "check_format: every case passed"
