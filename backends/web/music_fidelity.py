#!/usr/bin/python3
"""How far a copy of a music track is from the desktop's, by its band energies (docs/web.md, "The
music"): both decoded to 48 kHz mono and aligned, cut into 21 ms frames; in each third-octave band
from 50 Hz to 20 kHz the energy in dB (floored 90 dB under the track's loudest band and frame); per
band, the mean absolute difference from the desktop's over the frames where either is above the
floor. Prints the mean over the bands up to 16 kHz, the worst of those bands, and the bandwidth:
the highest band whose mean level is within 10 dB of the desktop's. A measure of the spectrum
over time, not a listening test: it sees a lost band or a band's level gone wrong, not how a
codec's noise is masked.

    python3 music_fidelity.py DESKTOP_TRACK COPY...

Needs Debian's python3-numpy, lame, opus-tools (opusdec) and sox; not part of the build.
"""
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

import numpy as np


def decode(path: Path, scratch: Path) -> np.ndarray:
    """The track as 48 kHz mono samples, Opus or MP3 by its content (the page's copy keeps the name)."""
    raw = scratch / (path.name + ".raw.wav")
    out = scratch / (path.name + ".48k.wav")
    if path.read_bytes()[:4] == b"OggS":
        subprocess.run(["opusdec", "--quiet", "--rate", "48000", str(path), str(raw)], check=True)
    else:
        subprocess.run(["lame", "--quiet", "--decode", str(path), str(raw)], check=True)
    subprocess.run(["sox", str(raw), "-r", "48000", "-c", "1", "-b", "16", str(out)], check=True)
    with wave.open(str(out)) as w:
        return np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768


def align(ref: np.ndarray, x: np.ndarray) -> tuple[np.ndarray, np.ndarray]:
    """The copy shifted to line up with the desktop's (codecs add a delay), both cut to one length."""
    n = 48000 * 4
    a, b = ref[48000:48000 + n], x[48000 - 4800:48000 + n + 4800]
    c = np.correlate(b, a, mode="valid")
    shift = int(np.argmax(c)) - 4800
    x = x[shift:] if shift > 0 else np.concatenate([np.zeros(-shift), x])
    m = min(len(ref), len(x))
    return ref[:m], x[:m]


def bands(signal: np.ndarray) -> tuple[np.ndarray, np.ndarray]:
    """The third-octave bands' centres, and each frame's energy in each of them in dB."""
    frame, hop = 1024, 512
    count = (len(signal) - frame) // hop
    idx = np.arange(frame)[None, :] + hop * np.arange(count)[:, None]
    power = np.abs(np.fft.rfft(signal[idx] * np.hanning(frame), axis=1)) ** 2
    freqs = np.fft.rfftfreq(frame, 1 / 48000)
    centres = 1000 * 2.0 ** (np.arange(-13, 14) / 3)  # 50 Hz .. 20 kHz
    out = []
    for c in centres:
        sel = (freqs >= c / 2 ** (1 / 6)) & (freqs < c * 2 ** (1 / 6))
        out.append(power[:, sel].sum(axis=1) if sel.any() else np.zeros(count))
    return centres, 10 * np.log10(np.array(out).T + 1e-20)


def compare(reference: Path, copy: Path) -> tuple[float, float, float]:
    with tempfile.TemporaryDirectory() as scratch:
        ref, x = align(decode(reference, Path(scratch)), decode(copy, Path(scratch)))
    centres, rb = bands(ref)
    _, xb = bands(x)
    floor = rb.max() - 90
    rb, xb = np.maximum(rb, floor), np.maximum(xb, floor)
    diffs, width = [], 0
    for i, c in enumerate(centres):
        live = (rb[:, i] > floor) | (xb[:, i] > floor)
        d = np.abs(rb[live, i] - xb[live, i]).mean() if live.any() else 0.0
        if c <= 16000:
            diffs.append(d)
        if rb[:, i].mean() - xb[:, i].mean() < 10 and rb[:, i].mean() > floor + 1:
            width = c
    return float(np.mean(diffs)), float(np.max(diffs)), width


def main(argv: list[str]) -> int:
    if len(argv) < 3:
        print("usage: music_fidelity.py DESKTOP_TRACK COPY...", file=sys.stderr)
        return 2
    for copy in argv[2:]:
        mean, worst, width = compare(Path(argv[1]), Path(copy))
        print(f"{copy}: {Path(copy).stat().st_size} bytes, mean {mean:.2f} dB, worst band {worst:.2f} dB, "
              f"bandwidth {width / 1000:.1f} kHz")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
