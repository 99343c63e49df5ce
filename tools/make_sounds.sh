#!/usr/bin/env bash
# Writes the game's music and sound effects into assets/Music/ (needs the Debian packages sox and
# lame): the two looping background tracks as MP3 under their fixed names, and the effects that
# Info/MusicInfo.csv names (win.wav, lose.wav, button.wav). sox runs repeatable (-R) and without
# dither (-D), so every run writes the same files.
#
#   bash tools/make_sounds.sh
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/assets/Music"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
RATE=44100
SOX=(sox -R -D)

# One voice: notes are NAME:BEATS ("E5:1"), R:BEATS is a rest; BEAT is the length of one beat.
voice() { # file wave volume notes...
    local file=$1 wave=$2 volume=$3
    shift 3
    local parts=() i=0 name beats length
    for note in "$@"; do
        name=${note%%:*}
        beats=${note#*:}
        length=$(echo "$BEAT * $beats" | bc -l)
        if [[ $name == R ]]; then
            "${SOX[@]}" -n -r $RATE -c 1 -b 16 "$tmp/p$i.wav" trim 0 "$length"
        else
            "${SOX[@]}" -n -r $RATE -c 1 -b 16 "$tmp/p$i.wav" synth "$length" "$wave" "$name" \
                fade q 0.008 "$length" "$(echo "$length * 0.3" | bc -l)" vol "$volume"
        fi
        parts+=("$tmp/p$i.wav")
        i=$((i + 1))
    done
    "${SOX[@]}" "${parts[@]}" "$file"
    rm -f "${parts[@]}"
}

# Mixes voices into one track, evens out its loudness and encodes it.
track() { # mp3 voices...
    local mp3=$1
    shift
    "${SOX[@]}" -m "$@" "$tmp/mix.wav" norm -4
    lame --quiet --noreplaygain -m m -b 96 "$tmp/mix.wav" "$mp3"
}

# Title screen and world map: a light tune in C major over a walking bass.
BEAT=0.42
voice "$tmp/m1.wav" triangle 0.9 \
    E5:1 G5:1 A5:1 G5:1  E5:1 D5:1 C5:2  D5:1 E5:1 G5:1 E5:1  D5:3 R:1 \
    E5:1 G5:1 A5:1 C6:1  B5:1 A5:1 G5:2  A5:1 G5:1 E5:1 D5:1  C5:3 R:1
voice "$tmp/b1.wav" sine 1.0 \
    C3:2 G2:2  A2:2 E2:2  F2:2 C3:2  G2:2 B2:2 \
    C3:2 G2:2  E2:2 A2:2  F2:2 G2:2  C3:4
voice "$tmp/c1.wav" pluck 0.5 \
    C4:1 E4:1 G4:1 E4:1  A3:1 C4:1 E4:1 C4:1  F3:1 A3:1 C4:1 A3:1  G3:1 B3:1 D4:1 B3:1 \
    C4:1 E4:1 G4:1 E4:1  E3:1 A3:1 C4:1 A3:1  F3:1 A3:1 B3:1 D4:1  C4:2 G3:2
track "$out/BackGroundMusic1.mp3" "$tmp/m1.wav" "$tmp/b1.wav" "$tmp/c1.wav"

# Inside a level: a tiptoeing tune in A minor, plucked, over a staccato bass.
BEAT=0.2
voice "$tmp/m2.wav" square 0.35 \
    R:4 E4:1 R:1 A4:1 R:1  C5:1 R:1 B4:1 A4:1 R:4  R:4 E4:1 R:1 G4:1 R:1  A4:1 R:1 G4:1 E4:1 R:4 \
    R:4 E4:1 R:1 A4:1 R:1  C5:1 R:1 D5:1 E5:1 R:4  D5:1 R:1 C5:1 R:1 B4:1 R:1 G4:1 R:1  A4:2 R:6
voice "$tmp/b2.wav" pluck 1.0 \
    A2:1 R:1 E3:1 R:1 A2:1 R:1 E3:1 R:1  A2:1 R:1 E3:1 R:1 G2:1 R:1 D3:1 R:1 \
    F2:1 R:1 C3:1 R:1 F2:1 R:1 C3:1 R:1  E2:1 R:1 B2:1 R:1 E2:1 R:1 G#2:1 R:1 \
    A2:1 R:1 E3:1 R:1 A2:1 R:1 E3:1 R:1  F2:1 R:1 C3:1 R:1 G2:1 R:1 D3:1 R:1 \
    E2:1 R:1 B2:1 R:1 E2:1 R:1 G#2:1 R:1  A2:1 R:1 E3:1 R:1 A2:2 R:2
track "$out/BackGroundMusic2.mp3" "$tmp/m2.wav" "$tmp/b2.wav"

# A level won: a rising arpeggio with a bright top.
BEAT=0.1
voice "$tmp/w1.wav" triangle 0.9 C5:1 E5:1 G5:1 C6:5
voice "$tmp/w2.wav" pluck 0.7 R:3 E6:1 G6:4
"${SOX[@]}" -m "$tmp/w1.wav" "$tmp/w2.wav" -r $RATE -c 1 -b 16 "$out/win.wav" norm -3

# A level lost: a sinking phrase.
BEAT=0.22
voice "$tmp/l1.wav" triangle 0.9 G4:1 F#4:1 F4:1 E4:4
"${SOX[@]}" "$tmp/l1.wav" -r $RATE -c 1 -b 16 "$out/lose.wav" norm -3

# A button: a short soft blip.
"${SOX[@]}" -n -r $RATE -c 1 -b 16 "$out/button.wav" synth 0.07 sine 1046.5 sine 1568 \
    fade q 0.003 0.07 0.05 norm -6
