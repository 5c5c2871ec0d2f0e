#!/usr/bin/env python3
"""Spectrogram of a recorded race: reads a mono WAV (16-bit PCM or 32-bit float, as OpenAL Soft's wave output
writes it), draws frequency (up to --top Hz, bottom to top) against time (left to right) as a PNG, and prints
the strongest frequency of a band every half second: the motor's high loop, to follow its pitch.

  ALSOFT_DRIVERS=wave ALSOFT_CONF=wave.conf build/release/tarvo ...   # [wave] file=race.wav, channels=mono
  python3 tools/sonogram/sonogram.py race.wav --out spectrogram.png --band 700 1300

Pure Python (no numpy): the signal is averaged down to about 4 × --top samples a second first, and only the
bins from --bottom to --top are computed.
"""
import argparse
import cmath
import math
import struct
import zlib


def read_wav(path):
    data = open(path, "rb").read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise SystemExit(f"{path}: not a WAV file")
    i, fmt, samples = 12, None, None
    while i + 8 <= len(data):
        cid, size = data[i:i + 4], struct.unpack("<I", data[i + 4:i + 8])[0]
        body = data[i + 8:i + 8 + size]
        if cid == b"fmt ":
            tag, channels, rate, _, _, bits = struct.unpack("<HHIIHH", body[:16])
            if tag == 0xFFFE:
                tag = struct.unpack("<H", body[24:26])[0]
            fmt = (tag, channels, rate, bits)
        elif cid == b"data":
            samples = body
        i += 8 + size + (size & 1)
    if fmt is None or samples is None:
        raise SystemExit(f"{path}: no format or no data chunk")
    tag, channels, rate, bits = fmt
    if channels != 1 or (tag, bits) not in ((1, 16), (3, 32)):
        raise SystemExit(f"{path}: needs mono 16-bit PCM or 32-bit float, found {channels} channels, {bits} bits")
    count = len(samples) // (bits // 8)
    if bits == 16:
        return rate, [v / 32768.0 for v in struct.unpack(f"<{count}h", samples[:count * 2])]
    return rate, list(struct.unpack(f"<{count}f", samples[:count * 4]))


def downsample(rate, signal, top):
    step = max(1, rate // int(4 * top))
    return rate / step, [sum(signal[k:k + step]) / step for k in range(0, len(signal) - step + 1, step)]


def spectra(rate, signal, window, hop, bottom, top):
    n = int(window * rate)
    hann = [0.5 - 0.5 * math.cos(2 * math.pi * k / n) for k in range(n)]
    rows = range(int(bottom * window), int(top * window))
    twiddle = [[cmath.exp(-2j * math.pi * b * k / n) for k in range(n)] for b in rows]
    out = []
    for start in range(0, len(signal) - n, int(hop * rate)):
        frame = [signal[start + k] * hann[k] for k in range(n)]
        out.append([abs(sum(f * t for f, t in zip(frame, row))) for row in twiddle])
    return out, 1.0 / window


def write_png(path, columns, scale):
    width, height = len(columns) * scale, len(columns[0]) * scale
    peak = max(max(c) for c in columns) or 1.0
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray([0])
        for column in columns:
            level = 20 * math.log10(max(column[y // scale] / peak, 1e-4))  # dB, -80 .. 0
            t = min(max((level + 60) / 60, 0.0), 1.0)
            pixel = bytes((int(255 * min(1, 2 * t)), int(255 * max(0, 2 * t - 1)), int(80 * (1 - t))))
            row += pixel * scale
        rows.append(bytes(row))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("wav")
    parser.add_argument("--out", required=True, help="PNG to write")
    parser.add_argument("--bottom", type=float, default=0.0, help="lowest frequency drawn, Hz")
    parser.add_argument("--top", type=float, default=1400.0, help="highest frequency drawn, Hz")
    parser.add_argument("--band", type=float, nargs=2, default=(700.0, 1300.0), help="band whose peak is printed, Hz")
    parser.add_argument("--window", type=float, default=0.1, help="analysis window, s")
    parser.add_argument("--hop", type=float, default=0.05, help="time between columns, s")
    parser.add_argument("--scale", type=int, default=2, help="pixels per column and per frequency bin")
    args = parser.parse_args()
    rate, signal = read_wav(args.wav)
    rate, signal = downsample(rate, signal, args.top)
    columns, resolution = spectra(rate, signal, args.window, args.hop, args.bottom, args.top)
    write_png(args.out, columns, args.scale)
    first = int(args.bottom / resolution)
    low, high = int(args.band[0] / resolution) - first, int(args.band[1] / resolution) - first
    every = max(1, round(0.5 / args.hop))
    print("time s  peak Hz  level dB")
    peak = max(max(c) for c in columns) or 1.0
    for i in range(0, len(columns), every):
        band = columns[i][low:high]
        k = max(range(len(band)), key=band.__getitem__)
        print(f"{i * args.hop:6.1f}  {(first + low + k) * resolution:7.0f}  {20 * math.log10(max(band[k] / peak, 1e-6)):8.1f}")


if __name__ == "__main__":
    main()
