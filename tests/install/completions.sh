# The bash completion's offers as bash asks for them: the script sourced, the command's words
# set, and _zenovar_chart called with the command, the word being completed and the one
# before. One offer a line.
# Usage, once this file is sourced: completions_from COMPLETION-SCRIPT COMMAND WORD...
completions_from() {
  bash --norc --noprofile -c '
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    _zenovar_chart "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}"' _ "$@"
}
