// The picture-mask language: a small parser that compiles a picture into a program of
// character tests, splits and jumps, and a matcher that runs typed text through it,
// filling in literals the picture demands at the least number of insertions.
#include "platform/ui/MaskPicture.h"

#include <map>
#include <vector>

namespace fvui {

enum class CharClass { Digit, Letter, LetterUpper, Any, AnyUpper, Literal };

struct PictureMask::Instr {
  enum Op { Char, Split, Jmp, Match } op = Match;
  CharClass cls = CharClass::Literal;
  QChar lit;
  int x = 0;  // Split: preferred branch; Jmp: target
  int y = 0;  // Split: other branch
};

namespace {

using Instr = PictureMask::Instr;
constexpr int kMaxRepeat = 255;

// ---------------------------------------------------------------- syntax tree

struct Node {
  enum Kind { Char, Seq, Alt, Opt, Star, Repeat } kind = Seq;
  CharClass cls = CharClass::Literal;
  QChar lit;
  int count = 0;
  std::vector<Node> kids;
};

class Parser {
 public:
  explicit Parser(const QString& s) : s_(s) {}

  Node parse() {
    Node n = parseAlt();
    if (error_.isEmpty() && i_ < s_.size()) fail(QStringLiteral("unexpected \"%1\"").arg(s_[i_]));
    return n;
  }
  QString error() const { return error_; }

 private:
  void fail(const QString& what) {
    if (error_.isEmpty()) error_ = QStringLiteral("picture error at %1: %2").arg(i_ + 1).arg(what);
  }
  bool atEnd() const { return i_ >= s_.size(); }
  bool atSeqEnd() const { return atEnd() || s_[i_] == u',' || s_[i_] == u']' || s_[i_] == u'}'; }

  Node parseAlt() {
    Node alt;
    alt.kind = Node::Alt;
    alt.kids.push_back(parseSeq());
    while (error_.isEmpty() && !atEnd() && s_[i_] == u',') {
      ++i_;
      alt.kids.push_back(parseSeq());
    }
    if (alt.kids.size() == 1) return std::move(alt.kids.front());
    return alt;
  }

  Node parseSeq() {
    Node seq;
    seq.kind = Node::Seq;
    while (error_.isEmpty() && !atSeqEnd()) seq.kids.push_back(parseItem());
    return seq;
  }

  Node parseItem() {
    const QChar c = s_[i_++];
    Node n;
    n.kind = Node::Char;
    switch (c.unicode()) {
      case u'*': {
        int count = -1;
        while (!atEnd() && s_[i_].isDigit() && s_[i_].unicode() < 128) {
          count = (count < 0 ? 0 : count * 10) + (s_[i_].unicode() - u'0');
          if (count > kMaxRepeat) {
            fail(QStringLiteral("repeat count above %1").arg(kMaxRepeat));
            return n;
          }
          ++i_;
        }
        if (atSeqEnd()) {
          fail(QStringLiteral("\"*\" without an item"));
          return n;
        }
        Node body = parseItem();
        Node rep;
        rep.kind = count < 0 ? Node::Star : Node::Repeat;
        rep.count = count;
        rep.kids.push_back(std::move(body));
        return rep;
      }
      case u'[':
      case u'{': {
        const QChar close = c == u'[' ? u']' : u'}';
        Node inner = parseAlt();
        if (atEnd() || s_[i_] != close) {
          fail(QStringLiteral("missing \"%1\"").arg(close));
          return n;
        }
        ++i_;
        if (c == u'{') return inner;
        Node opt;
        opt.kind = Node::Opt;
        opt.kids.push_back(std::move(inner));
        return opt;
      }
      case u';':
        if (atEnd()) {
          fail(QStringLiteral("\";\" at the end"));
          return n;
        }
        n.lit = s_[i_++];
        return n;
      case u'#':
        n.cls = CharClass::Digit;
        return n;
      case u'?':
        n.cls = CharClass::Letter;
        return n;
      case u'&':
        n.cls = CharClass::LetterUpper;
        return n;
      case u'@':
        n.cls = CharClass::Any;
        return n;
      case u'!':
        n.cls = CharClass::AnyUpper;
        return n;
      default:
        n.lit = c;
        return n;
    }
  }

