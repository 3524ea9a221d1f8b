// fv_sounds: the program's sounds, made at build time into the RESOURCES folder.
//   fv_sounds <RESOURCES folder>
// "ding.wav" (the e-file dialog's mark of a payer group already on file): a short bell-like
// tone of our own - two partials of a struck bell dying away - as 16-bit mono PCM at 22,050
// samples a second. The bytes are the same at every build.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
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
  QFile f(QDir(folder).filePath(QStringLiteral("ding.wav")));
  const QByteArray bytes = Wave(Ding());
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "fv_sounds: cannot write %s\n", qPrintable(f.fileName()));
    return 1;
  }
  return 0;
}
