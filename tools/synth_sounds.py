#!/usr/bin/env python3
"""Synthesises the game's sounds into content/sounds/ as 16-bit mono PCM WAV files at 22050 Hz.

Every sound is built from oscillators, noise and envelopes with a fixed random seed, so running
the script again writes the same bytes. Only the standard library is used.

    python3 tools/synth_sounds.py [--out content/sounds]
"""

import argparse
import math
import os
import random
import struct
import wave

RATE = 22050
PEAK = 0.8  # every sound is normalised to this share of full scale, leaving headroom for mixing


# ---- building blocks -----------------------------------------------------------------------------

def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def envelope(n, attack, release, curve=1.0):
    """Linear attack over `attack` seconds, then a decay to zero over the rest shaped by `curve`."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        else:
            t = min(1.0, (i - a) / r)
            out.append((1.0 - t) ** curve)
    return out


def tone(freq_start, freq_end, seconds, shape="sine", vibrato=0.0, vibrato_rate=6.0):
    """An oscillator whose frequency glides exponentially from start to end."""
    n = int(round(seconds * RATE))
    phase = 0.0
    out = []
    for i in range(n):
        t = i / max(1, n - 1)
        f = freq_start * (freq_end / freq_start) ** t
        f *= 1.0 + vibrato * math.sin(2.0 * math.pi * vibrato_rate * i / RATE)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(2.0 * math.pi * p)
        elif shape == "triangle":
            v = 4.0 * abs(p - 0.5) - 1.0
        elif shape == "square":
            # a soft square: the first three odd harmonics only, so it does not buzz
            w = 2.0 * math.pi * p
            v = math.sin(w) + math.sin(3 * w) / 3.0 + math.sin(5 * w) / 5.0
        elif shape == "saw":
            w = 2.0 * math.pi * p
            v = sum(math.sin(k * w) / k for k in range(1, 7))
        else:
            raise ValueError(shape)
        out.append(v)
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(seconds * RATE)))]


def lowpass(samples, cutoff_start, cutoff_end=None):
    """One-pole low-pass whose cutoff glides linearly from start to end."""
    if cutoff_end is None:
        cutoff_end = cutoff_start
    out = []
    y = 0.0
    n = len(samples)
    for i, x in enumerate(samples):
        c = cutoff_start + (cutoff_end - cutoff_start) * i / max(1, n - 1)
        k = 1.0 - math.exp(-2.0 * math.pi * c / RATE)
        y += k * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def times(a, b):
    return [x * y for x, y in zip(a, b)]


def scale(samples, gain):
    return [x * gain for x in samples]


def mix(length_seconds, *parts):
    """Adds (offset seconds, samples) parts into one buffer of the given length."""
    out = [0.0] * int(round(length_seconds * RATE))
    for offset, samples in parts:
        start = int(round(offset * RATE))
        for i, v in enumerate(samples):
            j = start + i
            if 0 <= j < len(out):
                out[j] += v
    return out


def note(freq, seconds, shape="triangle", attack=0.005, curve=2.0, gain=1.0, vibrato=0.0):
    samples = tone(freq, freq, seconds, shape, vibrato)
    return scale(times(samples, envelope(len(samples), attack, seconds - attack, curve)), gain)


def midi(number):
    return 440.0 * 2.0 ** ((number - 69) / 12.0)


def normalise(samples, peak=PEAK):
    top = max(1e-9, max(abs(x) for x in samples))
    return [x * peak / top for x in samples]


def fade_edges(samples, seconds=0.004):
    """Short fades at both ends so a clip never starts or stops with a click."""
    n = min(len(samples) // 2, int(seconds * RATE))
    out = list(samples)
    for i in range(n):
        g = i / n
        out[i] *= g
        out[-1 - i] *= g
    return out


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(x * 32767))))) for x in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


# ---- the sounds ----------------------------------------------------------------------------------

def go():
    # two quick rising blips: "ready, go"
    return mix(0.34,
               (0.00, note(midi(76), 0.12, "square", gain=0.6)),
               (0.14, note(midi(83), 0.20, "square", gain=0.7)),
               (0.14, note(midi(88), 0.20, "sine", gain=0.4)))


def level_failed():
    # a falling, wobbling three-step "wah wah wah"
    parts = []
    for k, m in enumerate((67, 66, 65)):
        parts.append((k * 0.22, lowpass(note(midi(m), 0.22, "saw", attack=0.02, curve=1.0), 1600)))
    parts.append((0.66, lowpass(note(midi(64), 0.5, "saw", attack=0.02, curve=1.5, vibrato=0.02), 1400)))
    return mix(1.16, *parts)


def level_complete():
    # a bright major arpeggio with a bell on the last note
    parts = [(k * 0.11, note(midi(m), 0.35, "triangle")) for k, m in enumerate((72, 76, 79))]
    parts.append((0.33, note(midi(84), 0.8, "triangle", curve=3.0)))
    parts.append((0.33, note(midi(96), 0.8, "sine", curve=4.0, gain=0.3)))
    return mix(1.15, *parts)


def god_mode(rng):
    # a rising power-up sweep with a shimmer of filtered noise
    n = int(0.9 * RATE)
    sweep = tone(220.0, 880.0, 0.9, "square")
    tremolo = [0.75 + 0.25 * math.sin(2.0 * math.pi * 18.0 * i / RATE) for i in range(n)]
    body = times(times(sweep, tremolo), envelope(n, 0.05, 0.85, 1.2))
    shimmer = times(highpass(noise(0.9, rng), 3000), envelope(n, 0.4, 0.5, 1.0))
    return mix(0.9, (0.0, lowpass(body, 2500)), (0.0, scale(shimmer, 0.25)))


def suitcase_opening(rng):
    # the latch clicks, the lid pops, a little sparkle follows
    click = times(highpass(noise(0.02, rng), 2000), envelope(int(0.02 * RATE), 0.001, 0.019, 2.0))
    pop_len = 0.18
    pop = times(tone(420.0, 140.0, pop_len, "sine"), envelope(int(pop_len * RATE), 0.003, pop_len, 2.0))
    sparkle = [(0.12 + 0.05 * k, note(midi(m), 0.2, "sine", curve=3.0, gain=0.35))
               for k, m in enumerate((88, 91, 96))]
    return mix(0.45, (0.0, scale(click, 0.8)), (0.05, pop), *sparkle)


def obstacle_destroy(rng, pitch):
    # a crunchy crash: a low thump under a burst of noise whose brightness falls away
    length = 0.34
    n = int(length * RATE)
    burst = times(lowpass(noise(length, rng), 5000 * pitch, 400 * pitch), envelope(n, 0.002, 0.3, 2.5))
    thump = times(tone(140.0 * pitch, 45.0 * pitch, length, "sine"), envelope(n, 0.002, 0.2, 2.0))
    debris = []
    for _ in range(5):
        at = rng.uniform(0.04, 0.2)
        debris.append((at, note(rng.uniform(1500, 3000) * pitch, 0.03, "triangle", attack=0.001, gain=0.25)))
    return mix(length, (0.0, burst), (0.0, scale(thump, 1.2)), *debris)


def music(rng):
    # a two-bar loop at 120 beats a minute: bass, a plucked lead and soft hats. Every note ends
    # inside the loop, so it repeats without a seam.
    beat = 0.5
    length = 8 * beat
    parts = []
    bass = (48, 48, 55, 55, 53, 53, 55, 43)
    for k, m in enumerate(bass):
        parts.append((k * beat, lowpass(note(midi(m), beat * 0.9, "square", attack=0.01, curve=1.5, gain=0.5), 900)))
    lead = (72, None, 76, 79, 77, None, 76, 74, 72, 74, 76, None, 79, 77, 76, None)
    for k, m in enumerate(lead):
        if m is not None:
            parts.append((k * beat / 2, note(midi(m), beat * 0.45, "triangle", curve=2.5, gain=0.35)))
    for k in range(16):
        hat_len = 0.05
        hat = times(highpass(noise(hat_len, rng), 6000), envelope(int(hat_len * RATE), 0.001, hat_len, 3.0))
        parts.append((k * beat / 2, scale(hat, 0.25 if k % 2 else 0.12)))
    return mix(length, *parts)


def footstep(rng, pitch):
    length = 0.12
    n = int(length * RATE)
    thud = times(lowpass(noise(length, rng), 900 * pitch, 200 * pitch), envelope(n, 0.002, 0.1, 2.0))
    knock = times(tone(110.0 * pitch, 70.0 * pitch, length, "sine"), envelope(n, 0.002, 0.08, 2.0))
    return mix(length, (0.0, thud), (0.0, scale(knock, 0.6)))


def whoosh(rng):
    length = 0.32
    n = int(length * RATE)
    air = lowpass(highpass(noise(length, rng), 500), 800, 3500)
    swell = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    return times(air, swell)


def cheer():
    # a happy rising "woo-hoo": two sliding voiced tones with vibrato, then a chime
    first = lowpass(times(tone(midi(67), midi(74), 0.22, "saw", 0.015), envelope(int(0.22 * RATE), 0.02, 0.2, 1.0)), 2200)
    second = lowpass(times(tone(midi(72), midi(79), 0.3, "saw", 0.02), envelope(int(0.3 * RATE), 0.02, 0.28, 1.2)), 2400)
    chime = note(midi(91), 0.3, "sine", curve=3.0, gain=0.3)
    return mix(0.62, (0.0, first), (0.26, second), (0.3, chime))


def build(rng):
    """Name (path under the output folder) to samples, in a fixed order."""
    sounds = [
        ("Go.wav", go()),
        ("Level_Failed.wav", level_failed()),
        ("Level_Complete.wav", level_complete()),
        ("God_Mode.wav", god_mode(rng)),
        ("Suitcase_Opening.wav", suitcase_opening(rng)),
        ("Music.wav", music(rng)),
        ("Obstacle_Destroy_01.wav", obstacle_destroy(rng, 1.0)),
        ("Obstacle_Destroy_02.wav", obstacle_destroy(rng, 0.85)),
        ("Obstacle_Destroy_03.wav", obstacle_destroy(rng, 1.2)),
        ("characters/Footstep_01.wav", footstep(rng, 1.0)),
        ("characters/Footstep_02.wav", footstep(rng, 1.25)),
        ("characters/Whoosh.wav", whoosh(rng)),
        ("characters/Cheer.wav", cheer()),
    ]
    return sounds


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "content", "sounds"))
    args = parser.parse_args()

    rng = random.Random(20240611)
    total = 0
    for name, samples in build(rng):
        samples = normalise(samples)
        # the music loops, so its ends must meet without a fade that would pulse on every repeat
        if name != "Music.wav":
            samples = fade_edges(samples)
        path = os.path.join(args.out, name)
        write_wav(path, samples)
        size = os.path.getsize(path)
        total += size
        print(f"{name}: {len(samples) / RATE:.2f} s, {size} bytes")
    print(f"total: {total} bytes")


if __name__ == "__main__":
    main()