  const QString& s_;
  int i_ = 0;
  QString error_;
};

// ---------------------------------------------------------------- compiler

void compile(const Node& n, QVector<Instr>& prog) {
  switch (n.kind) {
    case Node::Char: {
      Instr in;
      in.op = Instr::Char;
      in.cls = n.cls;
      in.lit = n.lit;
      prog.push_back(in);
      return;
    }
    case Node::Seq:
      for (const Node& k : n.kids) compile(k, prog);
      return;
    case Node::Alt: {
      std::vector<int> jumps;
      for (size_t a = 0; a < n.kids.size(); ++a) {
        const bool last = a + 1 == n.kids.size();
        int split = -1;
        if (!last) {
          split = prog.size();
          prog.push_back(Instr{Instr::Split, CharClass::Literal, QChar(), split + 1, 0});
        }
        compile(n.kids[a], prog);
        if (!last) {
          jumps.push_back(prog.size());
          prog.push_back(Instr{Instr::Jmp, CharClass::Literal, QChar(), 0, 0});
          prog[split].y = prog.size();
        }
      }
      for (int j : jumps) prog[j].x = prog.size();
      return;
    }
    case Node::Opt: {
      const int split = prog.size();
      prog.push_back(Instr{Instr::Split, CharClass::Literal, QChar(), split + 1, 0});
      compile(n.kids.front(), prog);
      prog[split].y = prog.size();
      return;
    }
    case Node::Star: {
      const int split = prog.size();
      prog.push_back(Instr{Instr::Split, CharClass::Literal, QChar(), split + 1, 0});
      compile(n.kids.front(), prog);
      prog.push_back(Instr{Instr::Jmp, CharClass::Literal, QChar(), split, 0});
      prog[split].y = prog.size();
      return;
    }
    case Node::Repeat:
      for (int r = 0; r < n.count; ++r) compile(n.kids.front(), prog);
      return;
  }
}

// ---------------------------------------------------------------- matcher

// One way of reading the text so far: where in the program it stands, how many literals
// it filled in, the reshaped text, and for each consumed character the length of the
// reshaped text after it (to carry the caret).
struct Thread {
  int pc = 0;
  int cost = 0;
  QString out;
  QVector<int> after;
};

bool accepts(const Instr& in, QChar c, QChar& out) {
  switch (in.cls) {
    case CharClass::Digit:
      out = c;
      return c >= u'0' && c <= u'9';
    case CharClass::Letter:
      out = c;
      return c.isLetter();
    case CharClass::LetterUpper:
      out = c.toUpper();
      return c.isLetter();
    case CharClass::Any:
      out = c;
      return true;
    case CharClass::AnyUpper:
      out = c.toUpper();
      return true;
    case CharClass::Literal:
      out = in.lit;
      return c == in.lit || c.toCaseFolded() == in.lit.toCaseFolded();
  }
  return false;
}

// Advances every thread over one typed character. Threads are kept in order of fewest
// insertions first, then the picture's own preference (first alternative, longest
// repetition); of two threads that reach the same place the first one wins.
// Literals are filled in only when mayInsert is set.
QVector<Thread> step(const QVector<Instr>& prog, const QVector<Thread>& cur, QChar c,
                     bool mayInsert) {
  const int n = prog.size();
  std::vector<char> seen(n + 1, 0), nextSeen(n + 1, 0);
  QVector<Thread> next;
  std::map<int, QVector<Thread>> pending;
  for (const Thread& t : cur) pending[t.cost].push_back(t);
  std::vector<int> stack;
  while (!pending.empty()) {
    const QVector<Thread> layer = std::move(pending.begin()->second);
    pending.erase(pending.begin());
    for (const Thread& t : layer) {
      stack.assign(1, t.pc);
      while (!stack.empty()) {
        const int pc = stack.back();
        stack.pop_back();
        if (seen[pc]) continue;
        seen[pc] = 1;
        const Instr& in = prog[pc];
        switch (in.op) {
          case Instr::Split:
            stack.push_back(in.y);
            stack.push_back(in.x);
            break;
          case Instr::Jmp:
            stack.push_back(in.x);
            break;
          case Instr::Char: {
            QChar out;
            if (accepts(in, c, out)) {
              if (!nextSeen[pc + 1]) {
                nextSeen[pc + 1] = 1;
                Thread nt{pc + 1, t.cost, t.out + out, t.after};
                nt.after.push_back(nt.out.size());
                next.push_back(std::move(nt));
              }
            } else if (mayInsert && in.cls == CharClass::Literal) {
              // Fill in the literal the picture demands here and try the character after it.
              pending[t.cost + 1].push_back(Thread{pc + 1, t.cost + 1, t.out + in.lit, t.after});
            }
            break;
          }
          case Instr::Match:
            break;
        }
      }
    }
  }
  return next;
}

bool reachesMatch(const QVector<Instr>& prog, int start) {
  std::vector<char> seen(prog.size() + 1, 0);
  std::vector<int> stack{start};
  while (!stack.empty()) {
    const int pc = stack.back();
    stack.pop_back();
    if (seen[pc]) continue;
    seen[pc] = 1;
    const Instr& in = prog[pc];
    switch (in.op) {
      case Instr::Match:
        return true;
      case Instr::Split:
        stack.push_back(in.y);
        stack.push_back(in.x);
        break;
      case Instr::Jmp:
        stack.push_back(in.x);
        break;
      case Instr::Char:
        break;
    }
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------- PictureMask

PictureMask::PictureMask(const QString& picture) : picture_(picture) {
  if (picture.isEmpty()) return;
  Parser p(picture);
  const Node root = p.parse();
  if (!p.error().isEmpty()) {
    error_ = p.error();
    return;
  }
  auto prog = std::make_shared<QVector<Instr>>();
  compile(root, *prog);
  prog->push_back(Instr{Instr::Match, CharClass::Literal, QChar(), 0, 0});
  program_ = std::move(prog);
}

namespace {

// Runs the text through the program; literals may be filled in before the characters
// for which mayInsert(index) holds. Empty result: the text cannot be placed.
template <typename Pred>
QVector<Thread> run(const QVector<Instr>& prog, const QString& text, Pred mayInsert,
                    int* failedAt = nullptr) {
  QVector<Thread> threads{Thread{}};
  for (int i = 0; i < text.size(); ++i) {
    threads = step(prog, threads, text[i], mayInsert(i));
    if (threads.isEmpty()) {
      if (failedAt) *failedAt = i;
      break;
    }
  }
  return threads;
}

}  // namespace

PictureMask::Result PictureMask::apply(const QString& text, int cursor, bool typedAtCaret) const {
  Result r;
  if (cursor < 0 || cursor > text.size()) cursor = text.size();
  r.text = text;
  r.cursor = cursor;
  if (!program_) {
    r.match = Match::Complete;
    return r;
  }
  const QVector<Instr>& prog = *program_;
  // Prefer the reading that fills literals in only before the character left of the
  // caret (the one just typed: what stood there before was accepted already). Failing
  // that, unless the text is known to be one typed character, fill them in wherever they
  // are needed, as if the whole text were typed afresh (a paste, a deletion).
  QVector<Thread> threads = run(
      prog, text, [&](int i) { return i == cursor - 1; }, &r.failedAt);
  if (threads.isEmpty() && !typedAtCaret)
    threads = run(
        prog, text, [](int) { return true; }, &r.failedAt);
  if (threads.isEmpty()) return r;
  r.failedAt = -1;
  // Fewest insertions first; among those, a complete reading before a partial one.
  const int best = threads.front().cost;
  const Thread* chosen = &threads.front();
  r.match = Match::Partial;
  for (const Thread& t : threads) {
    if (t.cost != best) break;
    if (reachesMatch(prog, t.pc)) {
      chosen = &t;
      r.match = Match::Complete;
      break;
    }
  }
  r.text = chosen->out;
  r.cursor = cursor == 0 ? 0 : chosen->after[cursor - 1];
  return r;
}

bool PictureMask::isValidValue(const QString& text) const {
  if (!program_) return true;
  const QVector<Instr>& prog = *program_;
  for (const Thread& t : run(prog, text, [](int) { return false; }))
    if (reachesMatch(prog, t.pc)) return true;
  return false;
}

// ---------------------------------------------------------------- PictureValidator

PictureValidator::PictureValidator(const QString& picture, QObject* parent)
    : QValidator(parent), mask_(picture) {}

void PictureValidator::setPicture(const QString& picture) {
  mask_ = PictureMask(picture);
  emit changed();
}

QValidator::State PictureValidator::validate(QString& input, int& pos) const {
  if (input.isEmpty()) {
    last_.clear();
    return Acceptable;
  }
  // One character typed into the text accepted last time?
  const bool typed = pos > 0 && input.size() == last_.size() + 1 &&
                     QStringView(input).left(pos - 1) == QStringView(last_).left(pos - 1) &&
                     QStringView(input).mid(pos) == QStringView(last_).mid(pos - 1);
  const PictureMask::Result r = mask_.apply(input, pos, typed);
  if (r.match != PictureMask::Match::Invalid) last_ = r.text;
  switch (r.match) {
    case PictureMask::Match::Invalid:
      return Invalid;
    case PictureMask::Match::Partial:
      input = r.text;
      pos = r.cursor;
      return Intermediate;
    case PictureMask::Match::Complete:
      input = r.text;
      pos = r.cursor;
      return Acceptable;
  }
  return Invalid;
}

}  // namespace fvui
