#!/usr/bin/env bash
# Writes the game's music and sound effects into assets/Music/ (needs the Debian packages sox and
# lame): the two looping background tracks as MP3 under their fixed names (each a minute or more,
# so that the loop is not heard every few seconds), and the effects that Info/MusicInfo.csv names
# (win.wav, lose.wav, button.wav and one for each action and event of a level). sox runs
# repeatable (-R) and without dither (-D), so every run writes the same files.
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

# Title screen and world map: a light tune in C major over a walking bass. Its sections, in the
# order A B A' C A (each 32 beats), make a loop of about 67 s.
BEAT=0.42
M1_A="E5:1 G5:1 A5:1 G5:1  E5:1 D5:1 C5:2  D5:1 E5:1 G5:1 E5:1  D5:3 R:1
      E5:1 G5:1 A5:1 C6:1  B5:1 A5:1 G5:2  A5:1 G5:1 E5:1 D5:1  C5:3 R:1"
M1_B="A5:1 G5:1 F5:1 A5:1  G5:1 F5:1 E5:2  F5:1 E5:1 D5:1 F5:1  E5:3 R:1
      D5:1 E5:1 F5:1 G5:1  A5:1 B5:1 C6:2  B5:1 A5:1 G5:1 F5:1  G5:3 R:1"
M1_A2="E5:1 G5:1 A5:1 G5:1  E5:1 D5:1 C5:1 E5:1  D5:1 E5:1 G5:1 A5:1  G5:3 R:1
       E5:1 G5:1 A5:1 C6:1  D6:1 C6:1 A5:2  G5:1 A5:1 E5:1 D5:1  C5:3 R:1"
M1_C="C6:2 B5:1 A5:1  G5:2 E5:2  F5:2 A5:1 G5:1  E5:3 R:1
      D5:1 F5:1 A5:1 C6:1  B5:2 G5:2  A5:1 G5:1 F5:1 D5:1  C5:3 R:1"
B1_A="C3:2 G2:2  A2:2 E2:2  F2:2 C3:2  G2:2 B2:2  C3:2 G2:2  E2:2 A2:2  F2:2 G2:2  C3:4"
B1_B="F2:2 C3:2  C3:2 G2:2  D3:2 A2:2  A2:2 E2:2  D3:2 A2:2  F2:2 A2:2  G2:2 D3:2  G2:4"
B1_C="A2:2 E3:2  E2:2 B2:2  F2:2 C3:2  C3:2 G2:2  D3:2 A2:2  G2:2 D3:2  F2:2 G2:2  C3:4"
C1_A="C4:1 E4:1 G4:1 E4:1  A3:1 C4:1 E4:1 C4:1  F3:1 A3:1 C4:1 A3:1  G3:1 B3:1 D4:1 B3:1
      C4:1 E4:1 G4:1 E4:1  E3:1 A3:1 C4:1 A3:1  F3:1 A3:1 B3:1 D4:1  C4:2 G3:2"
C1_B="F3:1 A3:1 C4:1 A3:1  C4:1 E4:1 G4:1 E4:1  D4:1 F4:1 A4:1 F4:1  A3:1 C4:1 E4:1 C4:1
      D4:1 F4:1 A4:1 F4:1  F3:1 A3:1 C4:1 A3:1  G3:1 B3:1 D4:1 B3:1  G3:2 D4:2"
C1_C="A3:1 C4:1 E4:1 C4:1  E3:1 G3:1 B3:1 G3:1  F3:1 A3:1 C4:1 A3:1  C4:1 E4:1 G4:1 E4:1
      D4:1 F4:1 A4:1 F4:1  G3:1 B3:1 D4:1 B3:1  F3:1 A3:1 B3:1 D4:1  C4:2 G3:2"
# shellcheck disable=SC2086 # each score is a list of notes
voice "$tmp/m1.wav" triangle 0.9 $M1_A $M1_B $M1_A2 $M1_C $M1_A
# shellcheck disable=SC2086
voice "$tmp/b1.wav" sine 1.0 $B1_A $B1_B $B1_A $B1_C $B1_A
# shellcheck disable=SC2086
voice "$tmp/c1.wav" pluck 0.5 $C1_A $C1_B $C1_A $C1_C $C1_A
track "$out/BackGroundMusic1.mp3" "$tmp/m1.wav" "$tmp/b1.wav" "$tmp/c1.wav"

