#!/usr/bin/env bash
# Keys pressed while the cards move are kept and applied in order: holds and a draw typed during
# the deal, a deal typed just after the draw. The same seed gives the same rounds whether the keys
# waited or were pressed once the table was still:  run_queued_keys.sh BINARY [SEED]
set -euo pipefail
binary=$1
seed=${2:-21}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# $1: frames between the deal and the holds, and between the draw and the next deal
play() {
  cat > "$work/keys.script" <<SCRIPT
open-table 10001
wait 1
press Space
frames $1
press 1
press 2
press Space
frames $1
press Space
wait 4
press 3
press Space
wait 4
dump-recall
dump-hand
quit
SCRIPT
  "$binary" --headless --data-dir "$work/data$1" --seed "$seed" --clock 1767225600 \
      --script "$work/keys.script" | grep -E '^(recall|variant=)' | sed 's/ time=[0-9]*//'
}

queued=$(play 3)
later=$(play 150)
if [ "$queued" != "$later" ]; then
  echo "run_queued_keys: queued keys played differently"; echo "queued:"; echo "$queued"; echo "later:"; echo "$later"
  exit 1
fi
# both rounds were played: the holds typed during the deal were kept
echo "$queued" | grep -q "^recall 2 .*held=11000" || { echo "run_queued_keys: the holds were lost"; echo "$queued"; exit 1; }
echo "$queued" | grep -q "^recall 1 .*held=..1.." || { echo "run_queued_keys: the second round's hold was lost"; echo "$queued"; exit 1; }
echo "run_queued_keys: ok"
