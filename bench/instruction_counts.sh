#!/usr/bin/env bash
# Instructions executed by the component against its floor, per full model and per request, and
# by name routing per lookup, counted by callgrind: figures that do not depend on the machine's
# load. Needs valgrind. Usage: bench/instruction_counts.sh [folder of ddc_bench_passes]
set -euo pipefail

passes_program="${1:-build/release/bench}/ddc_bench_passes"
[ -x "$passes_program" ] || { echo "no $passes_program: build the release preset first" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }

# Instructions executed inside ddc_measured() by one run of the program.
count() {
  valgrind --tool=callgrind --toggle-collect='ddc_measured*' --callgrind-out-file=/dev/null \
    "$passes_program" "$@" 2>&1 | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

# Prints one comparison: label, instructions per unit of each side, their ratio.
compare() {
  local label=$1 units=$2 component=$3 floor=$4
  awk -v l="$label" -v u="$units" -v c="$component" -v f="$floor" \
    'BEGIN { printf "%-32s %14.0f %14.0f %8.3f\n", l, c / u, f / u, c / f }'
}

printf "%-32s %14s %14s %8s\n" "per full model / request" "component" "floor" "ratio"
passes=5
for scenario in with-init refresh; do
  compare "$scenario" "$passes" "$(count "$scenario" component "$passes")" \
    "$(count "$scenario" floor "$passes")"
done
times=200
for label in var_plain var_unit_rule var_most_conditional_entries cmd_175 menu_main; do
  compare "$label" "$times" "$(count request "$label" component "$times")" \
    "$(count request "$label" floor "$times")"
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
