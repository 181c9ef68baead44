#!/usr/bin/env python3
"""Makes the game's sounds: the twelve effect clips and the background music, synthesised from scratch.

    python3 tools/sounds/make_sounds.py            writes data/sounds/**.ogg and data/sounds/clips.json
    python3 tools/sounds/make_sounds.py --check    checks that clips.json holds each file's real length

Every clip is made sample by sample (Python's standard library only), written as a WAV file and encoded
to Ogg Vorbis with oggenc (Debian package vorbis-tools, needed only here, never by the build). The effects
are mono at 44.1 kHz and last exactly as long as the moments of the game they belong to (the game counts
those lengths to know when an effect is over); the music is mono at 22.05 kHz, 40 s long (sixteen bars at
96 beats a minute) and loops seamlessly: every note that rings past the end is folded back onto the
start. The clip table is written from the encoded files' own lengths, so the headless runs count exactly
what the window plays.
"""
import json
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SOUNDS = os.path.join(ROOT, "data", "sounds")
TABLE = os.path.join(SOUNDS, "clips.json")
SFX_RATE = 44100
MUSIC_RATE = 22050
TAU = 2 * math.pi


# ---- building blocks ----

def silence(seconds, rate=SFX_RATE):
    return [0.0] * int(round(seconds * rate))


def env(t, attack, decay):
    """A note's loudness: a short rise, then an exponential fall."""
    if t < 0:
        return 0.0
    rise = min(1.0, t / attack) if attack > 0 else 1.0
    return rise * math.exp(-t / decay)


def add_tone(buf, start, length, freq, amp, attack=0.005, decay=0.2, rate=SFX_RATE, glide=None, harmonics=(1.0,),
             wrap=False):
    """Adds a note: `freq` (or a glide from freq to `glide` over the note), with the given harmonic weights."""
    n = int(length * rate)
    s0 = int(start * rate)
    phase = 0.0
    for i in range(n):
        t = i / rate
        f = freq if glide is None else freq + (glide - freq) * min(1.0, t / length)
        phase += TAU * f / rate
        v = sum(w * math.sin(phase * (k + 1)) for k, w in enumerate(harmonics))
        j = s0 + i
        if wrap:
            j %= len(buf)
        elif j >= len(buf):
            break
        buf[j] += amp * env(t, attack, decay) * v * edge(t, length)


def edge(t, length, ramp=0.004):
    """Ramps at both ends of a note so that it starts and stops without a click."""
    return max(0.0, min(1.0, t / ramp, (length - t) / ramp))


def add_noise(buf, start, length, amp, attack, decay, lowpass=0.3, highpass=0.0, wobble=0.0, seed=1):
    """Adds filtered noise: a one-pole low-pass (0..1, smaller is darker), an optional high-pass, and an
    optional loudness wobble (strokes per second)."""
    rnd = random.Random(seed)
    n = int(length * SFX_RATE)
    s0 = int(start * SFX_RATE)
    lp = hp_prev = hp = 0.0
    for i in range(n):
        t = i / SFX_RATE
        x = rnd.uniform(-1, 1)
        lp += lowpass * (x - lp)
        y = lp
        if highpass > 0:
            hp = highpass * (hp + y - hp_prev)
            hp_prev = y
            y = hp
        w = 1.0 if wobble == 0 else 0.55 + 0.45 * math.sin(TAU * wobble * t - math.pi / 2)
        j = s0 + i
        if j >= len(buf):
            break
        buf[j] += amp * env(t, attack, decay) * w * y * edge(t, length)


def normalise(buf, peak=0.8):
    top = max(1e-9, max(abs(v) for v in buf))
    return [v * peak / top for v in buf]


def fade_out(buf, seconds, rate=SFX_RATE):
    n = min(len(buf), int(seconds * rate))
    for i in range(n):
        buf[len(buf) - n + i] *= 1 - i / n
    return buf


# ---- the effects: each as long as the table has always said ----

def button():  # a soft pop
    b = silence(0.25)
    add_tone(b, 0, 0.2, 720, 1.0, attack=0.002, decay=0.045, glide=260, harmonics=(1.0, 0.25))
    return b


def thermometer():  # three little beeps and a longer one: the reading is done
    b = silence(1.8)
    for k in range(3):
        add_tone(b, 0.1 + 0.35 * k, 0.12, 1568, 0.6, attack=0.004, decay=0.5, harmonics=(1.0, 0.15))
    add_tone(b, 1.15, 0.5, 2093, 0.6, attack=0.004, decay=0.6, harmonics=(1.0, 0.15))
    return fade_out(b, 0.1)


def heart_beat():  # lub-dub, twice
    b = silence(2.4)
    for beat in (0.08, 1.28):
        add_tone(b, beat, 0.3, 70, 1.0, attack=0.006, decay=0.07, glide=45, harmonics=(1.0, 0.4, 0.1))
        add_tone(b, beat + 0.26, 0.28, 62, 0.75, attack=0.006, decay=0.06, glide=42, harmonics=(1.0, 0.4, 0.1))
    return b


