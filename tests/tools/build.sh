#!/usr/bin/env bash
# Runs tools/build.sh with a stand-in ninja: the build's own status comes
# back, progress lines pass through and ninja's chatter does not.
#   build.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
source "$source_dir/tools/lib.sh"
work=$(mktemp -d)
on_exit 'rm -rf "$work"'

# A copy of the script in a tree of its own, so build/ is never touched.
mkdir -p "$work/tree/tools" "$work/tree/build" "$work/bin"
cp "$source_dir/tools/build.sh" "$work/tree/tools/"
touch "$work/tree/build/build.ninja"
cat >"$work/bin/ninja" <<'FAKE'
#!/usr/bin/env bash
echo "ninja: Entering directory \`build'"
echo "[0/2] Re-checking globbed directories..."
echo "[1/2] Building CXX object main.cpp.o"
[[ $FAKE_STATUS -eq 0 ]] || echo "FAILED: main.cpp.o"
echo "[2/2] Linking CXX executable quorvane-show"
exit "$FAKE_STATUS"
FAKE
chmod +x "$work/bin/ninja"

for status in 0 1 2; do
  output=$(FAKE_STATUS=$status PATH="$work/bin:$PATH" bash "$work/tree/tools/build.sh")
  got=$?
  check "ninja's status $status comes back" test "$got" -eq "$status"
  check "progress shows with status $status" grep -qxF "[1/2] Building CXX object main.cpp.o" <<<"$output"
  check "no chatter with status $status" test -z "$(grep -E 'Entering directory|Re-checking' <<<"$output")"
done
summary build
