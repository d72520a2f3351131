#!/usr/bin/env bash
# Plays one round of a variant on the real binary, headless, and checks the credits against the
# paytable:  run_round.sh BINARY VARIANT [SEED]
set -euo pipefail
binary=$1
variant=$2
seed=${3:-7}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/round.script" <<SCRIPT
# enter the table, stake the maximum, deal, draw with the advisor's holds
open-table $variant
frames 5
dump-hand
tap-node btnBetMax
frames 2
tap-node btnDeal
wait 1.5
dump-hand
tap-node btnDeal
wait 1.5
dump-hand
quit
SCRIPT

"$binary" --headless --data-dir "$work/data" --seed "$seed" --clock 1767225600 \
    --script "$work/round.script" > "$work/out.txt" 2>&1 || {
    echo "run_round: the binary failed"; cat "$work/out.txt"; exit 1; }
python3 "$here/check_round.py" < "$work/out.txt"
