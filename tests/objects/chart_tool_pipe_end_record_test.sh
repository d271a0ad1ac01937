#!/bin/sh
# zenovar-chart reading its list from its standard input, a pipe whose writer waits after the
# end record: the end record ends the reading whatever separator follows it, so the tool ends
# at once, not when the writer closes the pipe 30 seconds later.
# Usage: chart_tool_pipe_end_record_test.sh ZENOVAR_CHART
set -u
chart=$1
work=$(mktemp -d) || exit 1
writer=
trap '[ -n "$writer" ] && kill "$writer" 2> /dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1
mkfifo list.fifo || exit 1
failed=0
for threads in 1 4; do
    for after in '\n' '\r' ' ' ',' '\r\n'; do
        ( printf "3.4,0,22.5,0,3\\n999,0,0,0,0$after"; exec sleep 30 ) > list.fifo &
        writer=$!
        start=$(date +%s)
        ZENOVAR_THREADS=$threads "$chart" --year 1985 --month 3 --day 1 --hour 22 --west-longitude 80 \
            --latitude 40 --horizon s --option 3 --object-file /dev/stdin --pbm list.pbm < list.fifo > table.txt 2> errors.txt &
        reader=$!
        while kill -0 "$reader" 2> /dev/null && [ $(( $(date +%s) - start )) -lt 10 ]; do sleep 0.05; done
        if kill -0 "$reader" 2> /dev/null; then
            printf 'on %s threads, the end record followed by %s: still reading after 10 s\n' "$threads" "$after"
            failed=1
            kill "$reader"
        fi
        wait "$reader"
        status=$?
        if [ "$failed" -eq 0 ] && { [ "$status" -ne 0 ] || [ ! -s list.pbm ]; }; then
            printf 'on %s threads, the end record followed by %s: status %s\n' "$threads" "$after" "$status"
            cat errors.txt
            failed=1
        fi
        kill "$writer" 2> /dev/null
        wait "$writer" 2> /dev/null
        writer=
    done
done
exit $failed
