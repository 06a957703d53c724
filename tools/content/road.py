"""The road's curve, computed the way the engine's `Spline` builds it (centripetal Catmull-Rom in
Hermite form with mirrored phantom end points, measured by arc length), so that objects placed
at a road distance here sit on the road the runner follows."""

import math

SAMPLE_SPACING = 0.5  # finer than the engine's; distances agree to well under a unit


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def _mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def _length(a):
    return math.sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2])


class Road:
    def __init__(self, points):
        self.points = [tuple(float(c) for c in p) for p in points]
        self.segments = []
        count = len(self.points)
        for i in range(count - 1):
            p1, p2 = self.points[i], self.points[i + 1]
            p0 = self.points[i - 1] if i > 0 else _sub(_mul(p1, 2), p2)
            p3 = self.points[i + 2] if i + 2 < count else _sub(_mul(p2, 2), p1)
            d0 = math.sqrt(_length(_sub(p1, p0)))
            d1 = math.sqrt(_length(_sub(p2, p1)))
            d2 = math.sqrt(_length(_sub(p3, p2)))
            m1 = _mul(_add(_sub(_mul(_sub(p1, p0), 1 / d0), _mul(_sub(p2, p0), 1 / (d0 + d1))),
                           _mul(_sub(p2, p1), 1 / d1)), d1)
            m2 = _mul(_add(_sub(_mul(_sub(p2, p1), 1 / d1), _mul(_sub(p3, p1), 1 / (d1 + d2))),
                           _mul(_sub(p3, p2), 1 / d2)), d1)
            a = p1
            b = m1
            c = _add(_add(_add(_mul(p1, -3), _mul(m1, -2)), _mul(p2, 3)), _mul(m2, -1))
            d = _add(_add(_add(_mul(p1, 2), m1), _mul(p2, -2)), m2)
            self.segments.append((a, b, c, d))
        # (distance, segment, u) samples
        self.samples = [(0.0, 0, 0.0)]
        self.point_distances = [0.0]
        length = 0.0
        for s, seg in enumerate(self.segments):
            chord = _length(_sub(self.points[s + 1], self.points[s]))
            steps = max(8, int(math.ceil(chord / SAMPLE_SPACING)))
            previous = seg[0]
            for k in range(1, steps + 1):
                u = k / steps
                p = self._eval(seg, u)
                length += _length(_sub(p, previous))
                previous = p
                self.samples.append((length, s, u))
            self.point_distances.append(length)
        self.length = length

    @staticmethod
    def _eval(seg, u):
        a, b, c, d = seg
        return _add(a, _mul(_add(b, _mul(_add(c, _mul(d, u)), u)), u))

    def _param(self, distance):
        distance = min(max(distance, 0.0), self.length)
        lo, hi = 0, len(self.samples) - 1
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if self.samples[mid][0] < distance:
                lo = mid
            else:
                hi = mid
        d0, s0, u0 = self.samples[lo]
        d1, s1, u1 = self.samples[hi]
        p0 = s0 + u0
        p1 = s1 + u1
        t = 0.0 if d1 == d0 else (distance - d0) / (d1 - d0)
        param = p0 + (p1 - p0) * t
        s = min(int(param), len(self.segments) - 1)
        return s, param - s

    def position(self, distance):
        s, u = self._param(distance)
        return self._eval(self.segments[s], u)

    def tangent(self, distance):
        a = self.position(max(0.0, distance - 0.25))
        b = self.position(min(self.length, distance + 0.25))
        direction = _sub(b, a)
        size = _length(direction)
        return _mul(direction, 1 / size) if size > 0 else (0.0, 0.0, 1.0)

    def heading(self, distance):
        """Yaw in degrees of the road's direction at `distance` (0 along +Z, positive towards +X)."""
        t = self.tangent(distance)
        return math.degrees(math.atan2(t[0], t[2]))
