#!/usr/bin/env bash
# The layer check on small trees: each case is one include, and whether the check takes it.
set -uo pipefail
check="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/check-layers"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failed=0
# from-file  included-file  expected (ok or the reason the check names)
while read -r from target want; do
  tree="$work/tree"
  rm -rf "$tree"
  mkdir -p "$tree/engine" "$tree/client" "$tree/app" "$tree/devserver"
  mkdir -p "$tree/$(dirname "$from")" "$tree/$(dirname "$target")"
  : >"$tree/$target"
  printf '#include <vector>\n#include "%s"\n' "$target" >"$tree/$from"
  out="$(CASINO_LAYERS_ROOT="$tree" bash "$check" 2>&1)"
  rc=$?
  if [ "$want" = ok ]; then
    [ $rc -eq 0 ] || { echo "FAIL $from -> $target: refused: $out"; failed=1; }
  elif [ $rc -eq 0 ] || ! grep -q "^$from:2: $target ($want)" <<<"$out"; then
    echo "FAIL $from -> $target: want '$want', got (rc $rc): $out"
    failed=1
  fi
done <<'CASES'
client/core/A.cpp engine/B.h ok
client/core/A.cpp client/records/wallet/B.h ok
client/records/wallet/A.h client/records/account/B.h ok
client/slots/A.cpp client/bonus/frame/B.h ok
client/bonus/games_a/g1/A.cpp client/bonus/games_a/g1/B.h ok
client/compose/A.cpp client/keno/B.h ok
app/A.cpp client/compose/B.h ok
devserver/A.cpp engine/B.h ok
engine/A.cpp client/core/B.h upward
client/records/slots/A.h client/core/B.h upward
client/core/A.cpp client/account/B.h upward
client/account/A.cpp client/lobby/B.h upward
client/bonus/frame/A.cpp client/slots/B.h upward
client/web/A.cpp client/compose/B.h upward
client/bonus/games_a/g1/A.cpp client/bonus/games_b/g2/B.h another game
client/bonus/games_a/g1/A.cpp client/bonus/games_a/g2/B.h another game
client/bonus/games_a/Shared.cpp client/bonus/frame/B.h a collection file outside the kit
client/extra/A.cpp client/core/B.h a folder with no layer
devserver/A.cpp client/records/wallet/B.h the server includes the client
devserver/A.cpp client/Loose.h the server includes the client
client/core/A.cpp devserver/B.h the server, from outside it
engine/A.cpp devserver/B.h the server, from outside it
CASES
[ $failed -eq 0 ] && echo "every case passed"
exit $failed
