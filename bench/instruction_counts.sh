#!/usr/bin/env bash
# Instructions executed by the component against its floor, per full model and per request, and
# by name routing per lookup, counted by callgrind: figures that do not depend on the machine's
# load. Needs valgrind. Usage: bench/instruction_counts.sh [folder of ddc_bench_passes]
set -euo pipefail

passes_program="${1:-build/release/bench}/ddc_bench_passes"
[ -x "$passes_program" ] || { echo "no $passes_program: build the release preset first" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }

profile=$(mktemp)
trap 'rm -f "$profile"' EXIT

# Instructions executed inside ddc_measured() by one run of the program; the profile is left in
# $profile.
count() {
  valgrind --tool=callgrind --toggle-collect='ddc_measured*' --callgrind-out-file="$profile" \
    "$passes_program" "$@" 2>&1 | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

# Instructions of the replay's own code in the last profile (its loop, its prepared calls and
# its table of objects): the part of a floor that is not the host's work.
replay_own() {
  callgrind_annotate --inclusive=no --threshold=100 "$profile" 2>/dev/null |
    awk '/JournalReplay::|ReplayObjects::|kCalls::|namespace\)::(Create|SetItemReference|AsItem)</ {
           gsub(",", "", $1); sum += $1 }
         END { print sum + 0 }'
}

# One comparison: label, instructions per unit of each side and their ratio, then the ratio
# against the floor without the replay's own instructions (the host's work alone).
compare() {
  local label=$1 units=$2
  shift 2
  local component floor own
  component=$(count "$@" component "$units")
  floor=$(count "$@" floor "$units")
  own=$(replay_own)
  awk -v l="$label" -v u="$units" -v c="$component" -v f="$floor" -v r="$own" \
    'BEGIN { printf "%-30s %12.0f %12.0f %7.3f %12.0f %7.3f\n", l, c / u, f / u, c / f,
             (f - r) / u, c / (f - r) }'
}

printf "%-30s %12s %12s %7s %12s %7s\n" "per full model / request" "component" "floor" "ratio" \
  "host alone" "ratio"
compare with-init 5 with-init
compare refresh 5 refresh
for label in var_plain var_unit_rule var_most_conditional_entries cmd_175 menu_main; do
  compare "$label" 200 request "$label"
done

echo
printf "%-14s %10s %10s %10s %11s %14s\n" "per lookup" "first" "last" "unknown" "last/first" \
  "unknown/first"
lookups=100000
for kind in variables commands menus methods relations item_arrays collections; do
  first=$(count routing "$kind" first "$lookups")
  last=$(count routing "$kind" last "$lookups")
  unknown=$(count routing "$kind" unknown "$lookups")
  awk -v k="$kind" -v n="$lookups" -v a="$first" -v b="$last" -v c="$unknown" \
    'BEGIN { printf "%-14s %10.1f %10.1f %10.1f %11.3f %14.3f\n", k, a / n, b / n, c / n, b / a, c / a }'
done
