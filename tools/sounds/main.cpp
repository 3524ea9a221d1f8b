// fv_sounds: the program's sounds, made at build time into the RESOURCES folder.
//   fv_sounds <RESOURCES folder>
// "ding.wav" (the e-file dialog's mark of a payer group already on file): a short bell-like
// tone of our own - two partials of a struck bell dying away - as 16-bit mono PCM at 22,050
// samples a second. "alert.wav" (the notice of a newer version): two rising chime notes of our
// own, the second longer. The bytes are the same at every build.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kRate = 22050;

void PutLE(QByteArray& out, quint32 value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(char((value >> (8 * i)) & 0xff));
}

// A RIFF/WAVE file of 16-bit mono samples.
QByteArray Wave(const QVector<qint16>& samples) {
  const quint32 data = quint32(samples.size()) * 2;
  QByteArray out;
  out += "RIFF";
  PutLE(out, 36 + data, 4);
  out += "WAVEfmt ";
  PutLE(out, 16, 4);         // the format chunk's size
  PutLE(out, 1, 2);          // PCM
  PutLE(out, 1, 2);          // one channel
  PutLE(out, kRate, 4);      // samples a second
  PutLE(out, kRate * 2, 4);  // bytes a second
  PutLE(out, 2, 2);          // bytes a sample
  PutLE(out, 16, 2);         // bits a sample
  out += "data";
  PutLE(out, data, 4);
  for (qint16 s : samples) PutLE(out, quint16(s), 2);
  return out;
}

QVector<qint16> Ding() {
  const double seconds = 0.7;
  const int n = int(kRate * seconds);
  QVector<qint16> samples(n);
  const double pi = 3.14159265358979323846;
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    const double attack = std::min(1.0, t / 0.004);  // no click at the start
    const double tone = 0.65 * std::sin(2 * pi * 1318.5 * t) * std::exp(-t * 6.0) +
                        0.35 * std::sin(2 * pi * 2637.0 * t) * std::exp(-t * 11.0);
    const double fade = i > n - 220 ? double(n - i) / 220 : 1.0;  // nor at the end
    samples[i] = qint16(std::lround(tone * attack * fade * 0.8 * 32767));
  }
  return samples;
}

// A chime note of `seconds` at `hz` into `samples` from `start`, dying away.
void Chime(QVector<qint16>& samples, int start, double hz, double seconds, double level) {
  const double pi = 3.14159265358979323846;
  const int n = int(kRate * seconds);
  for (int i = 0; i < n && start + i < samples.size(); ++i) {
    const double t = double(i) / kRate;
    const double attack = std::min(1.0, t / 0.005);
    const double tone = 0.75 * std::sin(2 * pi * hz * t) + 0.25 * std::sin(2 * pi * 2 * hz * t);
    const double fade = i > n - 220 ? double(n - i) / 220 : 1.0;
    const double v = samples[start + i] + tone * attack * fade * std::exp(-t * 5.0) * level * 32767;
    samples[start + i] = qint16(std::lround(std::clamp(v, -32767.0, 32767.0)));
  }
}

QVector<qint16> Alert() {
  QVector<qint16> samples(int(kRate * 0.75));
  Chime(samples, 0, 880.0, 0.25, 0.7);
  Chime(samples, int(kRate * 0.22), 1174.66, 0.53, 0.7);
  return samples;
}

bool Write(const QString& folder, const char* name, const QVector<qint16>& samples) {
  QFile f(QDir(folder).filePath(QString::fromLatin1(name)));
  const QByteArray bytes = Wave(samples);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "fv_sounds: cannot write %s\n", qPrintable(f.fileName()));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fv_sounds <RESOURCES folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "fv_sounds: cannot create %s\n", argv[1]);
    return 1;
  }
  if (!Write(folder, "ding.wav", Ding()) || !Write(folder, "alert.wav", Alert())) return 1;
  return 0;
}
