/*
 * Generates, filters, mixes and levels sample buffers for synthesised sounds. Sources and filters
 * work one sample at a time and keep their state between calls, while the effects and mixers work
 * on whole buffers and lengthen them when a tail or an offset needs room. Finish comes after
 * mixing, since it measures the complete sound to choose its gain. Emit comes last and converts
 * the result to the rate and channel layout of the catalogue entry.
 */
#include "assets/sound/synth_kit.h"

#include <algorithm>
#include <array>

namespace snd {

std::uint64_t Seed(const char* text) {
  std::uint64_t h = 1469598103934665603ULL;
  for (const char* p = text; *p; ++p) {
    // The cast makes bytes above 127 hash alike whether char is signed or not.
    h ^= std::uint8_t(*p);
    h *= 1099511628211ULL;
  }
  return h;
}

// ---- Oscillators -------------------------------------------------------------

namespace {
constexpr int kSinSize = 4096;
// Built once, on first use. The extra last entry repeats the start of the cycle, so interpolation
// can read i + 1 without wrapping.
const std::array<float, kSinSize + 1>& SinTable() {
  static const std::array<float, kSinSize + 1> table = [] {
    std::array<float, kSinSize + 1> t{};
    for (int i = 0; i <= kSinSize; ++i) t[i] = float(std::sin(kTau * i / kSinSize));
    return t;
  }();
  return table;
}

// Correction that rounds off a jump at the phase wrap, nonzero only within one step dt on either
// side. It runs from 0 up to 1 just before the wrap and from -1 back to 0 just after it. A saw
// therefore passes through 0 at the wrap: -1 - (-1) just after, 1 - 1 just before.
double Blep(double t, double dt) {
  if (dt <= 0) return 0.0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

double SinCycles(double x) {
  const auto& t = SinTable();
  // Subtracting the floor handles negative input too: -0.25 becomes 0.75, which is table index
  // 3072.
  double f = (x - std::floor(x)) * kSinSize;
  int i = int(f);
  // For a tiny negative x the subtraction can round to exactly 1.0. The index then stays at the
  // last interval and frac becomes 1, which reads the final entry.
  if (i >= kSinSize) i = kSinSize - 1;
  double frac = f - i;
  return t[i] + (t[i + 1] - t[i]) * frac;
}

double BlepSaw(double phase, double dt) { return 2.0 * phase - 1.0 - Blep(phase, dt); }

double BlepSquare(double phase, double dt, double width) {
  double v = phase < width ? 1.0 : -1.0;
  v += Blep(phase, dt);
  // Shifts the phase so that its wrap falls where the wave drops, at phase == width. The drop is
  // the opposite jump to the rise at 0, hence the subtraction.
  double p2 = phase + 1.0 - width;
  p2 -= std::floor(p2);
  v -= Blep(p2, dt);
  return v;
}

// Each partial is a point rotating by w per sample and shrinking by r, so the inner loop needs no
// sine or exponential calls. Its y part is the output and starts at 0, which makes each partial
// begin as a sine. Samples are added to what out already holds.
void AddPartials(Mono& out, std::size_t offset, const std::vector<Partial>& ps, double rate,
                 double gain, double attackSec, double maxSec) {
  const std::size_t attack = std::max<std::size_t>(1, Samples(attackSec, rate));
  for (const Partial& p : ps) {
    // The limit is 0.45 of the rate, a little below Nyquist: 19845 Hz at 44100.
    if (p.hz <= 0 || p.hz >= rate * 0.45 || p.amp == 0) continue;
    // Rings until about -80 dB.
    std::size_t n = Samples(std::min(maxSec, p.t60 * 1.35), rate);
    if (offset + n > out.size()) out.resize(offset + n, 0.0f);
    const double w = kTau * p.hz / rate;
    const double c = std::cos(w), s = std::sin(w);
    // After t60 * rate steps the product of all r is exp(-6.907755), or 0.001, which is -60 dB.
    const double r = std::exp(-6.907755 / (p.t60 * rate));
    double x = 1.0, y = 0.0;
    const double a = p.amp * gain;
    for (std::size_t i = 0; i < n; ++i) {
      double env = i < attack ? double(i) / double(attack) : 1.0;
      out[offset + i] += float(a * env * y);
      // Both new values need the old x and y, so neither may be stored before the two are
      // computed.
      double nx = r * (c * x - s * y);
      double ny = r * (s * x + c * y);
      x = nx;
      y = ny;
    }
  }
}

// ---- Envelopes ---------------------------------------------------------------

namespace {
double AdsrHeld(double t, double a, double d, double s) {
  if (t < a) return a > 0 ? t / a : 1.0;
  t -= a;
  if (t < d) return 1.0 - (1.0 - s) * (t / d);
  return s;
}
}  // namespace

// The release starts from whatever level was reached at held, so a note let go during its attack
// doesn't jump. With a = 0.1 and held = 0.05 that level is 0.5; halfway through the release it is
// 0.5 * 0.25 = 0.125. The squared fall reaches exactly 0 at held + r, and with r = 0 the note ends
// at once.
double Adsr(double t, double held, double a, double d, double s, double r) {
  if (t < 0) return 0.0;
  if (t < held) return AdsrHeld(t, a, d, s);
  double at = AdsrHeld(held, a, d, s);
  double x = r > 0 ? (t - held) / r : 1.0;
  if (x >= 1.0) return 0.0;
  return at * (1.0 - x) * (1.0 - x);
}

// ---- Filters -----------------------------------------------------------------

void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
  // Run assumes a leading coefficient of 1, so everything is divided by a0. The filter memory is
  // left alone, which lets a running filter be retuned.
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

namespace {
// The upper limit keeps the angle under half a turn for the biquads and keeps the tangent in
// Svf::Set below its pole at rate / 2.
double SafeHz(double hz, double rate) { return Clamp(hz, 5.0, rate * 0.47); }
}  // namespace

void Biquad::Lowpass(double hz, double q, double rate) {
  double w = kTau * SafeHz(hz, rate) / rate, c = std::cos(w), al = std::sin(w) / (2 * q);
  Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + al, -2 * c, 1 - al);
}
void Biquad::Highpass(double hz, double q, double rate) {
  double w = kTau * SafeHz(hz, rate) / rate, c = std::cos(w), al = std::sin(w) / (2 * q);
  Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + al, -2 * c, 1 - al);
}
void Biquad::Bandpass(double hz, double q, double rate) {
  double w = kTau * SafeHz(hz, rate) / rate, c = std::cos(w), al = std::sin(w) / (2 * q);
  Set(al, 0, -al, 1 + al, -2 * c, 1 - al);
}
void Biquad::Peak(double hz, double q, double db, double rate) {
  double w = kTau * SafeHz(hz, rate) / rate, c = std::cos(w), al = std::sin(w) / (2 * q);
  // Divides by 40, not 20, because A is applied twice: the gain at the centre is A * A. For 12 dB,
  // A is about 2 and the gain about 4. At 0 dB both halves of the filter are equal and the signal
  // passes unchanged.
  double A = std::pow(10.0, db / 40.0);
  Set(1 + al * A, -2 * c, 1 - al * A, 1 + al / A, -2 * c, 1 - al / A);
}

void Svf::Set(double hz, double q, double rate) {
  double g = std::tan(kPi * SafeHz(hz, rate) / rate);
  // Higher q means less damping; the lower bound on q keeps k_ at 20 or less.
  k_ = 1.0 / std::max(q, 0.05);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

// ---- Noise -------------------------------------------------------------------

double PinkNoise::Next(Rng& rng) {
  double w = rng.Bipolar();
  // White noise feeds several one-pole filters with staggered corner frequencies, whose sum
  // approximates the slope of pink noise. Each call draws exactly one random number.
  b0_ = 0.99886 * b0_ + w * 0.0555179;
  b1_ = 0.99332 * b1_ + w * 0.0750759;
  b2_ = 0.96900 * b2_ + w * 0.1538520;
  b3_ = 0.86650 * b3_ + w * 0.3104856;
  b4_ = 0.55000 * b4_ + w * 0.5329522;
  b5_ = -0.7616 * b5_ - w * 0.0168980;
  double pink = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + w * 0.5362;
  // Stored after the sum, so b6_ contributes the previous sample's noise; moving this line up
  // would change the spectrum.
  b6_ = w * 0.115926;
  return pink * 0.2;
}

// ---- Delays and reverb -------------------------------------------------------

double DelayLine::Tap(double d) const {
  const std::size_t n = buf_.size();
  if (d < 0) d = 0;
  // Interpolation also reads the next older sample, so the delay stops at n - 2. The constructor's
  // two spare slots keep the requested maximum within that limit.
  if (d > double(n - 2)) d = double(n - 2);
  std::size_t di = std::size_t(d);
  double frac = d - double(di);
  // pos_ is the newest sample, and older ones lie at lower indices, wrapping round. With n = 6,
  // pos_ = 1 and d = 2.25, this reads slot 5 and blends in a quarter of slot 4.
  std::size_t i0 = (pos_ + n - di) % n;
  std::size_t i1 = (i0 + n - 1) % n;
  return buf_[i0] + (buf_[i1] - buf_[i0]) * frac;
}

Reverb::Reverb(double rate, double room, double damp, double width) {
  static const int kComb[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const int kAll[4] = {556, 441, 341, 225};
  const double scale = rate / 44100.0;
  for (int ch = 0; ch < 2; ++ch) {
    // The right channel's delays are slightly longer, so the same mono input gives two different
    // tails and the room sounds wide.
    int spread = ch * 23;
    for (int i = 0; i < 8; ++i)
      combs_[ch][i].buf.assign(std::max<std::size_t>(1, std::size_t((kComb[i] + spread) * scale)), 0.0f);
    for (int i = 0; i < 4; ++i)
      alls_[ch][i].buf.assign(std::max<std::size_t>(1, std::size_t((kAll[i] + spread) * scale)), 0.0f);
  }
  // Stays between 0.7 and 0.98. At 1 or more the combs would never die away.
  feedback_ = 0.7 + 0.28 * Clamp(room, 0.0, 1.0);
  damp_ = 0.4 * Clamp(damp, 0.0, 1.0);
  const double wet = 3.0;
  // Width 1 gives 3 and 0, keeping the sides apart; width 0 gives 1.5 and 1.5, the same signal on
  // both.
  wet1_ = wet * (width / 2 + 0.5);
  wet2_ = wet * ((1 - width) / 2);
}

// Both inputs are summed to mono, then run through eight parallel combs and four all-passes in
// series for each side. The outputs are overwritten with the wet signal only, so the caller adds
// the dry one.
void Reverb::Run(double inL, double inR, double& outL, double& outR) {
  const double input = (inL + inR) * 0.015;
  double acc[2] = {0, 0};
  for (int ch = 0; ch < 2; ++ch) {
    for (Comb& c : combs_[ch]) {
      double o = c.buf[c.i];
      // A low-pass inside the feedback loop: each trip round loses more treble, so highs fade
      // faster than lows.
      c.store = o * (1 - damp_) + c.store * damp_;
      c.buf[c.i] = float(input + c.store * feedback_);
      if (++c.i == c.buf.size()) c.i = 0;
      acc[ch] += o;
    }
    for (Allpass& a : alls_[ch]) {
      double b = a.buf[a.i];
      double o = -acc[ch] + b;
      a.buf[a.i] = float(acc[ch] + b * 0.5);
      if (++a.i == a.buf.size()) a.i = 0;
      acc[ch] = o;
    }
  }
  outL = acc[0] * wet1_ + acc[1] * wet2_;
  outR = acc[1] * wet1_ + acc[0] * wet2_;
}

void AddReverb(Stereo& s, double rate, double room, double damp, double wet, double tailSec,
               double predelaySec) {
  const std::size_t n = s.Size();
  const std::size_t pre = Samples(predelaySec, rate);
  // The predelay is added to the tail, so delaying the reverb doesn't cut its end short.
  s.Resize(n + Samples(tailSec, rate) + pre);
  Stereo dry = s;
  Reverb rv(rate, room, damp);
  Biquad hl, hr;  // keeps deep thuds from ringing in the combs
  hl.Highpass(120, 0.707, rate);
  hr.Highpass(120, 0.707, rate);
  // The reverb is collected in its own buffer so that balancing it leaves the panning of the dry
  // sound untouched.
  Stereo ret(s.Size());
  for (std::size_t i = 0; i < s.Size(); ++i) {
    double l = 0, r = 0;
    rv.Run(hl.Run(dry.l[i]), hr.Run(dry.r[i]), l, r);
    if (i + pre < s.Size()) {
      ret.l[i + pre] = float(wet * l);
      ret.r[i + pre] = float(wet * r);
    }
  }
  Balance(ret);  // a ringing tone can excite one side's combs more
  MixInto(s, ret, 0, 1.0);
}

void AddEcho(Stereo& s, double rate, double delaySec, double feedback, double wet, double lpHz,
             bool pingPong, double tailSec) {
  const std::size_t n = s.Size();
  s.Resize(n + Samples(tailSec, rate));
  const double d = delaySec * rate;
  DelayLine dl(std::size_t(d) + 4), dr(std::size_t(d) + 4);
  OnePole fl, fr;
  fl.Lowpass(lpHz, rate);
  fr.Lowpass(lpHz, rate);
  for (std::size_t i = 0; i < s.Size(); ++i) {
    // The lines are read before this sample is pushed, so Tap(0) is already one sample old; d - 1
    // gives a delay of d.
    double el = dl.Tap(d - 1), er = dr.Tap(d - 1);
    double inL = s.l[i], inR = s.r[i];
    if (pingPong) {
      // The mono input enters only the left line, and each line feeds the other. With feedback
      // 0.45, before filtering, a click of 1 returns as 1 on the left, 0.45 on the right, then
      // about 0.2 on the left.
      dl.Push(fl.Lp(0.5 * (inL + inR) + feedback * er));
      dr.Push(fr.Lp(feedback * el));
    } else {
      dl.Push(fl.Lp(inL + feedback * el));
      dr.Push(fr.Lp(inR + feedback * er));
    }
    s.l[i] += float(wet * el);
    s.r[i] += float(wet * er);
  }
}

// ---- Mixing ------------------------------------------------------------------

void MixInto(Stereo& dst, const Mono& src, std::size_t offset, double gain, double pan) {
  if (offset + src.size() > dst.Size()) dst.Resize(offset + src.size());
  // Maps pan to an angle from 0 to a quarter turn. The factor sqrt(2) makes the centre exactly 1
  // on both sides, so a hard-panned sound reaches 1.41 on one side and 0 on the other.
  double a = (Clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
  float gl = float(gain * std::cos(a) * std::sqrt(2.0));
  float gr = float(gain * std::sin(a) * std::sqrt(2.0));
  // Taken only after the resize, which may move the storage.
  float* l = dst.l.data() + offset;
  float* r = dst.r.data() + offset;
  for (std::size_t i = 0; i < src.size(); ++i) {
    l[i] += gl * src[i];
    r[i] += gr * src[i];
  }
}

void MixInto(Stereo& dst, const Stereo& src, std::size_t offset, double gain) {
  if (offset + src.Size() > dst.Size()) dst.Resize(offset + src.Size());
  for (std::size_t i = 0; i < src.Size(); ++i) {
    dst.l[offset + i] += float(gain * src.l[i]);
    dst.r[offset + i] += float(gain * src.r[i]);
  }
}

// Scales both sides to their average energy, leaving the total unchanged. Energies of 9 and 1 both
// become 5, with gains of about 0.75 and 2.24. If either side is silent nothing changes, since no
// gain could even them out.
void Balance(Stereo& s) {
  double el = 0, er = 0;
  for (std::size_t i = 0; i < s.Size(); ++i) {
    el += double(s.l[i]) * s.l[i];
    er += double(s.r[i]) * s.r[i];
  }
  if (el <= 0 || er <= 0) return;
  const double target = std::sqrt(0.5 * (el + er));
  const float gl = float(target / std::sqrt(el)), gr = float(target / std::sqrt(er));
  for (std::size_t i = 0; i < s.Size(); ++i) {
    s.l[i] *= gl;
    s.r[i] *= gr;
  }
}

void AddInto(Mono& dst, const Mono& src, std::size_t offset, double gain) {
  if (offset + src.size() > dst.size()) dst.resize(offset + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] += float(gain * src[i]);
}

// The delayed copy is added on the left and subtracted on the right, so with centre pan it cancels
// when the channels are summed to mono. The result is as long as the input; the last 11 ms of the
// copy are dropped.
Stereo Widen(const Mono& m, double rate, double width, double pan) {
  const std::size_t d = std::max<std::size_t>(1, Samples(0.011, rate));
  Stereo s(m.size());
  OnePole lp;
  lp.Lowpass(5000, rate);
  double a = (Clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
  double gl = std::cos(a) * std::sqrt(2.0), gr = std::sin(a) * std::sqrt(2.0);
  for (std::size_t i = 0; i < m.size(); ++i) {
    double side = width * 0.22 * lp.Lp(i >= d ? m[i - d] : 0.0f);
    s.l[i] = float(gl * (m[i] + side));
    s.r[i] = float(gr * (m[i] - side));
  }
  return s;
}

// ---- Finishing ---------------------------------------------------------------

double Peak(const Stereo& s) {
  double p = 0;
  for (std::size_t i = 0; i < s.Size(); ++i)
    p = std::max({p, double(std::fabs(s.l[i])), double(std::fabs(s.r[i]))});
  return p;
}

// Keeps a running sum, adding the newest sample and removing the one that leaves the window, so
// the cost doesn't depend on window length. The sum is divided by the full window even for shorter
// sounds: a steady 0.1 s tone in a 0.3 s window reads about 0.58 of its own RMS.
double MaxWindowRms(const Stereo& s, std::size_t window) {
  if (window == 0 || s.Size() == 0) return 0;
  double sum = 0, best = 0;
  for (std::size_t i = 0; i < s.Size(); ++i) {
    sum += 0.5 * (double(s.l[i]) * s.l[i] + double(s.r[i]) * s.r[i]);
    if (i >= window) {
      std::size_t j = i - window;
      sum -= 0.5 * (double(s.l[j]) * s.l[j] + double(s.r[j]) * s.r[j]);
    }
    best = std::max(best, sum);
  }
  return std::sqrt(std::max(0.0, best) / double(window));
}

namespace {
void RemoveDc(Mono& m, double rate) {
  // A gentle high-pass, then whatever mean is left.
  const double a = std::exp(-kTau * 8.0 / rate);
  double xPrev = 0, y = 0;
  for (float& v : m) {
    double x = v;
    y = a * (y + x - xPrev);
    xPrev = x;
    v = float(y);
  }
  double mean = 0;
  for (float v : m) mean += v;
  if (!m.empty()) mean /= double(m.size());
  for (float& v : m) v = float(v - mean);
}

void Fade(Mono& m, std::size_t in, std::size_t out) {
  const std::size_t n = m.size();
  in = std::min(in, n);
  out = std::min(out, n);
  for (std::size_t i = 0; i < in; ++i) m[i] *= float(0.5 - 0.5 * std::cos(kPi * (i + 0.5) / in));
  for (std::size_t i = 0; i < out; ++i)
    m[n - 1 - i] *= float(0.5 - 0.5 * std::cos(kPi * (i + 0.5) / out));
}
}  // namespace

// Offset is removed first because it would distort the peak and the trim threshold. Trimming comes
// before the fades, or the fade-out would be cut off with the tail. The peak is then measured
// again, since all of this can change it. Silent input returns without any gain, which avoids
// dividing by zero.
void Finish(Stereo& s, double rate, const Level& lv) {
  RemoveDc(s.l, rate);
  RemoveDc(s.r, rate);
  double peak = Peak(s);
  if (peak <= 0) return;
  if (lv.trim) {
    const double floor = peak * DbGain(-66.0);
    std::size_t last = 0;
    for (std::size_t i = 0; i < s.Size(); ++i)
      if (std::fabs(s.l[i]) > floor || std::fabs(s.r[i]) > floor) last = i;
    s.Resize(std::min(s.Size(), last + 1 + Samples(0.01, rate)));
  }
  Fade(s.l, Samples(lv.fadeIn, rate), Samples(lv.fadeOut, rate));
  Fade(s.r, Samples(lv.fadeIn, rate), Samples(lv.fadeOut, rate));
  peak = Peak(s);
  if (peak <= 0) return;
  // The first gain brings the peak to its target. If the loudest 0.3 s would then be over the cap,
  // the gain is reduced and the peak ends up below its target.
  double g = DbGain(lv.peakDb) / peak;
  double rms = MaxWindowRms(s, Samples(0.3, rate)) * g;
  double cap = DbGain(lv.maxRmsDb);
  if (rms > cap) g *= cap / rms;
  double floor = DbGain(lv.minRmsDb);
  // With the defaults the floor is 0.1. At an RMS of 0.05 the sound would need doubling, but 5 dB
  // allows only about 1.78, and Limit holds the peaks that this pushes up.
  if (lv.maxBoostDb > 0 && rms > 0 && rms < floor) {
    Limit(s, rate, g * std::min(floor / rms, DbGain(lv.maxBoostDb)), DbGain(lv.peakDb));
    return;
  }
  for (std::size_t i = 0; i < s.Size(); ++i) {
    s.l[i] = float(s.l[i] * g);
    s.r[i] = float(s.r[i] * g);
  }
}

void Limit(Stereo& s, double rate, double gain, double ceiling) {
  const std::size_t n = s.Size();
  if (n == 0) return;
  // The gain needed anywhere in the next L samples, ramped in over L samples
  // (so it is fully down at the peak), then released slowly.
  const std::size_t L = std::max<std::size_t>(1, Samples(0.002, rate));
  std::vector<float> need(n), mins(n);
  for (std::size_t i = 0; i < n; ++i) {
    // The louder side sets one gain for both channels, so limiting doesn't shift the stereo image.
    double a = std::max(std::fabs(s.l[i]), std::fabs(s.r[i])) * gain;
    need[i] = float(a > ceiling ? ceiling / a : 1.0);
  }
  std::vector<std::size_t> dq(n);  // a monotonic queue of indices
  std::size_t head = 0, tail = 0;
  // Runs backwards because the window looks ahead. The queue's needs increase from head to tail,
  // so its head is the window's minimum, and each index enters once, which keeps the pass linear.
  for (std::size_t j = n; j-- > 0;) {  // min over [j, j+L]
    while (tail > head && need[dq[tail - 1]] >= need[j]) --tail;
    dq[tail++] = j;
    while (dq[head] > j + L) ++head;
    mins[j] = need[dq[head]];
  }
  const double rel = 1.0 - std::exp(-1.0 / (0.08 * rate));
  double box = 0, env = 1.0;
  for (std::size_t i = 0; i < n; ++i) {
    box += mins[i];
    if (i >= L) box -= mins[i - L];
    // Averages the last L minimums. With L = 2 and needs 1 1 1 0.5, the minimums are 1 0.5 0.5 0.5
    // and the averages 1 0.75 0.5 0.5, fully down when the peak arrives. Early on fewer than L
    // values exist, hence the smaller divisor.
    double smooth = box / double(std::min(i + 1, L));
    // Drops at once with the average but recovers with a time constant of 80 ms. Taking the
    // smaller value means the recovery can't rise above what a peak needs.
    env = std::min(smooth, env + rel * (1.0 - env));
    s.l[i] = float(s.l[i] * gain * env);
    s.r[i] = float(s.r[i] * gain * env);
  }
}

// Runs the stereo version on two equal channels. They get the same treatment, so either one is the
// result.
void Finish(Mono& m, double rate, const Level& lv) {
  Stereo s;
  s.l = m;
  s.r = std::move(m);
  Finish(s, rate, lv);
  m = std::move(s.l);
}

void Emit(studio::Pcm& out, const studio::SoundSpec& entry, const Stereo& s) {
  out.rate = entry.rate;
  out.channels = entry.channels;
  out.samples.clear();
  // Non-finite values become silence, because clamping alone would let a NaN through.
  auto clean = [](double v) { return float(std::isfinite(v) ? Clamp(v, -1.0, 1.0) : 0.0); };
  if (entry.channels == 1) {
    out.samples.resize(s.Size());
    // Averaging returns a doubled mono sound unchanged, while content of opposite sign on the two
    // sides cancels.
    for (std::size_t i = 0; i < s.Size(); ++i) out.samples[i] = clean(0.5 * (s.l[i] + s.r[i]));
  } else {
    out.samples.resize(s.Size() * 2);
    for (std::size_t i = 0; i < s.Size(); ++i) {
      out.samples[2 * i] = clean(s.l[i]);
      out.samples[2 * i + 1] = clean(s.r[i]);
    }
  }
}

void Emit(studio::Pcm& out, const studio::SoundSpec& entry, const Mono& m) {
  Stereo s;
  s.l = m;
  s.r = m;
  Emit(out, entry, s);
}

void MakeLoop(Stereo& s, std::size_t loopLen, std::size_t xfade) {
  if (s.Size() < loopLen + xfade) s.Resize(loopLen + xfade);
  for (std::size_t i = 0; i < xfade; ++i) {
    // Sine and cosine of one angle, so the squared gains add up to 1. At i = 0 the head is almost
    // entirely old sample loopLen, the natural successor of loopLen - 1, which is why the wrap is
    // smooth.
    double a = (i + 0.5) / double(xfade) * kPi / 2;
    double win = std::sin(a), wout = std::cos(a);
    s.l[i] = float(s.l[i] * win + s.l[loopLen + i] * wout);
    s.r[i] = float(s.r[i] * win + s.r[loopLen + i] * wout);
  }
  s.Resize(loopLen);
}

void WrapTail(Stereo& s, std::size_t loopLen) {
  for (std::size_t i = loopLen; i < s.Size(); ++i) {
    // The modulo lets a tail longer than the loop wrap several times: with loopLen 100, sample 250
    // lands on 50. Tails are added at full level, so peaks can grow and levelling belongs after
    // this step.
    std::size_t j = (i - loopLen) % loopLen;
    s.l[j] += s.l[i];
    s.r[j] += s.r[i];
  }
  s.Resize(loopLen);
}

}  // namespace snd
