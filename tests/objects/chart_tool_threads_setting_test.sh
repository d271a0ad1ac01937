#!/bin/sh
# ZENOVAR_THREADS that is not a plain whole number is said on standard error, once, and the
# chart is drawn as ever; a whole number, or an empty value, is taken silently.
# Usage: chart_tool_threads_setting_test.sh ZENOVAR_CHART
set -u
chart=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failed=0
for value in ' 4' '+4' '-1' 'abc' '4 ' '' '0' '9' '19' '100000'; do
    ZENOVAR_THREADS=$value "$chart" --year 1985 --month 3 --day 1 --hour 22 --west-longitude 80 --latitude 40 \
        --horizon s --option 2 > "$work/table.txt" 2> "$work/errors.txt"
    status=$?
    case $value in
    *[!0-9]*) expected="zenovar-chart: ZENOVAR_THREADS=\"$value\" is not a whole number of threads; the machine's cores are used (at most 16)" ;;
    *) expected= ;;
    esac
    if [ "$status" -ne 0 ] || [ ! -s "$work/table.txt" ] || [ "$(cat "$work/errors.txt")" != "$expected" ]; then
        printf 'ZENOVAR_THREADS="%s": status %s, standard error:\n' "$value" "$status"
        cat "$work/errors.txt"
        failed=1
    fi
done
exit $failed
