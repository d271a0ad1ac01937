#!/bin/sh
# The machine's devices the suite must leave as they were: each argument is a device's name and
# its numbers (NAME MAJOR MINOR ...). A test that replaced one, as root, would have left a
# regular file in its place and broken every program that writes to it.
status=0
while [ $# -ge 3 ]; do
  found=$(stat -c '%F %t %T' "$1" 2>&1)
  expected="character special file $(printf '%x %x' "$2" "$3")"
  if [ "$found" != "$expected" ]; then
    echo "$1 is no longer the device it was: $found (expected $expected)" >&2
    status=1
  fi
  shift 3
done
exit $status
