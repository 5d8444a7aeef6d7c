#!/usr/bin/env bash
# snapshot.sh BUILD OUT: headless dumps and PNGs of a fixed set of key
# scripts covering every command and dialog, `korven-pack dump --json` of
# the default book and korven-render at four settings, written into OUT.
# A change that must not change behaviour compares the snapshots of the
# builds before and after it: diff -r OUT1 OUT2
set -uo pipefail
build=$(cd "$1" && pwd); out=$(mkdir -p "$2" && cd "$2" && pwd)
korven=$build/hosts/korven; pack=$build/compiler/korven-pack; render=$build/render/korven-render
book=$build/books/korven
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
scripts=(
  "title|"
  "picture|ENTER"
  "page|ENTER ENTER"
  "pages|ENTER ENTER PGDN PGDN PGUP DOWN DOWN UP"
  "homeend|ENTER ENTER PGDN PGDN END HOME END"
  "goto|ENTER ENTER G RIGHT RIGHT"
  "gotoenter|ENTER ENTER G RIGHT RIGHT ENTER PGDN"
  "gotoleft|ENTER ENTER LEFT LEFT LEFT ENTER"
  "position|ENTER ENTER PGDN PGDN W"
  "tab|ENTER ENTER G RIGHT ENTER TAB"
  "help|ENTER ENTER F1"
  "helph|ENTER ENTER H PGDN"
  "notes|ENTER ENTER PGDN N"
  "notes2|ENTER ENTER PGDN N N PGDN"
  "notes0|ENTER ENTER PGDN 0 N PGDN"
  "plain|ENTER ENTER APOS PGDN"
  "pic|ENTER ENTER P"
  "find|ENTER ENTER F \"salt\" ENTER"
  "findnext|ENTER ENTER F \"salt\" ENTER A A A"
  "finddown|ENTER ENTER PGDN PGDN F \"the\" DOWN A"
  "findnone|ENTER ENTER F \"zzzqqq\" ENTER"
  "findedit|ENTER ENTER F \"candle\" HOME CTRL+RIGHT DEL INS \"x\" LEFT BKSP"
  "bmmenu|ENTER ENTER B"
  "bmadd|ENTER ENTER PGDN B ENTER RIGHT RIGHT ENTER \"my mark\" ENTER"
  "bmlist|ENTER ENTER PGDN B ENTER RIGHT ENTER \"one\" ENTER PGDN PGDN B ENTER ENTER \"two\" ENTER BSLASH"
  "bmgo|ENTER ENTER PGDN B ENTER RIGHT ENTER \"one\" ENTER END BSLASH ENTER"
  "bmmodify|ENTER ENTER PGDN B ENTER RIGHT ENTER \"one\" ENTER B DOWN ENTER"
  "bmedit|ENTER ENTER PGDN B ENTER RIGHT ENTER \"one\" ENTER B DOWN ENTER E \"x\" ENTER"
  "bmdelete|ENTER ENTER PGDN B ENTER RIGHT ENTER \"one\" ENTER B DOWN ENTER D"
  "gotobm|ENTER ENTER PGDN B ENTER RIGHT ENTER \"one\" ENTER G DOWN ENTER ENTER"
  "scroll|ENTER ENTER SPACE WAIT:30"
  "scrollpause|ENTER ENTER SPACE WAIT:20 SPACE WAIT:20"
  "scrollfast|ENTER ENTER SPACE KP_PLUS KP_PLUS EQUALS WAIT:40 ESC"
  "scrollslow|ENTER ENTER SPACE MINUS MINUS WAIT:40 PGDN"
  "scrollmouse|ENTER ENTER LCLICK WAIT:30 RCLICK WAIT:20"
  "colours|ENTER ENTER D"
  "colourschange|ENTER ENTER D I UP RIGHT RIGHT RIGHT HOME"
  "colourskeep|ENTER ENTER D T RIGHT RIGHT ENTER PGDN"
  "coloursnext|ENTER ENTER D D D ESC"
  "margins|ENTER ENTER M"
  "marginschange|ENTER ENTER M RIGHT RIGHT RIGHT DOWN RIGHT RIGHT ENTER"
  "marginsend|ENTER ENTER M END DOWN END ENTER PGDN"
  "copy|ENTER ENTER C"
  "copyfirst|ENTER ENTER C RIGHT RIGHT"
  "copyfinal|ENTER ENTER C RIGHT ENTER RIGHT RIGHT RIGHT"
  "copybox|ENTER ENTER C RIGHT ENTER RIGHT RIGHT ENTER"
  "copyfile|ENTER ENTER C RIGHT ENTER PGDN RIGHT ENTER DOWN ENTER"
  "copyexisting|ENTER ENTER C ENTER ENTER DOWN ENTER C ENTER ENTER DOWN ENTER"
  "save|ENTER ENTER M RIGHT ENTER S"
  "quitmenu|ENTER ENTER ESC"
  "quitdown|ENTER ENTER Q DOWN DOWN"
  "quitsave|ENTER ENTER E ENTER"
  "quitkeep|ENTER ENTER D RIGHT ENTER ESC DOWN DOWN ENTER"
  "refuse|ENTER ENTER Z X SHIFT+F1 F12"
  "mono|ENTER ENTER PGDN"
)
for entry in "${scripts[@]}"; do
  name=${entry%%|*}; keys=${entry#*|}
  rm -rf "$work/b"; cp -r "$book" "$work/b"; rm -f "$work/b/KORVEN.CNF"
  extra=(); [ "$name" = mono ] && extra=(/m)
  (cd "$work/b" && "$korven" --headless --keys "$keys" --lpt1="$work/b/lpt1.txt" --dump "$out/$name.json" --shot "$out/$name.png" "${extra[@]}" >/dev/null 2>&1; echo "status $?" > "$out/$name.status")
  for f in "$work/b"/COPIED.* "$work/b/KORVEN.CNF" "$work/b/lpt1.txt"; do [ -f "$f" ] && cp "$f" "$out/$name.$(basename "$f")"; done
done
"$pack" dump --json "$book" > "$out/dump.json" 2>&1
"$pack" dump "$book" > "$out/dump.txt" 2>&1
i=0
for args in "" "--margins 5,5 --attrs" "--notes 2" "--notes 0 --margins 19,19"; do
  "$render" "$book" $args > "$out/render$i.txt" 2>&1; i=$((i+1))
done
echo "snapshot of $(ls "$out" | wc -l) files in $out"