# Inside a level: a tiptoeing tune in A minor, plucked, over a staccato bass. Sections A B A C B A
# (64 beats each) make a loop of about 77 s.
BEAT=0.2
M2_A="R:4 E4:1 R:1 A4:1 R:1  C5:1 R:1 B4:1 A4:1 R:4  R:4 E4:1 R:1 G4:1 R:1  A4:1 R:1 G4:1 E4:1 R:4
      R:4 E4:1 R:1 A4:1 R:1  C5:1 R:1 D5:1 E5:1 R:4  D5:1 R:1 C5:1 R:1 B4:1 R:1 G4:1 R:1  A4:2 R:6"
M2_B="R:4 F4:1 R:1 A4:1 R:1  C5:1 R:1 A4:1 F4:1 R:4  R:4 G4:1 R:1 B4:1 R:1  D5:1 R:1 B4:1 G4:1 R:4
      R:4 E4:1 R:1 G#4:1 R:1  B4:1 R:1 D5:1 E5:1 R:4  E5:1 R:1 D5:1 R:1 B4:1 R:1 G#4:1 R:1  E4:2 R:6"
M2_C="A4:1 R:1 A4:1 R:1 C5:1 R:1 E5:1 R:1  D5:1 R:1 C5:1 R:1 B4:1 R:3  G4:1 R:1 G4:1 R:1 B4:1 R:1 D5:1 R:1
      C5:1 R:1 B4:1 R:1 A4:1 R:3  F4:1 R:1 A4:1 R:1 C5:1 R:1 F5:1 R:1  E5:1 R:1 D5:1 R:1 C5:1 R:1 B4:1 R:1
      A4:1 R:1 G#4:1 R:1 A4:2 R:4"
B2_A="A2:1 R:1 E3:1 R:1 A2:1 R:1 E3:1 R:1  A2:1 R:1 E3:1 R:1 G2:1 R:1 D3:1 R:1
      F2:1 R:1 C3:1 R:1 F2:1 R:1 C3:1 R:1  E2:1 R:1 B2:1 R:1 E2:1 R:1 G#2:1 R:1
      A2:1 R:1 E3:1 R:1 A2:1 R:1 E3:1 R:1  F2:1 R:1 C3:1 R:1 G2:1 R:1 D3:1 R:1
      E2:1 R:1 B2:1 R:1 E2:1 R:1 G#2:1 R:1  A2:1 R:1 E3:1 R:1 A2:2 R:2"
B2_B="F2:1 R:1 C3:1 R:1 F2:1 R:1 C3:1 R:1  G2:1 R:1 D3:1 R:1 G2:1 R:1 D3:1 R:1
      E2:1 R:1 B2:1 R:1 E2:1 R:1 B2:1 R:1  E2:1 R:1 G#2:1 R:1 B2:1 R:1 E3:1 R:1
      F2:1 R:1 C3:1 R:1 F2:1 R:1 C3:1 R:1  G2:1 R:1 D3:1 R:1 G2:1 R:1 D3:1 R:1
      E2:1 R:1 B2:1 R:1 E2:1 R:1 G#2:1 R:1  E2:1 R:1 B2:1 R:1 E2:2 R:2"
# shellcheck disable=SC2086
voice "$tmp/m2.wav" square 0.35 $M2_A $M2_B $M2_A $M2_C $M2_B $M2_A
# shellcheck disable=SC2086
voice "$tmp/b2.wav" pluck 1.0 $B2_A $B2_B $B2_A $B2_A $B2_B $B2_A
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

# --- the level's actions and events, one short effect each (rows 2 to 8, 10 and 13 to 21 of the
# sound table). Each is quiet beside the music, so that a walk of many steps does not tire.
effect() { # file sox-synth-arguments... (then its effects)
    local file=$1
    shift
    "${SOX[@]}" -n -r $RATE -c 1 -b 16 "$out/$file" "$@"
}
# Mixes the pieces into one effect and evens its loudness.
blend() { # file level pieces...
    local file=$1 level=$2
    shift 2
    "${SOX[@]}" -m "$@" -r $RATE -c 1 -b 16 "$out/$file" norm "$level"
}

