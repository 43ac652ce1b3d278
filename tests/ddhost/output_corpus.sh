#!/bin/bash
# Writes what ddhost prints and sends for a fixed set of commands into one folder, a file per
# command, so that two builds can be compared byte for byte (diff -r) before and after a change
# that must not change behaviour. Everything runs on a frozen clock; what depends on the moment
# (ports, paths of the build, times of day) is masked.
#
#   tests/ddhost/output_corpus.sh BUILD/tools/ddhost/ddhost OUT-FOLDER
set -u
ddhost=$(realpath "$1")
out=$2
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1

# Masks what a run cannot repeat: the folder of the build, ports, times.
mask() {
  sed -E -e "s#$(dirname "$ddhost")#BUILD#g" -e "s#$work#WORK#g" \
    -e 's/127\.0\.0\.1:[0-9]+/127.0.0.1:PORT/g' -e 's/port [0-9]+/port PORT/g' \
    -e 's#/dev/pts/[0-9]+#PTS#g' -e 's/[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:.]+Z?/TIME/g'
}
# record NAME COMMAND...: the command's output, error output and exit code in OUT/NAME.
record() {
  local name=$1
  shift
  { "$@" 2>&1; echo "exit $?"; } | mask >"$out/$name"
}
free_port() {
  /usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}

frozen=(--clock frozen)
record info "$ddhost" info
record version "$ddhost" --version
for state in "" "--blank" "--at 3600" "--set SYSUNITMASS=t/h" "--set HMISTATELOCKING=1"; do
  key=$(echo "factory $state" | tr -c 'A-Za-z0-9\n' '_')
  # shellcheck disable=SC2086
  record "dump-$key" "$ddhost" dump "${frozen[@]}" $state
  # shellcheck disable=SC2086
  record "dump-json-$key" "$ddhost" dump --json "${frozen[@]}" $state
  # shellcheck disable=SC2086
  record "menu-$key" "$ddhost" menu "${frozen[@]}" $state
done
for lang in de fr it kt; do record "menu-$lang" "$ddhost" menu --lang "$lang" "${frozen[@]}"; done
for lang in en de; do
  record "report-$lang" "$ddhost" report --out - --by corpus --lang "$lang" "${frozen[@]}" \
    --set device_status=129
done
for item in tag device_status polling_address SYSUNITMASS HMISTATELOCKING TrimmCurrOutp1 \
  root_menu_device no_such_item; do
  record "describe-$item" "$ddhost" describe "$item" "${frozen[@]}"
done
methods=$("$ddhost" dump "${frozen[@]}" | sed -n '/^Methods/,/^$/p' | sed -n 's/^  \([A-Za-z_0-9]*\) .*/\1/p')
for method in $methods; do
  record "run-$method" "$ddhost" run --trace "$method" "${frozen[@]}" --answer 0 --answer 4 \
    --answer 12.5 --answer 1 --answer 20.5 --answer 1
done
record run-aborted "$ddhost" run --trace TrimmCurrOutp1 --abort-after 2 "${frozen[@]}"
record run-refused "$ddhost" run --trace send_SYSUNITMASS --response-code 7 "${frozen[@]}"
for edit in "tag=FT-9" "SYSUNITMASS=t/h" "polling_address=99" "message=lower case" "nothing=1"; do
  record "edit-$(echo "$edit" | tr -c 'A-Za-z0-9\n' '_')" "$ddhost" edit "${frozen[@]}" "$edit"
done
record save-state "$ddhost" save-state "${frozen[@]}" --set tag=SAVED state.json
cp state.json "$out/save-state.json"
record dump-from-state "$ddhost" dump "${frozen[@]}" --state state.json
for frame in "82A6D10193A7000000" "02800000" "0680000E0000020040" \
  "0100000000000D00028000000D82A6D10193A70D0000" "ff ff" "zz"; do
  record "explain-$frame" "$ddhost" explain "${frozen[@]}" $frame
done
record scan "$ddhost" scan "${frozen[@]}"
record scan-json "$ddhost" scan --json "${frozen[@]}"

# A HART-IP session: a server of its own, and ddhost as its client.
port=$(free_port)
"$ddhost" serve "${frozen[@]}" --port "$port" >serve.log 2>&1 &
sleep 1
record hartip-scan "$ddhost" scan --device "hartip://127.0.0.1:$port"
record hartip-dump "$ddhost" dump --device "hartip://127.0.0.1:$port"
record hartip-edit "$ddhost" edit --device "hartip://127.0.0.1:$port" tag=NET-1 SYSUNITMASS=t/h
record hartip-run "$ddhost" run --trace TrimmCurrOutp1 --device "hartip://127.0.0.1:$port" \
  --answer 0 --answer 4 --answer 4.01 --answer 1 --answer 20 --answer 20.02 --answer 1
record hartip-menu "$ddhost" menu --device "hartip://127.0.0.1:$port"
kill %1 2>/dev/null
wait 2>/dev/null
mask <serve.log >"$out/hartip-serve-log"

# A serial session on a pseudo-terminal.
"$ddhost" serve "${frozen[@]}" --serial pty >serial.log 2>&1 &
for _ in $(seq 50); do grep -q /dev/pts serial.log && break; sleep 0.1; done
pts=$(grep -o '/dev/pts/[0-9]*' serial.log | head -1)
record serial-scan "$ddhost" scan --device "serial:$pts" --addresses 0-2
record serial-edit "$ddhost" edit --device "serial:$pts" tag=LINE-1
kill %1 2>/dev/null
wait 2>/dev/null
mask <serial.log >"$out/serial-serve-log"

# The page's JSON.
port=$(free_port)
"$ddhost" ui "${frozen[@]}" --port "$port" >ui.log 2>&1 &
for _ in $(seq 50); do curl -s "http://127.0.0.1:$port/api/info" >/dev/null && break; sleep 0.1; done
page() { curl -s -H "Sec-Fetch-Site: same-origin" "$@"; echo; }
record page-info page "http://127.0.0.1:$port/api/info"
record page-header page "http://127.0.0.1:$port/api/header"
for menu in root_menu offline_root_menu no_such_menu; do
  record "page-menu-$menu" page "http://127.0.0.1:$port/api/menu?name=$menu"
done
for variable in SYSUNITMASS tag polling_address; do
  record "page-variable-$variable" page "http://127.0.0.1:$port/api/variable?name=$variable"
done
record page-diagnostics page "http://127.0.0.1:$port/api/diagnostics"
record page-state page "http://127.0.0.1:$port/api/state"
record page-edit page -X POST -H 'Content-Type: application/json' \
  -d '{"variable":"tag","value":"WEB-1","title":"Tag"}' "http://127.0.0.1:$port/api/edit"
sleep 0.5
record page-dialog page "http://127.0.0.1:$port/api/dialog"
record page-header-after page "http://127.0.0.1:$port/api/header"
kill %1 2>/dev/null
wait 2>/dev/null
exit 0
