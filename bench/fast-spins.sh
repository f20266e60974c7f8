#!/usr/bin/env bash
# Spins per real second of a --fast session: the client plays a script of many spins in
# Horns of Plenty against the local game server, and the time of a run that only signs in
# and opens the game is taken off, so the figure counts the spinning alone.
#   bench/fast-spins.sh [SPINS]   (default 500)
# Uses the binaries in CASINO_BUILD_DIR (default: build; build them first) and the port
# CASINO_DEVSERVER_PORT (default 8797; 0 picks a free one); KEEP_WORK=1 keeps the scripts and transcripts.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

spins="${1:-500}"
build="${CASINO_BUILD_DIR:-build}"
port="${CASINO_DEVSERVER_PORT:-8797}"
for exe in "$build/app/casino-client" "$build/devserver/casino-devserver"; do
  [ -x "$exe" ] || { echo "missing $exe: build first" >&2; exit 1; }
done

work="$(mktemp -d)"
server=
cleanup() {
  [ -n "$server" ] && { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true; }
  [ -n "${KEEP_WORK:-}" ] && echo "kept $work" >&2 || rm -rf "$work"
}
trap cleanup EXIT

# Lifetimes that outlast the run, as scripts/run gives a script played fast.
"$build/devserver/casino-devserver" --port "$port" --access-ttl 2592000 --refresh-ttl 2592000 \
  --session-ttl 2592000 >"$work/server.log" 2>&1 &
server=$!
# The server names its address once it listens (port 0 picks a free one).
base=
for _ in $(seq 1 200); do
  base="$(sed -n 's/^devserver listening on //p' "$work/server.log")"
  [ -n "$base" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
[ -n "$base" ] || { echo "the server did not start:" >&2; tail -5 "$work/server.log" >&2; exit 1; }

# Sign-in, the first visit's coach marks (Next on each step, then the Slot category they
# opened closed again) and the launch of the game, as the demo plays them. A spin that wins free spins
# plays them all before the game is idle again, so the wait after each click is long.
cat >"$work/open.script" <<'STEPS'
wait 30 view show name=LoginCanvas
type LoginCanvas/Panel/Email demo@example.com
type LoginCanvas/Panel/Password Demo#1234
click LoginCanvas/Panel/LoginButton
wait 30 lobby header
advance 2
advance 1
when /tutorial step id=GameTokens/ click Tutorial/NextButton
advance 2
when /tutorial step id=SweepTokens/ click Tutorial/NextButton
advance 2
when /tutorial step id=SlotGame/ click Tutorial/NextButton
advance 2
when /tutorial step id=KenoGame/ click Tutorial/NextButton
advance 2
when /tutorial step id=FishGame/ click Tutorial/NextButton
advance 3
when /tutorial step id=TileInfo/ click Tutorial/NextButton
advance 2
when /tutorial step id=DownloadGame/ click Tutorial/NextButton
advance 2
when /tutorial step id=Settings/ click Tutorial/NextButton
when /tutorial step/ wait 5 tutorial done skipped=false
when /tutorial done/ click LobbyCanvas/Viewport/Strip/Slot/Toggle
when /tutorial done/ advance 2
click LobbyCanvas/Viewport/Strip/Slot/Toggle
wait 5 category open name=Slot
advance 2
when /tile content game=HRNS/ click LobbyCanvas/Viewport/Strip/Slot/TileContiner/Horns of Plenty/DownloadButton
when /tile content game=HRNS/ wait 60 tile ready game=HRNS
click LobbyCanvas/Viewport/Strip/Slot/TileContiner/Horns of Plenty/Play
wait 5 currency popup|scene preload name=HRNS
when /currency popup/ click CurrencyPopupCanvas/Popup/GameTokenButton
wait 30 slot session
advance 4
STEPS
cp "$work/open.script" "$work/spins.script"
for _ in $(seq 1 "$spins"); do
  printf 'click SlotGame/SlotUI/Footer/SpinButton\nwait 900 slot idle\n' >>"$work/spins.script"
done
echo end >>"$work/open.script"
echo end >>"$work/spins.script"

# Seconds of real time one client run takes.
run() {
  local start end
  start=$EPOCHREALTIME
  "$build/app/casino-client" --fast --seed 1 --data-dir "$work/data-$1" \
    --api-base-url "$base" --probe-url "${base}common/v1/app-version/public" \
    --script "$work/$1.script" >"$work/$1.out" 2>"$work/$1.err" ||
    { echo "the $1 run failed:" >&2; tail -5 "$work/$1.err" >&2; exit 1; }
  end=$EPOCHREALTIME
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}

open_s="$(run open)"
spins_s="$(run spins)"
played="$(grep -c ' slot spin ' "$work/spins.out" || true)"
awk -v n="$played" -v a="$open_s" -v b="$spins_s" 'BEGIN {
  d = b - a
  printf "spins=%d open=%.3fs with_spins=%.3fs spinning=%.3fs\n", n, a, b, d
  printf "spins per real second: %.0f\n", (d > 0 ? n / d : 0)
}'