# A step: a soft pat of the foot.
effect step.wav synth 0.06 brownnoise lowpass 900 fade q 0.002 0.06 0.05 norm -16
# A push: the box scrapes along the floor.
effect push.wav synth 0.4 brownnoise lowpass 450 tremolo 18 60 fade q 0.03 0.4 0.15 norm -9
# An ice box slides: a light hiss that glides.
effect slide.wav synth 0.5 pinknoise sinc 2500-6000 fade q 0.05 0.5 0.3 norm -15
# The ice melts on the fire: steam.
effect melt.wav synth 0.7 whitenoise vol 0.5 highpass 3000 fade q 0.02 0.7 0.5 norm -14
# A cage opens: a bright rising chime.
BEAT=0.06
voice "$tmp/cage1.wav" triangle 0.9 C6:1 E6:1 G6:1 C7:5
voice "$tmp/cage2.wav" sine 0.5 R:2 G5:1 C6:5
blend cage.wav -5 "$tmp/cage1.wav" "$tmp/cage2.wav"
# The switch: a click and two tones as the door opens.
BEAT=0.07
voice "$tmp/switch1.wav" square 0.35 E5:1 B5:3
"${SOX[@]}" -n -r $RATE -c 1 -b 16 "$tmp/switch2.wav" synth 0.02 whitenoise fade q 0.001 0.02 0.015 pad 0 0.26
blend switch.wav -8 "$tmp/switch1.wav" "$tmp/switch2.wav"
# A pick-up: a little sparkle.
BEAT=0.05
voice "$tmp/pick.wav" triangle 0.9 G5:1 D6:1 G6:3
"${SOX[@]}" "$tmp/pick.wav" -r $RATE -c 1 -b 16 "$out/pickup.wav" norm -7
# Seen by a guard: two sharp high notes, the "!" over its head.
BEAT=0.08
voice "$tmp/seen.wav" square 0.6 E6:1 R:0.3 A6:3
"${SOX[@]}" "$tmp/seen.wav" -r $RATE -c 1 -b 16 "$out/spotted.wav" norm -6
# Caught: a thud and a falling phrase.
BEAT=0.09
voice "$tmp/caught1.wav" sawtooth 0.5 C4:1 G3:1 C3:4
"${SOX[@]}" -n -r $RATE -c 1 -b 16 "$tmp/caught2.wav" synth 0.15 brownnoise lowpass 200 fade q 0.002 0.15 0.12 \
    pad 0 0.39
blend caught.wav -5 "$tmp/caught1.wav" "$tmp/caught2.wav"
# One star of a result: a ding.
BEAT=0.3
voice "$tmp/star1.wav" sine 0.9 E6:1
voice "$tmp/star2.wav" triangle 0.4 B6:1
blend star.wav -6 "$tmp/star1.wav" "$tmp/star2.wav"
# A blast (a bomb, a fire, a spin trap): a low boom.
"${SOX[@]}" -n -r $RATE -c 1 -b 16 "$tmp/boom1.wav" synth 0.8 brownnoise lowpass 300 fade q 0.005 0.8 0.7
"${SOX[@]}" -n -r $RATE -c 1 -b 16 "$tmp/boom2.wav" synth 0.5 sine 90-40 fade q 0.005 0.5 0.45 pad 0 0.3
blend blast.wav -3 "$tmp/boom1.wav" "$tmp/boom2.wav"
# The hero strains against what does not move: a dull knock.
"${SOX[@]}" -n -r $RATE -c 1 -b 16 "$tmp/bump1.wav" synth 0.14 sine 120-80 fade q 0.002 0.14 0.12
"${SOX[@]}" -n -r $RATE -c 1 -b 16 "$tmp/bump2.wav" synth 0.14 brownnoise lowpass 400 fade q 0.002 0.14 0.13
blend bump.wav -10 "$tmp/bump1.wav" "$tmp/bump2.wav"
# Coins: two quick bright plucks.
BEAT=0.06
voice "$tmp/coins.wav" pluck 0.9 B5:1 E6:4
"${SOX[@]}" "$tmp/coins.wav" -r $RATE -c 1 -b 16 "$out/coins.wav" norm -6
# The undo: a falling swoosh, as of time running back.
effect undo.wav synth 0.3 sine 1400-350 fade q 0.02 0.3 0.15 norm -10
# Three more moves: a quick rising run.
BEAT=0.05
voice "$tmp/extra.wav" triangle 0.9 C5:1 E5:1 G5:1 C6:1 E6:3
"${SOX[@]}" "$tmp/extra.wav" -r $RATE -c 1 -b 16 "$out/extra.wav" norm -7
# The blizzard: a gust of wind.
effect blizzard.wav synth 1.2 pinknoise sinc 600-2500 tremolo 5 50 fade q 0.3 1.2 0.6 norm -10
# A button that cannot act: a low double buzz.
BEAT=0.08
voice "$tmp/denied.wav" square 0.4 E3:1 R:0.5 E3:1.5
"${SOX[@]}" "$tmp/denied.wav" -r $RATE -c 1 -b 16 "$out/denied.wav" lowpass 1500 norm -10