def x_ray():  # the machine hums and a soft whine rises while the picture is taken
    b = silence(2.5)
    n = len(b)
    for i in range(n):
        t = i / SFX_RATE
        swell = min(1.0, t / 0.3) * min(1.0, (2.5 - t) / 0.4)
        hum = 0.5 * math.sin(TAU * 110 * t) + 0.25 * math.sin(TAU * 220 * t) + 0.1 * math.sin(TAU * 330 * t)
        whine = 0.18 * math.sin(TAU * (600 * t + 150 * t * t))
        b[i] = swell * (hum * (0.8 + 0.2 * math.sin(TAU * 6 * t)) + whine)
    return b


def injection():  # a quick sting: a bright rising note with a breath of air
    b = silence(0.9)
    add_tone(b, 0.0, 0.35, 1300, 0.7, attack=0.003, decay=0.12, glide=2000, harmonics=(1.0, 0.2))
    add_noise(b, 0.0, 0.25, 0.25, attack=0.002, decay=0.05, lowpass=0.6, highpass=0.9, seed=3)
    add_tone(b, 0.3, 0.55, 880, 0.25, attack=0.02, decay=0.2, harmonics=(1.0,))
    return b


def injection_insert():  # a squish
    b = silence(0.6)
    add_noise(b, 0.0, 0.5, 0.9, attack=0.02, decay=0.12, lowpass=0.08, wobble=4, seed=5)
    add_tone(b, 0.0, 0.45, 380, 0.5, attack=0.01, decay=0.12, glide=140, harmonics=(1.0, 0.3))
    return b


def light():  # a bright chime
    b = silence(0.7)
    for f, a in ((1318.5, 0.6), (1975.5, 0.35), (2637, 0.2), (3640, 0.1)):
        add_tone(b, 0.0, 0.7, f, a, attack=0.002, decay=0.22)
    add_tone(b, 0.09, 0.6, 1760, 0.35, attack=0.002, decay=0.18)
    return fade_out(b, 0.08)


def cotton_rub():  # soft rubbing, back and forth
    b = silence(0.8)
    add_noise(b, 0.0, 0.8, 1.0, attack=0.03, decay=2.0, lowpass=0.25, highpass=0.7, wobble=5, seed=7)
    return fade_out(b, 0.1)


def stitch():  # a snip
    b = silence(0.5)
    for at in (0.04, 0.2):
        add_noise(b, at, 0.08, 1.0, attack=0.001, decay=0.012, lowpass=0.9, highpass=0.95, seed=int(at * 100))
        add_tone(b, at, 0.06, 3200, 0.25, attack=0.001, decay=0.015)
    return b


def snap():  # a snap
    b = silence(0.4)
    add_noise(b, 0.0, 0.06, 1.0, attack=0.0005, decay=0.008, lowpass=0.95, highpass=0.8, seed=11)
    add_tone(b, 0.0, 0.2, 220, 0.6, attack=0.001, decay=0.04, glide=120, harmonics=(1.0, 0.3))
    return b


def dropper():  # a drip, then a smaller one
    b = silence(0.5)
    add_tone(b, 0.02, 0.14, 500, 1.0, attack=0.002, decay=0.04, glide=1500)
    add_tone(b, 0.26, 0.12, 620, 0.5, attack=0.002, decay=0.035, glide=1700)
    return b


def bandage():  # a soft wrap
    b = silence(0.9)
    add_noise(b, 0.0, 0.9, 1.0, attack=0.25, decay=0.35, lowpass=0.12, seed=13)
    add_noise(b, 0.35, 0.5, 0.5, attack=0.15, decay=0.2, lowpass=0.1, seed=17)
    return fade_out(b, 0.15)


def oops():  # the guidance's soft "not there": two low, round notes stepping down
    b = silence(0.45)
    add_tone(b, 0.0, 0.18, 440, 0.7, attack=0.01, decay=0.12, glide=-40, harmonics=(1.0, 0.2))
    add_tone(b, 0.17, 0.25, 330, 0.7, attack=0.01, decay=0.16, glide=-30, harmonics=(1.0, 0.2))
    return fade_out(b, 0.08)


EFFECTS = {
    "sfx/buttonSound": button,
    "sfx/thermometer": thermometer,
    "sfx/heartBeat": heart_beat,
    "sfx/xRaySound": x_ray,
    "sfx/injection": injection,
    "sfx/injectionInsert": injection_insert,
    "sfx/LightSound": light,
    "sfx/cottonRub": cotton_rub,
    "sfx/stitch": stitch,
    "sfx/snapSound": snap,
    "sfx/dropper": dropper,
    "sfx/bandage": bandage,
    "sfx/oops": oops,
}


# ---- the music: C G Am F, four times, a music box over a soft bass ----

