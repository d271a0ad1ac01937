#!/usr/bin/env bash
# Runs the real program in a real terminal (a detached tmux pane of 80 x 25), types at it as
# a person would and reads the pane as a person sees it. Each case runs the program from a
# shell inside the pane and records the terminal mode before and after and the exit status.
# Usage: terminal_e2e.sh path/to/zenovar path/to/source-tree path/to/zenovar-chart
# Not -e: a failed check is counted and reported, and the remaining checks still run.
set -uo pipefail

program=$(realpath "$1")
# The symbol chart's braille and marks need a UTF-8 locale, whatever the caller's; the cases
# without one set their own.
export LANG=C.UTF-8
unset LC_ALL LC_CTYPE
here=$(cd "$(dirname "$0")" && pwd)
source_tree=$(realpath "$2")
chart_tool=$(realpath "$3")
work=$(mktemp -d)
socket="zenovar-e2e-$$"
failures=0
case_failed=0

tm() { tmux -L "$socket" -f "$work/tmux.conf" "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

# No status line: it would take a row of the 25.
cat > "$work/tmux.conf" <<'CONF'
set -g status off
set -g default-terminal "tmux-256color"
CONF

fail() {
  echo "FAIL [$case_name]: $*" >&2
  if [ "$case_failed" -eq 0 ]; then
    echo "--- the pane at the first failure of this case ---" >&2
    tm capture-pane -p -t "$case_name" >&2 || true
    echo "--------------------------------------------------" >&2
  fi
  failures=$((failures + 1))
  case_failed=1
}

# How many 50 ms polls a wait may take: 10 s, or a moment once the case has already failed,
# so a broken program fails the test quickly instead of timing out every check.
polls() { if [ "$case_failed" -eq 0 ]; then echo 200; else echo 2; fi; }

row() { tm capture-pane -p -t "$case_name" | sed -n "$1p"; }

# Waits until the text shows anywhere in the pane; false if it never does.
pane_shows() {
  for _ in $(seq "$(polls)"); do
    tm capture-pane -p -t "$case_name" | grep -q -F "$1" && return 0
    sleep 0.05
  done
  return 1
}

# Waits (up to 10 s) until a row of the pane reads exactly the text, trailing blanks aside.
expect_row() {
  local number=$1 text=$2 seen=""
  for _ in $(seq "$(polls)"); do
    seen=$(row "$number")
    [ "$seen" = "$text" ] && return 0
    sleep 0.05
  done
  fail "row $number is '$seen', expected '$text'"
  return 1
}

# Waits (up to 10 s) until the program has ended and the shell in the pane has written the
# mode and status files.
expect_end() {
  for _ in $(seq "$(polls)"); do
    [ -s "$case_dir/after" ] && return 0
    sleep 0.05
  done
  fail "the program did not end"
  return 1
}

expect_status() {
  local status
  status=$(cat "$case_dir/status" 2>/dev/null || echo none)
  [ "$status" = "$1" ] || fail "exit status $status, expected $1"
}

expect_mode_restored() {
  [ -s "$case_dir/after" ] || return 0  # already reported: the program did not end
  cmp -s "$case_dir/before" "$case_dir/after" ||
    fail "terminal mode changed: $(cat "$case_dir/before") -> $(cat "$case_dir/after")"
}

# Starts a case: a pane of 80 x 25 whose shell records the mode, runs the program (with the
# given redirection of its input, in a pane of the given size, with the given variables set),
# then records the status and the mode again.
start_case() {
  new_case "$1"
  cat > "$case_dir/run.sh" <<RUN
cd "$case_dir"
${5:+export $5}
stty -g > before
( echo \$BASHPID > pid; exec "$program" $2 )
echo \$? > status
stty -g > after.tmp && mv after.tmp after
# The shell stays, quietly, so the pane keeps the program's last screen to be read.
exec sleep 600
RUN
  start_pane "${3:-80}" "${4:-25}"
}

new_case() {
  case_name=$1
  case_failed=0
  case_dir="$work/$case_name"
  mkdir -p "$case_dir"
}

# Runs the case's run.sh under bash in a new pane of the given size.
start_pane() {
  tm new-session -d -s "$case_name" -x "$1" -y "$2" "TERM=tmux-256color bash --norc --noprofile $case_dir/run.sh"
  expect_pane_size "$1" "$2"
}

# Typed at a shell's prompt one line at a time: a stopped job would let a list run on.
shell_line() { tm send-keys -t "$case_name" -l "$1"; tm send-keys -t "$case_name" Enter; }

# The program as a job of the interactive shell $1 in an 80 x 25 pane, at its title: its pid
# in ./pid, the terminal's mode before it in ./before.
start_job() {
  cat > "$case_dir/run.sh" <<RUN
cd "$case_dir"
export PS1='$ ' HISTFILE=/dev/null
exec $1
RUN
  start_pane 80 25
  expect_row 1 '$'
  shell_line 'stty -g > before'
  shell_line "clear; bash -c 'echo \$\$ > pid; exec \"$program\"'"
  expect_title
}

expect_pane_size() {
  local size
  size=$(tm display-message -p -t "$case_name" '#{pane_width}x#{pane_height}')
  [ "$size" = "$1x$2" ] || fail "pane is $size, not $1x$2"
}

title_row1="         ***  Z E N O V A R  --  the Planetarium Simulator  ***"

expect_title() {
  expect_row 1 "$title_row1"
  expect_row 20 "For help with the program refer to the file ZENOVAR.DOC."
  expect_row 23 "Press any key to begin . . ."
}

# Types one answer once its prompt is on the screen.
answer() {
  local number=$1 prompt=$2 text=$3
  expect_row "$number" "$prompt" || return 1
  tm send-keys -t "$case_name" -l "$text"
  tm send-keys -t "$case_name" Enter
}

# Types a whole parameter entry, each answer once its prompt is on the screen: year, month,
# day, hour, west longitude, latitude, horizon, plot option and, after option 3, the file name.
enter_parameters() {
  answer 5 "Year (1975-2000): ?" "$1"
  answer 6 "Month (1-12): ?" "$2"
  answer 7 "Day (1-31): ?" "$3"
  answer 9 "Hour (0-24): ?" "$4"
  answer 11 "West Longitude (0-360): ?" "$5"
  answer 12 "Latitude (+90--90): ?" "$6"
  answer 14 "HORIZON (N-E-S-W):?" "$7"
  answer 20 "   Enter Option: ?" "$8"
  if [ "$#" -ge 9 ]; then answer 21 "       enter file name:?" "$9"; fi
}

# --- A full entry, as a person types it ---------------------------------------------------
start_case full_entry ""
expect_title
# The title in yellow, the key prompt blinking light magenta, as the terminal holds them.
coloured=$(tm capture-pane -p -e -t "$case_name")
grep -q $'\e\\[93m\\*\\*\\*  Z E N O V A R' <<<"$coloured" || fail "title not in yellow"
key_prompt=$(sed -n 23p <<<"$coloured")
[[ "${key_prompt%%Press any key*}" == *$'\e[5m'* && "${key_prompt%%Press any key*}" == *$'\e[95m'* ]] ||
  fail "key prompt not blinking light magenta"
tm send-keys -t "$case_name" x
expect_row 1 "              Enter Parameters"
expect_row 3 "note that date and time are in Universal Time"
enter_parameters 1985 3 1 22 80 40 s 2
# The chart follows, with its stars, in symbols (tmux shows no pictures), and waits for a key
# after "DONE". Then the menu: option 9 prints the report into ZENOVAR.PRN, option 12 leaves.
chart_shown=0
for _ in $(seq "$(polls)"); do
  pane=$(tm capture-pane -p -t "$case_name")
  if grep -q "DONE" <<<"$pane" && grep -q "1985 3 1 .*LST 3.643262" <<<"$pane"; then chart_shown=1; break; fi
  sleep 0.05
done
[ "$chart_shown" = 1 ] || fail "no chart with DONE and the time line"
# The faintest stars are dots (fixed bytes, so the count holds in any locale).
[ "$(grep -o -F '·' <<<"$pane" | wc -l)" -gt 50 ] || fail "the chart shows too few stars"
tm send-keys -t "$case_name" x
expect_row 1 "Z E N O V A R  --  Planetarium Options:"
answer 22 "Enter Option: ?" 9
answer 22 "Enter Option: ?" 12
expect_end && expect_status 0
expect_mode_restored
# The menu stays in the terminal above the stop report after the program has ended; the
# report's rows and the shell's line below them scroll it up by two.
expect_row 2 "1 = Change Year"
expect_row 18 "12 = Exit to DOS"
expect_row 20 "Enter Option: ? 12"
expect_row 22 "STOP at address 0103:000C"
# The printer's file byte for byte: the report derived by hand for these values.
cmp -s "$case_dir/ZENOVAR.PRN" "$here/report_1985_03_01.prn" ||
  fail "ZENOVAR.PRN differs from report_1985_03_01.prn: $(od -c "$case_dir/ZENOVAR.PRN" | head -5)"
# What comes next (the shell's prompt) starts below the report's empty line.
cursor=$(tm display-message -p -t "$case_name" '#{cursor_y},#{cursor_x}')
[ "$cursor" = "24,0" ] || fail "cursor left at $cursor (0-based), expected 24,0"

# --- The printer out of paper: ZENOVAR.PRN linked to a full device ------------------------
# The device is the case's own node (only root may make one), never /dev/full: a fault in the
# printer then costs nothing outside the case's folder.
mkdir -p "$work/printer_out_of_paper"
if mknod "$work/printer_out_of_paper/full" c 1 7; then
ln -s full "$work/printer_out_of_paper/ZENOVAR.PRN"
start_case printer_out_of_paper ""
expect_title
tm send-keys -t "$case_name" x
enter_parameters 1985 3 1 22 80 40 s 1
pane_shows DONE
tm send-keys -t "$case_name" x
answer 22 "Enter Option: ?" 9
expect_end && expect_status 1
expect_mode_restored
# The fault report under the menu and the answer, scrolled up by its rows and the shell's line.
expect_row 20 "Enter Option: ? 9"
expect_row 22 "Out of Paper at address 0502:0002"
[ -c "$work/printer_out_of_paper/full" ] || fail "the printer's device was replaced"
else
  echo "skipped: the printer out of paper (no device node can be made here)"
fi

# --- Ctrl-C at a prompt -------------------------------------------------------------------
start_case break_at_prompt ""
expect_title
tm send-keys -t "$case_name" Enter
expect_row 5 "Year (1975-2000): ?"
tm send-keys -t "$case_name" -l 19
# Shown first: a Ctrl-C in the same read as the keys before it would end the run before them.
expect_row 5 "Year (1975-2000): ? 19"
tm send-keys -t "$case_name" C-c
expect_end && expect_status 130
expect_row 5 "Year (1975-2000): ? 19"
expect_row 6 "*Break*"
expect_mode_restored

# --- Keys that are not text never reach the screen ----------------------------------------
start_case hostile_keys ""
expect_title
tm send-keys -t "$case_name" Up
expect_row 5 "Year (1975-2000): ?"
tm send-keys -t "$case_name" -l "1"
tm send-keys -t "$case_name" Left Escape F5 Tab C-z C-s
tm send-keys -t "$case_name" -l "9é85"
tm send-keys -t "$case_name" Enter
expect_row 5 "Year (1975-2000): ? 1985"
expect_row 6 "Month (1-12): ?"
tm send-keys -t "$case_name" C-c
expect_end && expect_status 130
expect_mode_restored

# --- End of input -------------------------------------------------------------------------
start_case end_of_input "< /dev/null"
expect_end && expect_status 0
expect_row 1 "$title_row1"
expect_mode_restored

# --- A termination signal at a prompt -----------------------------------------------------
start_case terminated ""
expect_title
tm send-keys -t "$case_name" Enter
expect_row 5 "Year (1975-2000): ?"
kill -TERM "$(cat "$work/terminated/pid")"
expect_end && expect_status 143
expect_mode_restored

# --- A window too small, then enlarged -----------------------------------------------------
start_case small_window "" 60 20
small_message="ZENOVAR needs a window of at least 80 x 25 characters; this one is 60 x 20. Please enlarge it."
expect_row 1 "${small_message:0:59}"
expect_row 2 "${small_message:60}"
# Keys typed meanwhile are kept: this one ends the title's wait once the title can be seen.
tm send-keys -t "$case_name" x
tm resize-window -t "$case_name" -x 80 -y 25
expect_pane_size 80 25
expect_row 1 "              Enter Parameters"
expect_row 5 "Year (1975-2000): ?"
tm send-keys -t "$case_name" C-c
expect_end && expect_status 130
expect_mode_restored

# --- Leaving while the window is too small ------------------------------------------------
# The window shrinks at a prompt, and the run ends before it grows again: the terminal must
# still be given back as it was found. End of input comes through a FIFO the test holds open
# (a terminal itself never ends its input), so there only the status and the end are proved.
small_message_60x20="ZENOVAR needs a window of at least 80 x 25 characters; this one is 60 x 20. Please enlarge it."
for ending in break end_of_input terminate; do
  if [ "$ending" = end_of_input ]; then
    mkdir -p "$work/small_then_$ending"
    mkfifo "$work/small_then_$ending/keys"
    # Read and write, so the open does not wait for the program to open the other end.
    exec {keys}<>"$work/small_then_$ending/keys"
    start_case "small_then_$ending" "< keys"
    printf '\r' >&"$keys"
  else
    start_case "small_then_$ending" ""
    expect_title
    tm send-keys -t "$case_name" Enter
  fi
  expect_row 5 "Year (1975-2000): ?"
  tm resize-window -t "$case_name" -x 60 -y 20
  expect_pane_size 60 20
  expect_row 1 "${small_message_60x20:0:59}"
  case $ending in
    break) tm send-keys -t "$case_name" C-c; expected_status=130 ;;
    end_of_input) exec {keys}>&-; expected_status=0 ;;
    terminate) kill -TERM "$(cat "$case_dir/pid")"; expected_status=143 ;;
  esac
  expect_end && expect_status "$expected_status"
  expect_mode_restored
