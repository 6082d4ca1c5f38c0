#!/usr/bin/env bash
# scripts/work_figure.sh --top --keep FILE writes FILE and lists at most 25 lines of the top
# functions, however long callgrind's listing is (a long listing once ended the script before it
# kept anything). valgrind, callgrind_annotate and the game are stood in for: this checks the
# script alone, in a copy of it.
set -euo pipefail
repo_src="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

mkdir -p "$tmp/repo/scripts" "$tmp/repo/build" "$tmp/bin"
cp "$repo_src/scripts/work_figure.sh" "$tmp/repo/scripts/work_figure.sh"
printf '#!/usr/bin/env bash\nexit 0\n' >"$tmp/repo/build/ragdoll_playground"
# The stand-in valgrind writes a callgrind file with a known total and runs nothing.
cat >"$tmp/bin/valgrind" <<'VG'
#!/usr/bin/env bash
for a in "$@"; do
  case "$a" in --callgrind-out-file=*) out="${a#--callgrind-out-file=}" ;; esac
done
printf 'events: Ir\nsummary: 4242\nstand-in body\n' >"$out"
VG
# The stand-in listing is far longer than a pipe's buffer, so `head` closes it early.
cat >"$tmp/bin/callgrind_annotate" <<'CA'
#!/usr/bin/env bash
echo "header"
echo "Ir  file:function"
for i in $(seq 1 20000); do echo "$i  function_$i"; done
CA
chmod +x "$tmp/repo/scripts/work_figure.sh" "$tmp/repo/build/ragdoll_playground" "$tmp/bin/"*

fail=0
set +e
PATH="$tmp/bin:$PATH" "$tmp/repo/scripts/work_figure.sh" --top --keep "$tmp/kept.out" >"$tmp/stdout" 2>"$tmp/stderr"
status=$?
set -e
if [ "$status" != 0 ]; then echo "FAIL: exit status $status; stderr:"; cat "$tmp/stderr"; fail=1; fi
if ! grep -qx 'instructions=4242' "$tmp/stdout"; then echo "FAIL: no instructions=4242 line"; cat "$tmp/stdout"; fail=1; fi
if [ ! -f "$tmp/kept.out" ]; then
  echo "FAIL: --keep did not write its file"; fail=1
elif ! grep -q 'stand-in body' "$tmp/kept.out"; then
  echo "FAIL: the kept file is not callgrind's output"; fail=1
fi
listed=$(grep -c 'function_' "$tmp/stdout" || true)
if [ "$listed" -lt 1 ] || [ "$listed" -gt 25 ]; then echo "FAIL: $listed top lines listed (1 to 25 expected)"; fail=1; fi
# Without --top nothing is listed, and --keep alone still keeps.
rm -f "$tmp/kept.out"
PATH="$tmp/bin:$PATH" "$tmp/repo/scripts/work_figure.sh" --keep "$tmp/kept.out" >"$tmp/stdout"
if [ ! -f "$tmp/kept.out" ]; then echo "FAIL: --keep without --top did not write its file"; fail=1; fi
if grep -q 'function_' "$tmp/stdout"; then echo "FAIL: listed without --top"; fail=1; fi
exit $fail
