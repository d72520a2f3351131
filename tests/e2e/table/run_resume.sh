#!/usr/bin/env bash
# Leaves a table in the middle of a round with the back key and opens it again: the same five
# cards must stand in the same slots, still holding, with no second stake taken.
#   run_resume.sh BINARY VARIANT
set -euo pipefail
binary=$1
variant=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/resume.script" <<SCRIPT
open-table $variant
frames 5
tap-node btnBetMax
frames 2
tap-node btnDeal
wait 1.5
tap-node btnHold2
frames 2
dump-hand
key back
frames 5
open-table $variant
frames 5
dump-hand
quit
SCRIPT

"$binary" --headless --data-dir "$work/data" --seed 5 --clock 1767225600 \
    --script "$work/resume.script" > "$work/out.txt" 2>&1 || {
    echo "run_resume: the binary failed"; cat "$work/out.txt"; exit 1; }
python3 - "$work/out.txt" <<'PY'
import sys
lines = open(sys.argv[1]).read().splitlines()
dumps = [(lines[i], lines[i + 1]) for i, l in enumerate(lines) if l.startswith("hand:") and i + 1 < len(lines)]
if len(dumps) != 2:
    print("run_resume: expected two dump-hand read-outs:", dumps)
    print("\n".join(lines))
    sys.exit(1)
(before_cards, before), (after_cards, after) = dumps
fields = lambda s: dict(kv.split("=") for kv in s.split())
b, a = fields(before), fields(after)
# Card texts carry the flags: the same text means the same card, face up, with the same hold.
ok = before_cards == after_cards and b["roundState"] == "1" and a["roundState"] == "1" \
    and a["credits"] == b["credits"] and a["curBet"] == b["curBet"] and a["isBetPlaced"] == "1" \
    and a["isHoldTouched"] == "1"
print("run_resume: %s | %s -> %s" % ("ok" if ok else "FAILED", before_cards, after_cards))
if not ok:
    print(before, after, sep="\n")
sys.exit(0 if ok else 1)
PY
