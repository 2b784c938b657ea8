#!/usr/bin/env bash
# The folders of src/ include one way only: screens -> show -> ui -> pictures
# -> platform. A file may include its own folder's headers and those of the
# folders after its own, never one before it; the files of src/ itself
# (main.cpp, program.cpp) may include them all.
#   includes.sh SOURCE_DIR
set -uo pipefail
cd "$1/src" || exit 1
source ../tools/lib.sh

rooms=(screens show ui pictures platform)
for i in "${!rooms[@]}"; do
  room=${rooms[$i]}
  allowed=" ${rooms[*]:$i} "
  [[ -d $room ]] || { fail "src/$room is missing"; continue; }
  wrong=0
  while IFS=: read -r file line included; do
    target=${included%%/*}
    if [[ $allowed != *" $target "* ]]; then
      fail "src/$file:$line includes $included: $room may include only$allowed"
      wrong=$((wrong + 1))
    fi
  done < <(grep -rnoE '^#include "[a-z]+/' "$room" | sed -E 's/#include "//')
  ((wrong == 0)) && pass "src/$room includes only$allowed"
done
summary "include directions"