done

# --- Suspended and resumed from an interactive bash -----------------------------------------
# The program is a job of a shell with job control: SIGTSTP must give the terminal back and
# stop it, and fg must find it raw again with the whole screen drawn anew.
# Under dash too, which unlike bash's line editor keeps whatever mode it finds: there the
# mode while stopped must be the one the program found. And Ctrl-Z typed: raw mode turns the
# terminal's own stop key off, so the program must stop itself exactly as on SIGTSTP.
for job_case in "bash --norc --noprofile -i|signal" "dash -i|signal" "bash --norc --noprofile -i|typed"; do
job_shell=${job_case%|*}
stop_by=${job_case#*|}
if [ "$stop_by" = signal ]; then new_case "suspend_resume_${job_shell%% *}"; else new_case "suspend_typed_${job_shell%% *}"; fi
start_job "$job_shell"
pane_tty=$(tm display-message -p -t "$case_name" '#{pane_tty}')
tm send-keys -t "$case_name" Enter
expect_row 5 "Year (1975-2000): ?"
tm send-keys -t "$case_name" -l 19
expect_row 5 "Year (1975-2000): ? 19"
# Stopped twice, the second time after one fg: each stop gives the terminal back.
typed=19
for stop in first second; do
if [ "$stop_by" = signal ]; then kill -TSTP "$(cat "$case_dir/pid")"; else tm send-keys -t "$case_name" C-z; fi
# Stopped: the shell's report comes below the last screen, in the terminal's own colours.
stopped_row=""
for _ in $(seq "$(polls)"); do
  stopped_row=$(tm capture-pane -p -t "$case_name" | grep -n 'Stopped' | head -1 | cut -d: -f1)
  [ -n "$stopped_row" ] && break
  sleep 0.05
done
if [ -z "$stopped_row" ]; then
  fail "the shell reports no stopped job at the $stop stop"
else
  coloured=$(tm capture-pane -p -e -t "$case_name" | sed -n "${stopped_row}p")
  [[ "$coloured" != *$'\e['9* ]] || fail "the shell's report is in the program's colours at the $stop stop: $coloured"
  [ "$(tm display-message -p -t "$case_name" '#{cursor_flag}')" = 1 ] || fail "cursor hidden at the $stop stop"
fi
if [ "${job_shell%% *}" = dash ] && [ "$(stty -g < "$pane_tty")" != "$(cat "$case_dir/before")" ]; then
  fail "terminal mode at the $stop stop is not the one the program found"
fi
shell_line clear
expect_row 1 '$'
shell_line fg
# The whole screen again, from the program's own model, and the terminal raw.
expect_row 1 "              Enter Parameters"
expect_row 3 "note that date and time are in Universal Time"
expect_row 5 "Year (1975-2000): ? $typed"
mode=$(stty -a < "$pane_tty")
for flag in -icanon -echo -isig; do
  [[ " $mode " =~ [[:space:]]$flag[[:space:]] ]] || fail "terminal not raw after the $stop fg: no $flag"
done
if [ "$stop" = first ]; then digit=8; else digit=5; fi
tm send-keys -t "$case_name" -l "$digit"
typed=$typed$digit
expect_row 5 "Year (1975-2000): ? $typed"
done
tm send-keys -t "$case_name" C-c
expect_row 6 "*Break*"
shell_line 'echo $? > status; stty -g > after.tmp && mv after.tmp after'
expect_end && expect_status 130
expect_mode_restored
done

# --- The chart tool's play stopped twice from dash --------------------------------------------
# dash keeps whatever mode it finds, so at each stop, the second after one fg too, the mode
# must be the one the play found; after each fg the frames come back on a raw terminal.
new_case play_stopped_twice
cat > "$case_dir/run.sh" <<RUN
cd "$case_dir"
export PS1='$ ' HISTFILE=/dev/null
exec dash -i
RUN
start_pane 80 25
expect_row 1 '$'
pane_tty=$(tm display-message -p -t "$case_name" '#{pane_tty}')
shell_line 'stty -g > before'
shell_line "clear; sh -c 'echo \$\$ > pid; exec \"$chart_tool\" --year 1985 --month 3 --day 1 --hour 22 --west-longitude 80 --latitude 40 --horizon S --frames 3 --every 60 --delay 100 --play'"
pane_shows LONGITUDE || fail "the play shows no frame"
for stop in first second; do
  kill -TSTP "$(cat "$case_dir/pid")"
  pane_shows Stopped || fail "the shell reports no stopped play at the $stop stop"
  [ "$(stty -g < "$pane_tty")" = "$(cat "$case_dir/before")" ] ||
    fail "terminal mode at the $stop stop of the play is not the one it found"
  [ "$(tm display-message -p -t "$case_name" '#{cursor_flag}')" = 1 ] || fail "cursor hidden at the $stop stop of the play"
  shell_line clear
  expect_row 1 '$'
  shell_line fg
  pane_shows LONGITUDE || fail "no frame after the $stop fg"
  mode=$(stty -a < "$pane_tty")
  for flag in -icanon -echo -isig; do
    [[ " $mode " =~ [[:space:]]$flag[[:space:]] ]] || fail "terminal not raw after the $stop fg of the play: no $flag"
  done
done
tm send-keys -t "$case_name" q
shell_line 'echo $? > status; stty -g > after.tmp && mv after.tmp after'
expect_end && expect_status 0
expect_mode_restored

# --- Stopped, then killed or continued in the background -------------------------------------
# bash's kill of a stopped job sends SIGTERM or SIGHUP and SIGCONT: the program must end at
# once without touching the terminal from the background (which would stop it again, "Stopped
# (tty output)"). SIGINT it sends alone: the program ends as soon as bg continues it. bg
# alone: it waits without the terminal, and fg brings it back whole.
for bg_case in "kill %1|143" "kill -HUP %1|129" "kill -INT %1; bg %1|130" "bg|130"; do
bg_command=${bg_case%|*}
case_tag=${bg_command//%1/}
case_tag=${case_tag//[^a-zA-Z]/_}
new_case "stopped_then_$case_tag"
start_job "bash --norc --noprofile -i"
tm send-keys -t "$case_name" Enter
expect_row 5 "Year (1975-2000): ?"
tm send-keys -t "$case_name" C-z
pane_shows Stopped || fail "the shell reports no stopped job"
shell_line clear
expect_row 1 '$'
job_pid=$(cat "$case_dir/pid")
if [ "$bg_command" = bg ]; then
  shell_line bg
  sleep 1
  state=$(awk '{print $3}' "/proc/$job_pid/stat" 2>/dev/null)
  [ "$state" != T ] || fail "continued in the background, the program stopped again"
  shell_line clear
  expect_row 1 '$'
  shell_line fg
  expect_row 1 "              Enter Parameters"
  expect_row 5 "Year (1975-2000): ?"
  tm send-keys -t "$case_name" C-c
  expect_row 6 "*Break*"
  shell_line 'echo $? > status; stty -g > after.tmp && mv after.tmp after'
else
  # wait returns 148 (stopped by SIGTSTP) while the shell has not yet seen the job go on.
  shell_line "$bg_command; for i in \$(seq 100); do wait %1; s=\$?; [ \$s != 148 ] && break; sleep 0.05; done; echo \$s > status; stty -g > after.tmp && mv after.tmp after"
fi
expect_end && expect_status "${bg_case#*|}"
expect_mode_restored
for _ in $(seq 20); do [ -e "/proc/$job_pid" ] || break; sleep 0.05; done
[ ! -e "/proc/$job_pid" ] || { fail "the program still runs"; kill -KILL "$job_pid" 2>/dev/null; }
done

# --- Stopped while the printer waits for a reader, then terminated ---------------------------
# ZENOVAR.PRN a named pipe nobody reads: option 9 waits for it. SIGTSTP must stop the program
# in that wait, fg resume it still waiting, and SIGTERM then end it at once.
new_case printer_wait_stopped
mkfifo "$case_dir/ZENOVAR.PRN"
start_job "bash --norc --noprofile -i"
tm send-keys -t "$case_name" x
for step in "5 Year (1975-2000): ?|1985" "6 Month (1-12): ?|3" "7 Day (1-31): ?|1" "9 Hour (0-24): ?|22" \
            "11 West Longitude (0-360): ?|80" "12 Latitude (+90--90): ?|40" "14 HORIZON (N-E-S-W):?|s" \
            "20    Enter Option: ?|1"; do
  prompt=${step%%|*}
  answer "${prompt%% *}" "${prompt#* }" "${step#*|}"
done
pane_shows DONE
tm send-keys -t "$case_name" x
answer 22 "Enter Option: ?" 9
expect_row 22 "Enter Option: ? 9"
sleep 0.5
kill -TSTP "$(cat "$case_dir/pid")"
pane_shows Stopped || fail "the shell reports no stopped job during the printer's wait"
shell_line clear
expect_row 1 '$'
shell_line fg
expect_row 22 "Enter Option: ? 9"
sleep 0.5
kill -TERM "$(cat "$case_dir/pid")"
terminated_at=$(date +%s%N)
# The shell's prompt comes back once the program has ended.
ended=0
for _ in $(seq "$(polls)"); do
  tm capture-pane -p -t "$case_name" | tail -n +23 | grep -q '^\$' && { ended=1; break; }
  sleep 0.05
done
[ "$ended" = 1 ] || fail "the printer's wait did not end on SIGTERM"
took_ms=$(( ($(date +%s%N) - terminated_at) / 1000000 ))
# Signals are answered at once; what this tells apart is an answer held until the printer's
# 10-second timeout, so a loaded machine's slow panes get half of that.
[ "$took_ms" -lt 5000 ] || fail "SIGTERM answered after $took_ms ms"
shell_line 'echo $? > status; stty -g > after.tmp && mv after.tmp after'
expect_end && expect_status 143
expect_mode_restored

# --- The chart in symbols: tmux passes no images, so the chart is written in characters ---
start_case chart_symbols ""
expect_title
tm send-keys -t "$case_name" x
enter_parameters 1985 3 1 22 80 40 s 1
# The azimuth scale for S, each label centred under its tick (x = 5 + 98 k, the middle of the
# tick's pixel) in cells of 8 pixels: round(centre / 8 - length / 2) gives the 1-based columns
# 1, 12, 25, 38, 49, 61 and 75, the ticks standing in columns 1, 13, 26, 38, 50, 62 and 75.
expect_row 22 "E          120          150          S          210         240           W"
# The text lines as characters, the frame in braille (the top border's dots, U+2809).
row_has() {
  local number=$1 text=$2 seen=""
  for _ in $(seq "$(polls)"); do
    seen=$(row "$number")
    [[ "$seen" == *"$text"* ]] && return 0
    sleep 0.05
  done
  fail "row $number is '$seen', without '$text'"
}
row_has 19 "DONE"
row_has 23 "OPTION 1 LATITUDE"
row_has 23 "1985 3 1"
row_has 24 "Z E N O V A R -- PLANETARIUM SIMULATOR"
row_has 1 $'\u2809\u2809\u2809'
tm send-keys -t "$case_name" x
expect_row 1 "Z E N O V A R  --  Planetarium Options:"
answer 22 "Enter Option: ?" 12
expect_end && expect_status 0
expect_mode_restored

# --- The chart in ASCII: a locale that is not UTF-8, and the Linux console's font -----------
for ascii_case in "LANG=C" "LANG=de_DE.ISO-8859-1" "TERM=linux"; do
  case_tag=${ascii_case//[^a-zA-Z0-9]/_}
  start_case "chart_ascii_$case_tag" "" 80 25 "$ascii_case"
  expect_title
  tm send-keys -t "$case_name" x
  enter_parameters 1985 3 1 22 80 40 s 1
  expect_row 22 "E          120          150          S          210         240           W"
  row_has 19 "DONE"
  # The top border's dots (U+2809 in braille) as a line along the top of its cells.
  row_has 1 "'''"
  pane=$(tm capture-pane -p -t "$case_name")
  non_ascii=$(LC_ALL=C grep -c $'[\x80-\xff]' <<<"$pane")
  [ "$non_ascii" = 0 ] || fail "$non_ascii rows of the chart hold characters beyond ASCII"
  [ "$(grep -o -F '.' <<<"$pane" | wc -l)" -gt 50 ] || fail "the chart shows too few stars"
  tm send-keys -t "$case_name" x
  expect_row 1 "Z E N O V A R  --  Planetarium Options:"
  answer 22 "Enter Option: ?" 12
  expect_end && expect_status 0
  expect_mode_restored
done

# --- A terminal that cannot place the cursor is told so, and left alone --------------------
start_case dumb_terminal "" 80 25 "TERM=dumb"
expect_end && expect_status 1
expect_mode_restored
tm capture-pane -p -J -t "$case_name" | grep -q -F "zenovar: this terminal (TERM=dumb) cannot place the cursor" ||
  fail "no word that the terminal cannot show the program"
[ -z "$(tm capture-pane -p -t "$case_name" | grep -F 'Z E N O V A R')" ] || fail "the title was drawn anyway"

# --- A fault during the chart: the report below the symbol chart, both kept -------------
start_case chart_fault ""
expect_title
tm send-keys -t "$case_name" x
enter_parameters 1985 3 1 22 80 40 s 3 NOSUCH.DAT
expect_end && expect_status 1
expect_mode_restored
# The chart's 25 rows scrolled up by the line end after them and the report's own line: its
# scale, settings and title rows now on 20 to 22, the chart's empty last row on 23.
expect_row 20 "E          120          150          S          210         240           W"
row_has 22 "Z E N O V A R -- PLANETARIUM SIMULATOR"
expect_row 23 ""
row_has 24 "File not found at address 04"

# --- The README's run command, in a copy of the tree with no build -------------------------
# The command is taken from the README itself, so the one a user is told to type is the one
# that must work: it builds the program and starts it in this terminal, and the exit status
# is the program's.
run_command=$(grep -m1 -E '^    .*tools/run' "$source_tree/README.md" | sed 's/^    //')
tree="$work/tree"
mkdir -p "$tree"
for entry in "$source_tree"/*; do
  case $(basename "$entry") in build*) ;; *) cp -a "$entry" "$tree/" ;; esac
done
new_case readme_run_command
cat > "$case_dir/run.sh" <<RUN
cd "$tree"
stty -g > "$case_dir/before"
$run_command
echo \$? > "$case_dir/status"
stty -g > "$case_dir/after.tmp" && mv "$case_dir/after.tmp" "$case_dir/after"
exec sleep 600
RUN
start_pane 80 25
if [ -z "$run_command" ]; then
  fail "no run command in the README"
else
  # The build comes first: up to 100 s for the title.
  for _ in $(seq 2000); do [ "$(row 1)" = "$title_row1" ] && break; [ -s "$case_dir/status" ] && break; sleep 0.05; done
  expect_title
  tm send-keys -t "$case_name" Enter
  expect_row 5 "Year (1975-2000): ?"
  tm send-keys -t "$case_name" C-c
  expect_end && expect_status 130
  expect_row 6 "*Break*"
  expect_mode_restored
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all end-to-end checks passed"
