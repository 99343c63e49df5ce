#!/usr/bin/env bash
# Writes short placeholder sounds under assets/Music/ (needs the Debian packages sox and lame):
# the two looping background tracks as MP3 and the effects that Info/MusicInfo.csv names as WAV.
# Real music replaces them later under the same names.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/assets/Music"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A tune: one synthesised note per argument ("C4:0.25" is C4 for a quarter of a second).
tune() { # file, wave, notes...
    local file=$1 wave=$2
    shift 2
    local parts=()
    local i=0
    for note in "$@"; do
        sox -n -r 22050 -c 1 -b 16 "$tmp/n$i.wav" synth "${note#*:}" "$wave" "${note%%:*}" fade 0.01 "${note#*:}" 0.05 vol 0.5
        parts+=("$tmp/n$i.wav")
        i=$((i + 1))
    done
    sox "${parts[@]}" "$file"
    rm -f "${parts[@]}"
}

tune "$tmp/menu.wav" triangle C4:0.4 E4:0.4 G4:0.4 E4:0.4 F4:0.4 A4:0.4 G4:0.8 C4:0.4 E4:0.4 G4:0.4 C5:0.8
tune "$tmp/battle.wav" square A3:0.3 C4:0.3 E4:0.3 C4:0.3 G3:0.3 B3:0.3 D4:0.3 B3:0.3 A3:0.3 E4:0.3 A4:0.6
lame --quiet -m m -b 64 "$tmp/menu.wav" "$out/BackGroundMusic1.mp3"
lame --quiet -m m -b 64 "$tmp/battle.wav" "$out/BackGroundMusic2.mp3"

tune "$out/win.wav" sine C5:0.12 E5:0.12 G5:0.12 C6:0.3
tune "$out/lose.wav" sine G4:0.18 E4:0.18 C4:0.4
tune "$out/button.wav" sine A5:0.06
