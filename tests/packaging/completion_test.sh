#!/usr/bin/env bash
# Asks quellstone-sim's bash completion for the words at a table of command
# lines, and checks that a value on the line is never evaluated or run.
# Usage: completion_test.sh COMPLETION_SCRIPT
set -uo pipefail
complete() { :; } # the script registers itself; here it is called directly
# shellcheck source=/dev/null
source "$1"

failures=0
# The words offered for the last (possibly empty) word of the line.
offered() {
  local IFS=' '
  read -r -a COMP_WORDS <<<"$1"
  [[ "$1" == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _quellstone_sim
  echo "${COMPREPLY[*]}"
}

# line | words expected, in order
cases=(
  "quellstone-sim |air bomb luck -h --help --version"
  "quellstone-sim b|bomb"
  "quellstone-sim --v|--version"
  "quellstone-sim air --h|--help --hex"
  "quellstone-sim air --hex |sea active inactive"
  "quellstone-sim air --seed 4711 --active |fighter bomber"
  "quellstone-sim air --sweep |cv"
  "quellstone-sim air --night o|on off"
  "quellstone-sim air --cv |"
  "quellstone-sim air --runs 1|"
  "quellstone-sim air --exact --|--help --cv --runs --bounce --night --hex --active --inactive --active-nf --inactive-nf --seed --sweep --show --by --versus --json --csv --exact --what-if --card"
  "quellstone-sim bomb --i|--intercepted"
  "quellstone-sim bomb --d|--distribution"
  "quellstone-sim bomb --ca|--card"
  "quellstone-sim air --d|"
  "quellstone-sim bomb --factory-destruction |on off"
  "quellstone-sim bomb --sf |"
  "quellstone-sim bomb --sh|--show"
  "quellstone-sim bomb --show |"
  "quellstone-sim bomb --best-split --j|--json"
  "quellstone-sim bomb --hex|"
  "quellstone-sim l|luck"
  "quellstone-sim luck --|--help --json --csv"
)
for entry in "${cases[@]}"; do
  line="${entry%%|*}" want="${entry#*|}"
  got="$(offered "$line")"
  [ "$got" = "$want" ] || { echo "FAIL: \"$line\": got \"$got\", expected \"$want\"" >&2; failures=$((failures + 1)); }
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# The luck command's log: the flags, and the files of the folder by the start of their names.
mkdir "$scratch/logs"
touch "$scratch/logs/game one.txt" "$scratch/logs/game-2.txt" "$scratch/logs/notes"
file_cases=(
  "quellstone-sim luck |-h --help --json --csv game one.txt game-2.txt notes"
  "quellstone-sim luck --json g|game one.txt game-2.txt"
  "quellstone-sim luck n|notes"
  "quellstone-sim luck x|"
  "quellstone-sim air g|"
)
for entry in "${file_cases[@]}"; do
  line="${entry%%|*}" want="${entry#*|}"
  got="$(cd "$scratch/logs" && offered "$line" | tr ' ' '\n' | sort | tr '\n' ' ')"
  want="$(tr ' ' '\n' <<<"$want" | sort | tr '\n' ' ')"
  [ "$got" = "$want" ] || { echo "FAIL: \"$line\": got \"$got\", expected \"$want\"" >&2; failures=$((failures + 1)); }
done

# Words that would run a command if the completion evaluated them.
for word in "\$(touch $scratch/ran)" "\`touch $scratch/ran\`" "*" "--hex;touch $scratch/ran"; do
  for line in "quellstone-sim air $word" "quellstone-sim air --hex $word" "quellstone-sim $word" \
    "quellstone-sim luck $word"; do
    got="$(cd "$scratch" && offered "$line")"
    [ -z "$got" ] || { echo "FAIL: \"$line\" offered \"$got\"" >&2; failures=$((failures + 1)); }
  done
done
[ ! -e "$scratch/ran" ] || { echo "FAIL: a word on the line was run" >&2; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "completion: all cases passed"
exit $((failures > 0))
