#!/usr/bin/env bash
# Runs tools/install-deps.sh against a made-up dpkg database and checks that
# it asks apt-get for exactly the packages that are not installed, a package
# removed but not purged included.
#   install-deps.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# package, dpkg's status abbreviation ("" = unknown to dpkg), should be installed
cases=(
  "cmake        ii  no"
  "ninja-build  hi  no"
  "openbox      rc  yes"
  "xdotool      un  yes"
  "xvfb         iU  yes"
  "lintian      -   yes"
)

mkdir "$work/bin"
for row in "${cases[@]}"; do
  read -r name status _ <<<"$row"
  echo "$name $status" >>"$work/status"
done
# Like dpkg-query: fails for a package dpkg has never heard of. Every package
# the script names but the table leaves out is installed.
cat >"$work/bin/dpkg-query" <<FAKE
#!/usr/bin/env bash
status=\$(awk -v name="\${!#}" '\$1 == name { print \$2 }' "$work/status")
[[ \$status == - ]] && exit 1
echo "\${status:-ii}"
FAKE
cat >"$work/bin/apt-get" <<FAKE
#!/usr/bin/env bash
echo "\$*" >>"$work/apt-calls"
FAKE
chmod +x "$work/bin/"*

PATH="$work/bin:$PATH" bash "$source_dir/tools/install-deps.sh" >/dev/null || { echo "FAIL: install-deps.sh failed"; exit 1; }
install=$(grep '^install' "$work/apt-calls" 2>/dev/null)

failures=0
for row in "${cases[@]}"; do
  read -r name status expected <<<"$row"
  if grep -qw -- "$name" <<<"$install"; then asked=yes; else asked=no; fi
  if [[ $asked == "$expected" ]]; then
    echo "PASS: $name (status '$status') installed: $asked"
  else
    echo "FAIL: $name (status '$status') installed: $asked, expected $expected"
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