BEAT = 60 / 96
BARS = 16
MUSIC_SECONDS = BARS * 4 * BEAT  # 40 s
CHORDS = [(48, 52, 55), (43, 47, 50), (45, 48, 52), (41, 45, 48)]  # MIDI notes: C, G, Am, F
# The tune, one bar per chord: (beat in the bar, note); four phrases, the last one coming home.
PHRASES = [
    [[(0, 72), (1, 76), (2, 79), (3, 76)], [(0, 74), (1, 71), (2, 74), (3, 79)],
     [(0, 76), (1, 72), (2, 69), (3, 72)], [(0, 72), (1, 69), (2, 77), (3, 76)]],
    [[(0, 79), (1.5, 77), (2, 76), (3, 74)], [(0, 74), (1, 79), (2, 74), (3, 71)],
     [(0, 72), (1, 76), (2, 81), (3, 79)], [(0, 77), (1, 76), (2, 74), (3, 72)]],
    [[(0, 76), (0.5, 77), (1, 79), (2, 84), (3, 79)], [(0, 79), (1, 74), (2, 71), (3, 74)],
     [(0, 76), (1, 81), (2, 76), (3, 72)], [(0, 77), (1, 81), (2, 79), (3, 77)]],
    [[(0, 76), (1, 79), (2, 76), (3, 72)], [(0, 74), (1, 79), (2, 77), (3, 74)],
     [(0, 72), (1, 76), (2, 72), (3, 69)], [(0, 72), (2, 74), (3, 71)]],
]


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12)


def music():
    b = [0.0] * int(round(MUSIC_SECONDS * MUSIC_RATE))
    for bar in range(BARS):
        t0 = bar * 4 * BEAT
        chord = CHORDS[bar % 4]
        # Bass: the root on beats one and three.
        for beat in (0, 2):
            add_tone(b, t0 + beat * BEAT, 2 * BEAT, midi(chord[0] - 12), 0.35, attack=0.01, decay=0.5,
                     rate=MUSIC_RATE, harmonics=(1.0, 0.3), wrap=True)
        # Soft broken chord in eighths.
        for k in range(8):
            note = chord[[0, 1, 2, 1][k % 4]] + 12
            add_tone(b, t0 + k * BEAT / 2, BEAT, midi(note), 0.12, attack=0.005, decay=0.18, rate=MUSIC_RATE,
                     harmonics=(1.0, 0.2), wrap=True)
        # The tune, a music box: a clear partial and a little bell above it.
        for beat, note in PHRASES[bar // 4][bar % 4]:
            add_tone(b, t0 + beat * BEAT, 1.6 * BEAT, midi(note), 0.3, attack=0.004, decay=0.35, rate=MUSIC_RATE,
                     harmonics=(1.0, 0.0, 0.12, 0.0, 0.05), wrap=True)
    return normalise(b, 0.6)


# ---- files ----

def write_wav(path, samples, rate):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in samples))


def encode(samples, rate, out, quality):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "clip.wav")
        write_wav(wav, samples, rate)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        subprocess.run(["oggenc", "--quiet", "-q", str(quality), "--discard-comments", "-o", out, wav], check=True)


def ogg_length(path):
    """Seconds of an Ogg Vorbis file: the last page's granule position over the rate in its first header."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"OggS":
        raise ValueError(path + " is not an Ogg file")
    header = data.find(b"\x01vorbis")
    rate = struct.unpack_from("<I", data, header + 12)[0]
    last = data.rfind(b"OggS")
    granule = struct.unpack_from("<q", data, last + 6)[0]
    return granule / rate


def lengths():
    """Each clip's length from its file, for every effect and the music."""
    out = {}
    for name in list(EFFECTS) + ["music/background"]:
        out[name] = round(ogg_length(os.path.join(SOUNDS, name + ".ogg")), 4)
    return out


def write_table(table):
    lines = [f'  "{name}": {length}' for name, length in table.items()]
    with open(TABLE, "w") as f:
        f.write('{"clips": {\n' + ",\n".join(lines) + "\n}}\n")


def check():
    with open(TABLE) as f:
        listed = json.load(f)["clips"]
    problems = []
    for name, length in lengths().items():
        if name not in listed:
            problems.append(f"{name}: in the sounds folder but not in clips.json")
        elif abs(listed[name] - length) > 1e-3:
            problems.append(f"{name}: clips.json says {listed[name]} s, the file lasts {length} s")
    for p in problems:
        print(p)
    print("sound lengths: " + ("match their files" if not problems else f"{len(problems)} problem(s)"))
    return 1 if problems else 0


def main():
    if "--check" in sys.argv[1:]:
        return check()
    if not shutil.which("oggenc"):
        print("oggenc is missing; install it with: apt-get install -y vorbis-tools")
        return 1
    for name, make in EFFECTS.items():
        encode(normalise(make(), 0.8), SFX_RATE, os.path.join(SOUNDS, name + ".ogg"), 2)
    encode(music(), MUSIC_RATE, os.path.join(SOUNDS, "music", "background.ogg"), 0)
    write_table(lengths())
    print("wrote", len(EFFECTS) + 1, "clips and", os.path.relpath(TABLE, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
