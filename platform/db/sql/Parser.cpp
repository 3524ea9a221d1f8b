// The tokenizer and the recursive-descent parser of the portable statement form: SQLite's
// own syntax, the part of it this program writes. Whatever lies outside it is refused here,
// before either engine sees the statement. An application's statement is read once, here,
// by the stricter rules of the engine's public face ({Table} names, no names of the engine's
// own, one statement of the four kinds), whose refusals keep their own words.
#include <QRegularExpression>
#include <QVarLengthArray>
#include <array>
#include <atomic>

#include "platform/db/Database.h"
#include "platform/db/sql/Syntax.h"

namespace fvdb::portable::syntax {

// Throws and does not return. The statement goes into the message with its runs of blanks
// collapsed and is cut after 300 characters, so a long one cannot flood a log. The two-argument
// arg() fills both places in one pass, so a "%2" inside the reason is left as it is.
void refuse(const QString& sql, const QString& why) {
  QString shown = sql.simplified();
  if (shown.size() > 300) shown = shown.left(300) + QStringLiteral("...");
  throw DbError(ErrorCode::General, QStringLiteral("Statement refused (%1): %2").arg(why, shown));
}

namespace {

// The kinds of token. Quoted text splits by its mark: an apostrophe gives Str, while ", ` and [
// give QIdent. Table arises in an application's statement alone; elsewhere a '{' is refused as a
// character. End closes the token list and stands for whatever a look ahead finds past it.
enum class TT : unsigned char { End, Word, QIdent, Str, Blob, Num, Param, Punct, Table };

// Bumped once a call of parse(), from whichever thread. It is a plain count that orders no other
// memory, so relaxed access is enough.
std::atomic<quint64> parses{0};

// A refusal of an application's statement, in the words the engine's public face gives it.
[[noreturn]] void refuseApplication(const QString& why) { throw DbError(ErrorCode::General, why); }

// A test of the prefix in either case: "_FVmeta" and "Sqlite_master" are both caught, "my_fv" is
// not. The tokenizer applies it to bare words and to quoted names of an application's statement,
// not to strings, which are values.
bool isReservedName(QStringView name) {
  return name.startsWith(QLatin1StringView("_fv"), Qt::CaseInsensitive) ||
         name.startsWith(QLatin1StringView("sqlite_"), Qt::CaseInsensitive);
}

// K_NONE is the value a token keeps when its word is not in kKeywords.
enum Kw : unsigned char {
  K_NONE,
  K_ALL,
  K_AND,
  K_AS,
  K_ASC,
  K_BETWEEN,
  K_BY,
  K_CASE,
  K_CAST,
  K_COLLATE,
  K_CROSS,
  K_DEFAULT,
  K_DELETE,
  K_DESC,
  K_DISTINCT,
  K_ELSE,
  K_END,
  K_ESCAPE,
  K_EXCEPT,
  K_EXISTS,
  K_FALSE,
  K_FIRST,
  K_FROM,
  K_FULL,
  K_GLOB,
  K_GROUP,
  K_HAVING,
  K_IN,
  K_INDEXED,
  K_INNER,
  K_INSERT,
  K_INTERSECT,
  K_INTO,
  K_IS,
  K_ISNULL,
  K_JOIN,
  K_LAST,
  K_LEFT,
  K_LIKE,
  K_LIMIT,
  K_MATCH,
  K_NATURAL,
  K_NOT,
  K_NOTNULL,
  K_NULL,
  K_NULLS,
  K_OFFSET,
  K_ON,
  K_OR,
  K_ORDER,
  K_OUTER,
  K_OVER,
  K_REGEXP,
  K_RETURNING,
  K_RIGHT,
  K_SELECT,
  K_SET,
  K_THEN,
  K_TRUE,
  K_UNION,
  K_UPDATE,
  K_USING,
  K_VALUES,
  K_WHEN,
  K_WHERE,
  K_WITH
};

struct KwEntry {
  // In ASCII capitals, 2 to 9 letters long: keyword() rejects other lengths before it looks, and
  // picks the bucket by the first letter.
  const char* word;
  Kw kw;
  bool reserved;  // never a name (of a column, a table or an alias) written bare
};

// The four entries that are not reserved (FIRST, LAST, NULLS, OVER) can still be names, so the
// grammar looks at the token after them, or at the place they stand in, before it reads them as
// keywords. Reserving the others is what stops alias() from swallowing the FROM, LEFT or WHERE
// that follows a column or a table.
const KwEntry kKeywords[] = {
    {"ALL", K_ALL, true},
    {"AND", K_AND, true},
    {"AS", K_AS, true},
    {"ASC", K_ASC, true},
    {"BETWEEN", K_BETWEEN, true},
    {"BY", K_BY, true},
    {"CASE", K_CASE, true},
    {"CAST", K_CAST, true},
    {"COLLATE", K_COLLATE, true},
    {"CROSS", K_CROSS, true},
    {"DEFAULT", K_DEFAULT, true},
    {"DELETE", K_DELETE, true},
    {"DESC", K_DESC, true},
    {"DISTINCT", K_DISTINCT, true},
    {"ELSE", K_ELSE, true},
    {"END", K_END, true},
    {"ESCAPE", K_ESCAPE, true},
    {"EXCEPT", K_EXCEPT, true},
    {"EXISTS", K_EXISTS, true},
    {"FALSE", K_FALSE, true},
    {"FIRST", K_FIRST, false},
    {"FROM", K_FROM, true},
    {"FULL", K_FULL, true},
    {"GLOB", K_GLOB, true},
    {"GROUP", K_GROUP, true},
    {"HAVING", K_HAVING, true},
    {"IN", K_IN, true},
    {"INDEXED", K_INDEXED, true},
    {"INNER", K_INNER, true},
    {"INSERT", K_INSERT, true},
    {"INTERSECT", K_INTERSECT, true},
    {"INTO", K_INTO, true},
    {"IS", K_IS, true},
    {"ISNULL", K_ISNULL, true},
    {"JOIN", K_JOIN, true},
    {"LAST", K_LAST, false},
    {"LEFT", K_LEFT, true},
    {"LIKE", K_LIKE, true},
    {"LIMIT", K_LIMIT, true},
    {"MATCH", K_MATCH, true},
    {"NATURAL", K_NATURAL, true},
    {"NOT", K_NOT, true},
    {"NOTNULL", K_NOTNULL, true},
    {"NULL", K_NULL, true},
    {"NULLS", K_NULLS, false},
    {"OFFSET", K_OFFSET, true},
    {"ON", K_ON, true},
    {"OR", K_OR, true},
    {"ORDER", K_ORDER, true},
    {"OUTER", K_OUTER, true},
    {"OVER", K_OVER, false},
    {"REGEXP", K_REGEXP, true},
    {"RETURNING", K_RETURNING, true},
    {"RIGHT", K_RIGHT, true},
    {"SELECT", K_SELECT, true},
    {"SET", K_SET, true},
    {"THEN", K_THEN, true},
    {"TRUE", K_TRUE, true},
    {"UNION", K_UNION, true},
    {"UPDATE", K_UPDATE, true},
    {"USING", K_USING, true},
    {"VALUES", K_VALUES, true},
    {"WHEN", K_WHEN, true},
    {"WHERE", K_WHERE, true},
    {"WITH", K_WITH, true},
};

// The keyword a word is (K_NONE for a name), and whether it is reserved.
const KwEntry* keyword(QStringView w) {
  // The shortest keywords have 2 letters and the longest 9 (INTERSECT, RETURNING). A longer
  // keyword added to the table would not be found until this bound is raised.
  if (w.size() < 2 || w.size() > 9) return nullptr;
  // The keywords by first letter (ASCII upper case), in one pass of the table.
  static const auto index = [] {
    // Built on the first call and then shared; the language makes the initialisation of a local
    // static safe between threads. The buckets point into kKeywords, which lives as long as the
    // program.
    std::array<std::vector<const KwEntry*>, 26> by;
    for (const KwEntry& e : kKeywords) by[size_t(e.word[0] - 'A')].push_back(&e);
    return by;
  }();
  // Clearing bit 0x20 turns 'a' to 'z' into capitals. What still lies outside A to Z, such as '_'
  // or an accented letter, begins no keyword and would index past the 26 buckets.
  const char16_t c0 = w[0].unicode() & ~0x20;
  if (c0 < u'A' || c0 > u'Z') return nullptr;
  for (const KwEntry* e : index[size_t(c0 - u'A')]) {
    const char* k = e->word;
    qsizetype j = 0;
    for (; j < w.size() && k[j]; ++j)
      if ((w[j].unicode() & ~0x20) != char16_t(k[j]) || w[j].unicode() > 0x7f) break;
    // Both must have ended: "IN" is a prefix of INTO, and "INT" begins with IN, but neither pair
    // is a match.
    if (j == w.size() && !k[j]) return e;
  }
  return nullptr;
}

struct Tok {
  explicit Tok(TT t) : type(t) {}
  TT type;
  Kw kw = K_NONE;
  bool reserved = false;
  // Where the token stands in the source, in QChar units, quotes and braces included. The texts of
  // nodes are cut from the source by these two.
  int pos = 0, len = 0;
  int param = 0;       // the number of a parameter
  int nameAt = 0, nameLen = 0;  // a {Table}: its name without the braces and blanks
  char32_t punct = 0;  // punctuation: its one or two characters
};

// Packs the first character into the low byte and the second into the next, so an operator
// compares as one integer: "<=" is 0x3C | 0x3D << 8 = 0x3D3C. tokenize() packs its tokens the same
// way, and the two must agree.
constexpr char32_t punctCode(const char* s) {
  return char32_t(uchar(s[0])) | (s[0] && s[1] ? char32_t(uchar(s[1])) << 8 : 0);
}

// Letters here are Unicode letters, so a name may be written in another alphabet. A digit or '$'
// may follow but not begin a name; a leading '$' marks a parameter.
bool identStart(QChar c) { return c.isLetter() || c == u'_'; }
bool identPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Works in two passes: tokenize() turns the whole source into toks_, then one method a grammar
// rule reads them through p_ and adds nodes to the tree. A rule returns the index of its node, not
// a pointer, because the vector of nodes may move as it grows. The optional rules name(), table()
// and alias() return -1 and consume nothing when their token is absent; what cannot be parsed
// throws.
class Parser {
 public:
  Parser(const QString& sql, Tree* tree)
      : src_(sql), t_(*tree), app_(tree->origin == Origin::Application) {}

  // The application's checks come between the two passes, so that a wrong kind of statement is
  // refused in their words and not in the grammar's. The root is stored last: after a throw the
  // tree holds a partial parse and no new root.
  void run() {
    tokenize();
    if (app_) checkApplicationStatement();
    const int root = statement();
    if (isPunct(";")) ++p_;
    // Whatever the grammar did not consume ends up here, for example the alias in "DELETE FROM t
    // x", or a second ';'.
    if (at().type != TT::End) fail(QStringLiteral("unexpected \"%1\"").arg(tokText()));
    t_.root = root;
  }

 private:
  // Refers to the tree's own copy of the statement, since the nodes keep views into it.
  const QString& src_;
  Tree& t_;
  std::vector<Tok> toks_;
  // The index of the next token to be read.
  size_t p_ = 0;
  // Named parameters and their numbers. A number is also the place in paramNames, counted from 1.
  QHash<QString, int> byName_;
  const bool app_;      // an application's statement
  int positional_ = 0;  // the application's ? parameters so far (the highest ?N)

  // For what both origins are refused in the same words.
  [[noreturn]] void fail(const QString& why) const { refuse(src_, why); }
  // A refusal with the application's words where it is the application's statement.
  [[noreturn]] void fail(const char* appWhy, const QString& why) const {
    if (app_) refuseApplication(QString::fromLatin1(appWhy));
    refuse(src_, why);
  }

  // One statement of the four kinds the application runs (a ';' may only end it).
  void checkApplicationStatement() const {
    // The End token is last, so k + 1 stays inside the list. "SELECT 1;" passes, while "SELECT 1;
    // SELECT 2" and "SELECT 1;;" are refused, as the ';' is followed by something else than End.
    for (size_t k = 0; k + 1 < toks_.size(); ++k) {
      if (toks_[k].type == TT::Punct && toks_[k].punct == punctCode(";") &&
          toks_[k + 1].type != TT::End)
        refuseApplication(QStringLiteral("Only one SQL statement can be run at a time"));
    }
    // There is a token to look at even for an empty text or one of comments alone: the End token.
    const Tok& first = toks_.front();
    if (first.type == TT::End || (first.type == TT::Punct && first.punct == punctCode(";")))
      refuseApplication(QStringLiteral("Empty SQL statement"));
    if (first.type != TT::Word || (first.kw != K_SELECT && first.kw != K_UPDATE &&
                                   first.kw != K_DELETE && first.kw != K_INSERT))
      refuseApplication(
          QStringLiteral("Only SELECT, INSERT, UPDATE and DELETE statements are run here; "
                         "tables are created and dropped through the engine"));
  }

  // A parameter of the given name (without its mark): one number a name.
  int namedParam(const QString& name) {
    // A name met again gets the number it has: ":a + :b + :a" makes two parameters, numbered 1, 2
    // and 1. As the mark is not part of the name, ":a" and "@a" are the same parameter.
    auto it = byName_.constFind(name);
    if (it != byName_.constEnd()) return *it;
    const int num = ++t_.paramCount;
    t_.paramNames.append(name);
    byName_.insert(name, num);
    return num;
  }

  // --- tokens

  void tokenize() {
    // A guess of one token for three characters, to spare reallocations; the vector grows if there
    // are more.
    toks_.reserve(size_t(src_.size() / 3 + 4));
    const int n = src_.size();
    const QChar* s = src_.constData();
    int i = 0;
    int depth = 0;  // of parentheses (an application's statement)
    while (i < n) {
      const QChar c = s[i];
      const int start = i;
      if (c.isSpace()) {
        ++i;
        continue;
      }
      // Tested before the operators, so "--1" is a comment and a double negation needs a blank: "-
      // -1". The line break itself is left for the next round, which skips it as a blank.
      if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {  // a comment to the end of the line
        while (i < n && s[i] != u'\n') ++i;
        continue;
      }
      if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
        const int end = src_.indexOf(QLatin1StringView("*/"), i + 2);
        if (end < 0)
          fail("Unterminated comment in SQL statement",
               QStringLiteral("a comment that does not end"));
        i = end + 2;
        continue;
      }
      Tok tok(TT::Punct);
      tok.pos = start;
      if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
        // A bracketed name ends with the other bracket and has no way to write that bracket
        // inside, so the doubling rule below leaves it out.
        const QChar close = c == u'[' ? QChar(u']') : c;
        ++i;
        for (;;) {
          if (i >= n)
            fail("Unterminated quote in SQL statement",
                 QStringLiteral("a quote that does not end"));
          if (s[i] == close) {
            // A doubled mark stands for one mark inside the text: in 'it''s' the second and third
            // apostrophes are stepped over together and the last one closes. The text is kept as
            // written; name() undoes the doubling for names.
            if (close != u']' && i + 1 < n && s[i + 1] == close) {
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          ++i;
        }
        // From here i is one past the closing mark, so i - start - 2 is the length between the
        // marks.
        tok.type = c == u'\'' ? TT::Str : TT::QIdent;
        if (app_ && tok.type == TT::QIdent && isReservedName(src_.mid(start + 1, i - start - 2)))
          refuseApplication(QStringLiteral("SQL statements may not name the engine's own tables"));
      } else if ((c == u'x' || c == u'X') && i + 1 < n && s[i + 1] == u'\'') {
        // This branch has to stand before the one for words, or the x would be read as a name
        // followed by a string.
        i += 2;
        while (i < n && s[i] != u'\'') ++i;
        if (i >= n)
          fail("Unterminated quote in SQL statement", QStringLiteral("a quote that does not end"));
        ++i;
        tok.type = TT::Blob;
        for (int k = start + 2; k < i - 1; ++k)
          if (!isxdigit(s[k].toLatin1())) fail(QStringLiteral("a byte string that is not hex"));
        // The x and the two quotes are the 3 taken off: x'0AFF' is 7 characters long, so 4 digits,
        // which make 2 bytes. x'' has none and passes.
        if ((i - start - 3) % 2) fail(QStringLiteral("a byte string of odd length"));
      } else if (c == u'{' && app_) {
        // {Name}: a logical table, resolved after the parse
        const int end = src_.indexOf(u'}', i + 1);
        if (end < 0)
          refuseApplication(QStringLiteral("Unterminated {table} name in SQL statement"));
        // Blanks inside the braces are allowed and dropped. The token still spans the braces, and
        // the name's own place is recorded apart: for "{ Orders }" at position 0, pos is 0, len
        // 10, nameAt 2 and nameLen 6.
        const QString name = src_.mid(i + 1, end - i - 1).trimmed();
        static const QRegularExpression ok(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
        if (!ok.match(name).hasMatch())
          refuseApplication(
              QStringLiteral("Invalid table name in SQL statement: {%1}").arg(name.left(70)));
        tok.type = TT::Table;
        // Only blanks lie between the brace and the name, so the first hit after the brace is the
        // name itself.
        tok.nameAt = int(src_.indexOf(name, i + 1));
        tok.nameLen = int(name.size());
        i = end + 1;
      } else if (c == u'?' && app_) {
        // the application's ? and ?N: the parameters "__qN" (?N binds the value "N")
        ++i;
        while (i < n && s[i].isDigit()) ++i;
        // A bare ? takes the number after the highest one so far, and ?N raises that highest. "?5,
        // ?, ?2, ?" gives 5, 6, 2 and 7.
        int num = positional_ + 1;
        if (i > start + 1) {
          bool ok = false;
          num = QStringView(src_).mid(start + 1, i - start - 1).toInt(&ok);
          if (!ok || num <= 0)
            refuseApplication(QStringLiteral("Invalid parameter number in SQL statement"));
        }
        positional_ = qMax(positional_, num);
        tok.type = TT::Param;
        // N goes into the name, while the parameter's own number comes from namedParam() in order
        // of first appearance. "?5, ?" makes the names "__q5" and "__q6" with the numbers 1 and 2,
        // so gaps in N leave no unused parameters.
        const QString name = QStringLiteral("__q%1").arg(num);
        tok.param = namedParam(name);
      } else if (c == u'?' || c == u':' || c == u'@' || c == u'$') {
        ++i;
        tok.type = TT::Param;
        if (c == u'?') {
          while (i < n && s[i].isDigit()) ++i;
          if (i == start + 1) {
            // An unnamed parameter takes the next number and an empty entry in paramNames, which
            // keeps that list as long as paramCount.
            tok.param = ++t_.paramCount;
            t_.paramNames.append(QString());
          } else {
            bool ok = false;
            tok.param = QStringView(src_).mid(start + 1, i - start - 1).toInt(&ok);
            if (!ok || tok.param < 1 || tok.param > 32766)
              fail(QStringLiteral("a parameter number out of range"));
            // Numbers below N that have not been met are added with empty names: after a first
            // "?3" the count is 3 and a following bare ? is 4. The bound checked above also limits
            // this loop.
            while (t_.paramCount < tok.param) {
              ++t_.paramCount;
              t_.paramNames.append(QString());
            }
          }
        } else {
          while (i < n && identPart(s[i])) ++i;
          if (i == start + 1)
            fail("Parameter without a name in SQL statement",
                 QStringLiteral("a parameter without a name"));
          const QString name = src_.mid(start + 1, i - start - 1);
          // The names made for ? begin with "__q". Without this, ":__q1" written by hand would
          // share the parameter of the first ?.
          if (app_ && name.startsWith(QLatin1StringView("__")))
            refuseApplication(QStringLiteral("Parameter names beginning with __ are reserved"));
          tok.param = namedParam(name);
        }
      } else if (identStart(c)) {
        while (i < n && identPart(s[i])) ++i;
        // The word keeps the case it was written in; keywords are recognised apart from it,
        // through kw.
        tok.type = TT::Word;
        if (app_ && isReservedName(QStringView(src_).mid(start, i - start)))
          refuseApplication(QStringLiteral("SQL statements may not name the engine's own tables"));
        if (const KwEntry* e = keyword(QStringView(src_).mid(start, i - start))) {
          tok.kw = e->kw;
          tok.reserved = e->reserved;
        }
      } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
        // Checked first, as "0x1F" would otherwise be read as the number 0 with letters after it.
        if (c == u'0' && i + 1 < n && (s[i + 1] == u'x' || s[i + 1] == u'X'))
          fail(QStringLiteral("a number written in hex"));
        while (i < n && s[i].isDigit()) ++i;
        // The digits may be missing on one side of the point: ".5" and "5." are both numbers. A
        // sign is not part of the token; unaryExpr() makes a node of it.
        if (i < n && s[i] == u'.') {
          ++i;
          while (i < n && s[i].isDigit()) ++i;
        }
        if (i < n && (s[i] == u'e' || s[i] == u'E')) {
          ++i;
          if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
          if (i >= n || !s[i].isDigit()) fail(QStringLiteral("a malformed number"));
          while (i < n && s[i].isDigit()) ++i;
        }
        // Refuses "12abc" and "1e5x" here, where "12" with the alias "abc" would otherwise come
        // out.
        if (i < n && identPart(s[i])) fail(QStringLiteral("a malformed number"));
        tok.type = TT::Num;
      } else {
        ++i;
        // operators of two characters
        if (i < n) {
          // Takes the longer operator where there is one, so "<=" does not become "<" and "=". The
          // pairs are <=, <>, <<, >=, >>, !=, == and ||.
          const QChar d = s[i];
          if ((c == u'<' && (d == u'=' || d == u'>' || d == u'<')) ||
              (c == u'>' && (d == u'=' || d == u'>')) || (c == u'!' && d == u'=') ||
              (c == u'=' && d == u'=') || (c == u'|' && d == u'|'))
            ++i;
        }
        static const QString allowed = QStringLiteral("(),.;=<>!+-*/%|&~");
        // Only the first character is looked up, since a second one was taken as part of a known
        // pair. '!' is in the list for "!=" and is refused when it stands alone.
        if (!allowed.contains(c) || (c == u'!' && i == start + 1))
          fail(QStringLiteral("the character \"%1\"").arg(c));
        // Parentheses inside strings, quoted names and comments were consumed above and do not
        // count. Going below zero is refused at once, so ")(" fails although its total is 0.
        if (app_ && c == u'(') ++depth;
        if (app_ && c == u')' && --depth < 0)
          refuseApplication(QStringLiteral("Unbalanced parenthesis in SQL statement"));
      }
      tok.len = i - start;
      if (tok.type == TT::Punct)
        tok.punct = char32_t(s[start].unicode()) |
                    (tok.len > 1 ? char32_t(s[start + 1].unicode()) << 8 : 0);
      // From the end of tokenize() on the list does not change, which is why the rules may hold a
      // reference to a token while they move p_ on.
      toks_.push_back(tok);
    }
    if (app_ && depth != 0)
      refuseApplication(QStringLiteral("Unbalanced parenthesis in SQL statement"));
    Tok end(TT::End);
    end.pos = n;
    toks_.push_back(end);
  }

  // The token helpers run for every token the parser looks at: kept inline whatever batch the
  // unity build puts this file in.
  [[gnu::always_inline]] const Tok& at(size_t k = 0) const {
    const size_t j = p_ + k;
    // A look ahead past the end gives the End token, so rules can test at(1) or at(2) without a
    // check of the length.
    return toks_[j < toks_.size() ? j : toks_.size() - 1];
  }
  // The token as written, with its quotes or braces.
  QStringView text(const Tok& t) const { return QStringView(src_).mid(t.pos, t.len); }
  QString tokText() const {
    return at().type == TT::End ? QStringLiteral("end of statement") : text(at()).toString();
  }
  [[gnu::always_inline]] bool isPunct(const char* s, size_t k = 0) const {
    const Tok& t = at(k);
    return t.type == TT::Punct && t.punct == punctCode(s);
  }
  [[gnu::always_inline]] bool isKw(Kw kw, size_t k = 0) const {
    // A quoted word is a QIdent and so no keyword: "select" in double quotes is a name.
    return at(k).type == TT::Word && at(k).kw == kw;
  }
  [[gnu::always_inline]] bool takeKw(Kw kw) {
    if (!isKw(kw)) return false;
    ++p_;
    return true;
  }
  [[gnu::always_inline]] bool takePunct(const char* s) {
    if (!isPunct(s)) return false;
    ++p_;
    return true;
  }
  void expectKw(Kw kw, const char* word) {
    if (!takeKw(kw))
      fail(QStringLiteral("%1 expected before \"%2\"").arg(QLatin1StringView(word), tokText()));
  }
  void expectPunct(const char* s) {
    if (!takePunct(s))
      fail(QStringLiteral("\"%1\" expected before \"%2\"").arg(QLatin1StringView(s), tokText()));
  }

  // --- nodes

  int add(Node n, const int* kids = nullptr, int count = 0) {
    n.first = int(t_.kids.size());
    n.count = count;
    t_.kids.insert(t_.kids.end(), kids, kids + count);
    t_.nodes.push_back(std::move(n));
    return int(t_.nodes.size()) - 1;
  }
  template <typename List>
  int addList(Node n, const List& kids) {
    return add(std::move(n), kids.data(), int(kids.size()));
  }
  Node node(Kind k, const Tok* tok = nullptr) const {
    Node n(k);
    if (tok) n.text = text(*tok);
    return n;
  }
  // What op and flag mean depends on the kind: flag is the NOT of IsNull, and NOCASE for Collate.
  int unary(Kind k, int kid, unsigned char op = 0, bool flag = false) {
    Node n(k);
    n.op = op;
    n.flag = flag;
    return add(n, &kid, 1);
  }
  int binary(Kind k, int l, int r, unsigned char op = 0, bool flag = false) {
    Node n(k);
    n.op = op;
    n.flag = flag;
    const int kids[2] = {l, r};
    return add(n, kids, 2);
  }

  // A name: a word that is not reserved, or a quoted name. -1 when there is none.
  int name() {
    const Tok& tok = at();
    if (tok.type == TT::Word && !tok.reserved) {
      ++p_;
      Node n(Kind::Name);
      n.text = text(tok);
      return add(n);
    }
    if (tok.type == TT::QIdent) {
      ++p_;
      Node n(Kind::Name);
      // The flag records that the name was quoted.
      n.flag = true;
      const QStringView q = text(tok);
      const QChar open = q[0];
      const QStringView inner = q.mid(1, q.size() - 2);
      if (inner.isEmpty()) fail(QStringLiteral("an empty quoted name"));
      // The tokenizer ends a quoted name at a single mark, so a mark found inside is one of a
      // doubled pair. Without one, the node can view the source directly.
      if (open == u'[' || !inner.contains(open)) {
        n.text = inner;
      } else {
        // The unescaped spelling is not in the source, so the node owns it instead of viewing it:
        // "a""b" becomes a"b.
        n.own = inner.toString();
        n.own.replace(QString(2, open), QString(open));
      }
      return add(n);
    }
    return -1;
  }
  int needName(const char* what) {
    const int n = name();
    if (n < 0)
      fail(QStringLiteral("%1 expected before \"%2\"").arg(QLatin1StringView(what), tokText()));
    return n;
  }
  // {Name} of an application's statement: the logical table, -1 when there is none.
  int table() {
    const Tok& tok = at();
    if (tok.type != TT::Table) return -1;
    ++p_;
    Node n(Kind::Table);
    n.text = QStringView(src_).mid(tok.nameAt, tok.nameLen);
    // The place of the opening brace, not of the name.
    n.at = tok.pos;
    return add(n);
  }
  // WHERE expression, the node remembering where the clause begins.
  int where() {
    // Taken before the keyword is consumed. It is written through the index afterwards, since
    // expr() may have moved the nodes. UPDATE and DELETE come through here; the WHERE of a SELECT
    // is made in core() without a position.
    const int at = at_();
    ++p_;
    const int w = unary(Kind::Where, expr());
    t_.nodes[size_t(w)].at = at;
    return w;
  }
  int at_() const { return at().pos; }

  // [AS] alias
  int alias() {
    // After AS a name is required, and flag2 on it records that AS was written. Without AS a
    // missing name is no error, and a reserved word counts as missing, which lets the clause that
    // follows begin.
    if (takeKw(K_AS)) {
      if (at().type == TT::Str) fail(QStringLiteral("an alias written as a string"));
      const int a = needName("a name");
      t_.nodes[size_t(a)].flag2 = true;
      return a;
    }
    if (at().type == TT::Str) fail(QStringLiteral("an alias written as a string"));
    return name();
  }

  // --- statements

  int statement() {
    if (isKw(K_SELECT) || isKw(K_VALUES)) return select();
    if (isKw(K_INSERT)) return insert();
    if (isKw(K_UPDATE)) return update();
    if (isKw(K_DELETE)) return deleteStmt();
    if (isKw(K_WITH)) fail(QStringLiteral("WITH is not part of the portable form"));
    // PRAGMA data_version: whether another connection changed the file.
    if (at().type == TT::Word &&
        text(at()).compare(QLatin1StringView("PRAGMA"), Qt::CaseInsensitive) == 0 &&
        at(1).type == TT::Word &&
        text(at(1)).compare(QLatin1StringView("data_version"), Qt::CaseInsensitive) == 0) {
      Node n(Kind::Pragma);
      n.text = text(at(1));
      p_ += 2;
      return add(n);
    }
    if (at().type == TT::End) fail(QStringLiteral("an empty statement"));
    fail(QStringLiteral("\"%1\" statements are not part of the portable form").arg(tokText()));
  }

  int select() {
    QVarLengthArray<int, 8> kids;
    // The children stay a flat list in written order: "A UNION B EXCEPT C ORDER BY x" gives core,
    // Compound, core, Compound, core, OrderBy. The set operators have one precedence and are not
    // nested here.
    kids.append(core());
    for (;;) {
      unsigned char op = 0;
      if (takeKw(K_UNION))
        op = takeKw(K_ALL) ? OpUnionAll : OpUnion;
      else if (takeKw(K_EXCEPT))
        op = OpExcept;
      else if (takeKw(K_INTERSECT))
        op = OpIntersect;
      else
        break;
      Node c(Kind::Compound);
      c.op = op;
      kids.append(add(c));
      kids.append(core());
    }
    // ORDER BY and LIMIT belong to the whole compound, as core() does not read them. One written
    // before a UNION leaves the UNION unconsumed, and the statement is refused.
    if (isKw(K_ORDER)) kids.append(orderBy());
    if (takeKw(K_LIMIT)) {
      int count = expr();
      int offset = -1;
      if (takeKw(K_OFFSET)) {
        offset = expr();
      } else if (takePunct(",")) {  // LIMIT offset, count
        // The form with a comma puts the offset first: "LIMIT 10, 5" means 5 rows from offset 10,
        // the same as "LIMIT 5 OFFSET 10". The node holds the count first in both forms, and a
        // missing offset leaves one child.
        offset = count;
        count = expr();
      }
      int lk[2] = {count, offset};
      kids.append(add(Node(Kind::Limit), lk, offset < 0 ? 1 : 2));
    }
    return addList(Node(Kind::Select), kids);
  }

  // One SELECT without its ORDER BY and LIMIT, or a list of VALUES rows. The children of a Core
  // are its clauses in written order; an absent clause leaves no placeholder, so they are told
  // apart by kind and not by place.
  int core() {
    if (takeKw(K_VALUES)) {
      QVarLengthArray<int, 8> rows;
      do rows.append(rowValues());
      while (takePunct(","));
      return addList(Node(Kind::Values), rows);
    }
    expectKw(K_SELECT, "SELECT");
    Node c(Kind::Core);
    if (takeKw(K_DISTINCT))
      c.flag = true;
    else
      takeKw(K_ALL);
    QVarLengthArray<int, 8> kids;
    {
      QVarLengthArray<int, 16> cols;
      do cols.append(resultColumn());
      while (takePunct(","));
      kids.append(addList(Node(Kind::Columns), cols));
    }
    if (takeKw(K_FROM)) kids.append(from());
    if (takeKw(K_WHERE)) kids.append(unary(Kind::Where, expr()));
    if (isKw(K_GROUP)) {
      ++p_;
      expectKw(K_BY, "BY");
      QVarLengthArray<int, 4> g;
      do g.append(expr());
      while (takePunct(","));
      kids.append(addList(Node(Kind::GroupBy), g));
      // Read only after a GROUP BY, though SQLite itself takes HAVING alone in later versions.
      if (takeKw(K_HAVING)) kids.append(unary(Kind::Having, expr()));
    } else if (isKw(K_HAVING)) {
      fail(QStringLiteral("HAVING without GROUP BY"));
    }
    // OVER is not reserved, so it can be an alias or a name; here it stands where neither could
    // take it.
    if (isKw(K_OVER) || isKw(K_WITH))
      fail(QStringLiteral("\"%1\" is not part of the portable form").arg(tokText()));
    return addList(c, kids);
  }

  // (e, e, ...) of VALUES
  int rowValues() {
    // One value still makes a Row here, where primary() would return the bare expression.
    Node row(Kind::Row);
    row.at = at_();
    expectPunct("(");
    QVarLengthArray<int, 16> v;
    do v.append(expr());
    while (takePunct(","));
    expectPunct(")");
    return addList(row, v);
  }

  int resultColumn() {
    // The star sits inside a ResultColumn like other columns: without a child for "*", with the
    // table's name as its child for "t.*". Three parts, as in "s.t.*", are not matched here and
    // fail in expr().
    if (isPunct("*")) {
      ++p_;
      const int star = add(Node(Kind::Star));
      return unary(Kind::ResultColumn, star);
    }
    // table.*
    if ((at().type == TT::Word || at().type == TT::QIdent) && isPunct(".", 1) && isPunct("*", 2)) {
      const int table = needName("a table name");
      p_ += 2;
      const int star = unary(Kind::Star, table);
      return unary(Kind::ResultColumn, star);
    }
    const int e = expr();
    // The number of children tells whether there is an alias: one without, two with.
    const int a = alias();
    if (a < 0) return unary(Kind::ResultColumn, e);
    return binary(Kind::ResultColumn, e, a);
  }

  // The children say what is read: a Select, a Func, a Table, or one or two names with the schema
  // first. The alias is kept apart in a2, -1 when there is none, so it is not mistaken for a
  // second name.
  int source() {
    Node s(Kind::Source);
    int kids[2];
    int count = 0;
    if (isPunct("(")) {
      ++p_;
      // After the parenthesis a subquery is required; "(a JOIN b)" is refused.
      if (!isKw(K_SELECT) && !isKw(K_VALUES)) fail(QStringLiteral("a parenthesised join"));
      kids[count++] = select();
      expectPunct(")");
    } else if (at().type == TT::Word && !at().reserved && isPunct("(", 1)) {
      kids[count++] = call();  // a function of rows (the server's generate_series)
    } else if ((kids[count] = table()) >= 0) {
      ++count;
    } else {
      kids[count++] = needName("a table name");
      if (takePunct(".")) kids[count++] = needName("a table name");
    }
    s.a2 = alias();
    if (isKw(K_INDEXED) || (isKw(K_NOT) && isKw(K_INDEXED, 1)))
      fail(QStringLiteral("INDEXED BY is not part of the portable form"));
    return add(s, kids, count);
  }

  // Sources and joins alternate: "a LEFT JOIN b ON x" gives Source a, Join, Source b. A Join
  // stands before the source it brings in, and its condition is its child.
  int from() {
    QVarLengthArray<int, 8> kids;
    kids.append(source());
    for (;;) {
      Node j(Kind::Join);
      if (takePunct(",")) {
        j.op = OpComma;
      } else if (isKw(K_NATURAL) || isKw(K_RIGHT) || isKw(K_FULL)) {
        fail(QStringLiteral("%1 JOIN is not part of the portable form").arg(tokText().toUpper()));
      } else if (takeKw(K_LEFT)) {
        takeKw(K_OUTER);
        expectKw(K_JOIN, "JOIN");
        j.op = OpLeft;
      } else if (takeKw(K_INNER)) {
        expectKw(K_JOIN, "JOIN");
        j.op = OpInner;
      } else if (takeKw(K_CROSS)) {
        expectKw(K_JOIN, "JOIN");
        j.op = OpCross;
      } else if (takeKw(K_JOIN)) {
        j.op = OpInner;
      } else {
        break;
      }
      const int src = source();
      int jn;
      if (takeKw(K_ON)) {
        // A condition makes a comma or a CROSS JOIN an inner join, so "a, b ON x" and "a JOIN b ON
        // x" give the same tree.
        if (j.op == OpComma || j.op == OpCross) j.op = OpInner;
        jn = unary(Kind::Join, expr(), j.op);
      } else if (takeKw(K_USING)) {
        expectPunct("(");
        QVarLengthArray<int, 4> cols;
        do cols.append(needName("a column name"));
        while (takePunct(","));
        expectPunct(")");
        // Marks USING: the children are then column names, where without the flag the one child is
        // the ON expression.
        j.flag = true;
        if (j.op == OpComma || j.op == OpCross) j.op = OpInner;
        jn = addList(j, cols);
      } else {
        if (j.op == OpInner || j.op == OpLeft) fail(QStringLiteral("a JOIN without ON or USING"));
        // What is left is a comma or a CROSS JOIN, a product without a condition.
        jn = add(j);
      }
      kids.append(jn);
      kids.append(src);
    }
    return addList(Node(Kind::From), kids);
  }

  int orderBy() {
    ++p_;
    expectKw(K_BY, "BY");
    QVarLengthArray<int, 8> terms;
    do {
      Node term(Kind::Term);
      const int e = expr();
      if (takeKw(K_DESC))
        term.flag = true;
      else
        takeKw(K_ASC);
      // NULLS may also be a name, so the word after it decides. num stays as the node made it when
      // nothing is written, and is 1 for FIRST and 2 for LAST.
      if (isKw(K_NULLS) && (isKw(K_FIRST, 1) || isKw(K_LAST, 1))) {
        ++p_;
        // The test above leaves LAST as the other case, and the comma operator steps over it.
        term.num = takeKw(K_FIRST) ? 1 : (++p_, 2);
      }
      terms.append(add(term, &e, 1));
    } while (takePunct(","));
    return addList(Node(Kind::OrderBy), terms);
  }

  // The table written to: (schema.)name or {Name} without an alias.
  int target() {
    int kids[2];
    int count = 0;
    // table() consumes nothing when it returns -1, so the plain name is then read from the same
    // token.
    if ((kids[0] = table()) >= 0) {
      count = 1;
    } else {
      kids[count++] = needName("a table name");
      if (takePunct(".")) kids[count++] = needName("a table name");
    }
    Node s(Kind::Source);
    // An alias without AS is not tested here; it fails at the next thing the statement expects,
    // such as SET.
    if (isKw(K_AS)) fail(QStringLiteral("an alias of the table written to"));
    return add(s, kids, count);
  }

  void noConflictClause() {
    if (isKw(K_OR)) fail(QStringLiteral("INSERT OR / UPDATE OR is not part of the portable form"));
  }

  int insert() {
    ++p_;
    noConflictClause();
    expectKw(K_INTO, "INTO");
    QVarLengthArray<int, 4> kids;
    // The children are the target, the columns if written, then DefaultValues or a Select, then
    // Returning. VALUES goes through select(), so its rows arrive as a Values node inside a
    // Select.
    kids.append(target());
    // A parenthesis here opens the list of columns, so a parenthesised SELECT fails, SELECT being
    // reserved.
    if (isPunct("(")) {
      ++p_;
      QVarLengthArray<int, 16> cols;
      do cols.append(needName("a column name"));
      while (takePunct(","));
      expectPunct(")");
      kids.append(addList(Node(Kind::ColumnList), cols));
    }
    if (isKw(K_DEFAULT)) {
      ++p_;
      expectKw(K_VALUES, "VALUES");
      kids.append(add(Node(Kind::DefaultValues)));
    } else if (isKw(K_SELECT) || isKw(K_VALUES)) {
      kids.append(select());
    } else {
      fail(QStringLiteral("VALUES or SELECT expected before \"%1\"").arg(tokText()));
    }
    if (takeKw(K_RETURNING)) {
      QVarLengthArray<int, 4> r;
      // Plain expressions, without aliases; "RETURNING *" fails, as a star is no expression.
      do r.append(expr());
      while (takePunct(","));
      kids.append(addList(Node(Kind::Returning), r));
    }
    if (isKw(K_ON)) fail(QStringLiteral("ON CONFLICT is not part of the portable form"));
    return addList(Node(Kind::Insert), kids);
  }

  int update() {
    ++p_;
    noConflictClause();
    QVarLengthArray<int, 16> kids;
    kids.append(target());
    expectKw(K_SET, "SET");
    do {
      if (isPunct("(")) fail(QStringLiteral("a row of columns set at once"));
      const int col = needName("a column name");
      // The first "=" is consumed here as the assignment. One that follows belongs to the
      // expression: "SET a = b = 1" gives a the result of b = 1.
      expectPunct("=");
      kids.append(binary(Kind::Set, col, expr()));
    } while (takePunct(","));
    if (isKw(K_FROM)) fail(QStringLiteral("UPDATE ... FROM is not part of the portable form"));
    if (isKw(K_WHERE)) kids.append(where());
    if (isKw(K_RETURNING) || isKw(K_ORDER) || isKw(K_LIMIT))
      fail(QStringLiteral("\"%1\" is not part of the portable form").arg(tokText()));
    return addList(Node(Kind::Update), kids);
  }

  int deleteStmt() {
    ++p_;
    expectKw(K_FROM, "FROM");
    QVarLengthArray<int, 2> kids;
    kids.append(target());
    if (isKw(K_WHERE)) kids.append(where());
    if (isKw(K_RETURNING) || isKw(K_ORDER) || isKw(K_LIMIT))
      fail(QStringLiteral("\"%1\" is not part of the portable form").arg(tokText()));
    return addList(Node(Kind::Delete), kids);
  }

  // --- expressions, SQLite's precedence from the loosest

  int expr() { return orExpr(); }

  // The binary levels share one pattern: read an operand of the next tighter level, then loop
  // while an operator of this level follows, wrapping what was read so far as the left child. That
  // makes them group to the left: "a - b - c" is (a - b) - c.
  int orExpr() {
    int l = andExpr();
    while (takeKw(K_OR)) l = binary(Kind::Binary, l, andExpr(), OpOr);
    return l;
  }
  int andExpr() {
    int l = notExpr();
    while (takeKw(K_AND)) l = binary(Kind::Binary, l, notExpr(), OpAnd);
    return l;
  }
  int notExpr() {
    // NOT is looser than the comparisons: "NOT a = b" is NOT (a = b). It is read at this level
    // alone, so "a = NOT b" is refused and "a = (NOT b)" is not.
    if (takeKw(K_NOT)) return unary(Kind::Unary, notExpr(), OpNot);
    return equality();
  }

  // Equality, IS, IN, LIKE and BETWEEN share this level and group to the left. Their operands come
  // from comparison(), so "a < b = c" is (a < b) = c.
  int equality() {
    int l = comparison();
    for (;;) {
      if (isPunct("=") || isPunct("==")) {
        ++p_;
        l = binary(Kind::Binary, l, comparison(), OpEq);
      } else if (isPunct("<>") || isPunct("!=")) {
        ++p_;
        l = binary(Kind::Binary, l, comparison(), OpNe);
      } else if (takeKw(K_IS)) {
        // Read before the right side, so the NOT belongs to IS and ends up in flag; "a IS NOT
        // NULL" gives the same node as "a NOTNULL".
        const bool neg = takeKw(K_NOT);
        if (takeKw(K_NULL)) {
          l = unary(Kind::IsNull, l, 0, neg);
        } else if (isKw(K_TRUE) || isKw(K_FALSE)) {
          Node n(Kind::IsBool);
          n.flag = neg;
          // flag2 tells which constant was written and flag holds the NOT: "x IS NOT FALSE" has
          // flag set and flag2 clear.
          n.flag2 = isKw(K_TRUE);
          ++p_;
          l = add(n, &l, 1);
        } else if (isKw(K_DISTINCT)) {
          fail(QStringLiteral("IS DISTINCT FROM is not part of the portable form (write IS NOT)"));
        } else {
          l = binary(Kind::Is, l, comparison(), 0, neg);
        }
      } else if (takeKw(K_ISNULL)) {
        l = unary(Kind::IsNull, l);
      } else if (takeKw(K_NOTNULL)) {
        l = unary(Kind::IsNull, l, 0, true);
      } else if (isKw(K_NOT) && isKw(K_NULL, 1)) {
        p_ += 2;
        l = unary(Kind::IsNull, l, 0, true);
      } else {
        // A NOT after an operand counts only when one of these operators follows it; otherwise it
        // is left unconsumed and l is returned.
        const bool neg = isKw(K_NOT) && (isKw(K_IN, 1) || isKw(K_LIKE, 1) || isKw(K_BETWEEN, 1) ||
                                         isKw(K_GLOB, 1) || isKw(K_MATCH, 1) || isKw(K_REGEXP, 1));
        if (neg) ++p_;
        if (takeKw(K_IN)) {
          l = inExpr(l, neg);
        } else if (takeKw(K_LIKE)) {
          // The children are the value, the pattern and, when ESCAPE is written, its expression.
          QVarLengthArray<int, 3> k{l, comparison()};
          if (takeKw(K_ESCAPE)) k.append(comparison());
          Node n(Kind::Like);
          n.flag = neg;
          l = addList(n, k);
        } else if (takeKw(K_BETWEEN)) {
          // The bounds are read below the level of AND, so that the AND between them is left for
          // this rule. In "a BETWEEN 1 AND 2 AND b" the bounds are 1 and 2, and the second AND
          // goes back to andExpr().
          const int lo = comparison();
          expectKw(K_AND, "AND");
          const int hi = comparison();
          Node n(Kind::Between);
          n.flag = neg;
          const int k[3] = {l, lo, hi};
          l = add(n, k, 3);
        } else if (isKw(K_GLOB) || isKw(K_MATCH) || isKw(K_REGEXP)) {
          fail(QStringLiteral("%1 is not part of the portable form").arg(tokText().toUpper()));
        } else {
          return l;
        }
      }
    }
  }

  int inExpr(int l, bool neg) {
    if (!isPunct("(")) fail(QStringLiteral("IN without a parenthesised list"));
    ++p_;
    if (isKw(K_SELECT) || isKw(K_VALUES)) {
      const int s = select();
      expectPunct(")");
      return binary(Kind::InSelect, l, s, 0, neg);
    }
    // The tested value is the first child and the list follows it: "x IN (1, 2)" has the children
    // x, 1 and 2.
    QVarLengthArray<int, 16> k{l};
    if (isPunct(")")) fail(QStringLiteral("an empty IN list (the server takes none)"));
    do k.append(expr());
    while (takePunct(","));
    expectPunct(")");
    Node n(Kind::InList);
    n.flag = neg;
    return addList(n, k);
  }

  int comparison() {
    int l = bitwise();
    for (;;) {
      unsigned char op = 0;
      if (isPunct("<"))
        op = OpLt;
      else if (isPunct("<="))
        op = OpLe;
      else if (isPunct(">"))
        op = OpGt;
      else if (isPunct(">="))
        op = OpGe;
      else
        return l;
      ++p_;
      l = binary(Kind::Binary, l, bitwise(), op);
    }
  }
  // The four operators have one precedence, unlike in C: "1 | 6 & 4" is (1 | 6) & 4, which is 4,
  // where C would give 5.
  int bitwise() {
    int l = additive();
    for (;;) {
      unsigned char op = 0;
      if (isPunct("&"))
        op = OpBitAnd;
      else if (isPunct("|"))
        op = OpBitOr;
      else if (isPunct("<<"))
        op = OpShl;
      else if (isPunct(">>"))
        op = OpShr;
      else
        return l;
      ++p_;
      l = binary(Kind::Binary, l, additive(), op);
    }
  }
  int additive() {
    int l = multiplicative();
    for (;;) {
      unsigned char op = 0;
      if (isPunct("+"))
        op = OpAdd;
      else if (isPunct("-"))
        op = OpSub;
      else
        return l;
      ++p_;
      l = binary(Kind::Binary, l, multiplicative(), op);
    }
  }
  int multiplicative() {
    int l = concat();
    for (;;) {
      unsigned char op = 0;
      if (isPunct("*"))
        op = OpMul;
      else if (isPunct("/"))
        op = OpDiv;
      else if (isPunct("%"))
        op = OpMod;
      else
        return l;
      ++p_;
      l = binary(Kind::Binary, l, concat(), op);
    }
  }
  // Tighter than the arithmetic operators: "a * b || c" is a * (b || c).
  int concat() {
    int l = unaryExpr();
    while (takePunct("||")) l = binary(Kind::Binary, l, unaryExpr(), OpConcat);
    return l;
  }
  int unaryExpr() {
    // Signs nest to the right and bind tighter than ||, so "-a || b" is (-a) || b. "-5" is a Unary
    // over a Number, not a negative number.
    if (takePunct("-")) return unary(Kind::Unary, unaryExpr(), OpNeg);
    if (takePunct("+")) return unary(Kind::Unary, unaryExpr(), OpPlus);
    if (takePunct("~")) return unary(Kind::Unary, unaryExpr(), OpBitNot);
    return postfix();
  }
  int postfix() {
    // COLLATE binds tighter than a sign: "-a COLLATE NOCASE" is -(a COLLATE NOCASE).
    int e = primary();
    while (takeKw(K_COLLATE)) {
      const Tok& tok = at();
      if (tok.type != TT::Word && tok.type != TT::QIdent)
        fail(QStringLiteral("COLLATE without a name"));
      QStringView c = text(tok);
      if (tok.type == TT::QIdent) c = c.mid(1, c.size() - 2);
      const bool nocase = c.compare(QLatin1StringView("NOCASE"), Qt::CaseInsensitive) == 0;
      if (!nocase && c.compare(QLatin1StringView("BINARY"), Qt::CaseInsensitive) != 0)
        fail(QStringLiteral("the collation %1 (NOCASE and BINARY are portable)").arg(c));
      ++p_;
      e = unary(Kind::Collate, e, 0, nocase);
    }
    return e;
  }

  // The tightest level: constants, parameters, parentheses, calls and columns. A case that finds
  // its token unfit leaves the switch, to the one refusal at the end.
  int primary() {
    const Tok& tok = at();
    switch (tok.type) {
      case TT::Num: {
        ++p_;
        return add(node(Kind::Number, &tok));
      }
      case TT::Str: {
        ++p_;
        // The text keeps its quotes and its doubled apostrophes, as written.
        return add(node(Kind::String, &tok));
      }
      case TT::Blob: {
        ++p_;
        Node n(Kind::Blob);
        // The hex digits alone: x'0AFF' is 7 characters long, so 4 are taken from place 2.
        n.text = text(tok).mid(2, tok.len - 3);
        return add(n);
      }
      case TT::Param: {
        ++p_;
        Node n = node(Kind::Param, &tok);
        n.num = tok.param;
        n.at = tok.pos;
        if (app_ && n.text.startsWith(u'?')) {  // written as the parameter of its name
          // Names are stored from place 0 and parameters numbered from 1. The first ? becomes
          // ":__q1"; that text is not in the source, so t_.made keeps it for the view in the node.
          // The position still points at the ? as written.
          t_.made.append(u':' + t_.paramNames[tok.param - 1]);
          n.text = t_.made.constLast();
        }
        return add(n);
      }
      case TT::Punct: {
        if (!isPunct("(")) break;
        ++p_;
        if (isKw(K_SELECT) || isKw(K_VALUES)) {
          const int s = select();
          expectPunct(")");
          return unary(Kind::Subquery, s);
        }
        QVarLengthArray<int, 8> k{expr()};
        while (takePunct(",")) k.append(expr());
        expectPunct(")");
        // One expression in parentheses gets no node of its own. The shape of the tree alone holds
        // the grouping, so "(a + b) * c" is a product whose left child is the sum.
        if (k.size() == 1) return k[0];
        return addList(Node(Kind::Row), k);
      }
      case TT::Word:
        switch (tok.kw) {
          case K_NULL:
            ++p_;
            return add(Node(Kind::Null));
          case K_TRUE:
          case K_FALSE: {
            ++p_;
            Node n(Kind::Bool);
            n.flag = tok.kw == K_TRUE;
            return add(n);
          }
          case K_CAST:
            return cast();
          case K_CASE:
            return caseExpr();
          case K_EXISTS: {
            ++p_;
            expectPunct("(");
            const int s = select();
            expectPunct(")");
            return unary(Kind::Exists, s);
          }
          default:
            break;
        }
        // A word that is not reserved becomes a call only with a parenthesis right after it.
        // Otherwise it goes on below as a column, and a reserved word is turned away there by
        // name().
        if (isPunct("(", 1) && !tok.reserved) return call();
        [[fallthrough]];
      case TT::QIdent: {
        QVarLengthArray<int, 3> parts;
        const int n = name();
        if (n < 0) break;
        parts.append(n);
        // Up to three parts, the column last: "t.c" has two children. A fourth part leaves its
        // point unconsumed, and the statement is refused.
        while (isPunct(".") && parts.size() < 3) {
          ++p_;
          parts.append(needName("a column name"));
        }
        return addList(Node(Kind::Column), parts);
      }
      default:
        break;
    }
    fail(QStringLiteral("an expression expected before \"%1\"").arg(tokText()));
  }

  // The callers, source() and primary(), have checked that a word and "(" come next. flag is
  // DISTINCT and flag2 the star, so count(*) and f() differ although neither has children.
  int call() {
    const Tok& tok = at();
    Node f = node(Kind::Func, &tok);
    p_ += 2;  // name (
    QVarLengthArray<int, 8> args;
    if (takePunct("*")) {
      f.flag2 = true;
    } else if (!isPunct(")")) {
      if (takeKw(K_DISTINCT)) f.flag = true;
      do args.append(expr());
      while (takePunct(","));
    }
    expectPunct(")");
    // FILTER is no keyword, so it is compared as text and counts only before a parenthesis;
    // elsewhere "count(*) filter" is a call with an alias. OVER after a call is refused whatever
    // follows it.
    if (isKw(K_OVER) ||
        (at().type == TT::Word &&
         text(at()).compare(QLatin1StringView("FILTER"), Qt::CaseInsensitive) == 0 &&
         isPunct("(", 1)))
      fail(QStringLiteral("window functions and FILTER are not part of the portable form"));
    return addList(f, args);
  }

  int cast() {
    ++p_;
    expectPunct("(");
    const int e = expr();
    expectKw(K_AS, "AS");
    const Tok& tok = at();
    if (tok.type != TT::Word)
      fail(QStringLiteral("a type name expected before \"%1\"").arg(tokText()));
    const QStringView type = text(tok);
    auto is = [&](const char* w) {
      return type.compare(QLatin1StringView(w), Qt::CaseInsensitive) == 0;
    };
    // The text is the type as written, while num is the type it is taken for: INT, INTEGER and
    // BIGINT give one value.
    Node n = node(Kind::Cast, &tok);
    if (is("INTEGER") || is("INT") || is("BIGINT"))
      n.num = int(CastType::Integer);
    else if (is("REAL") || is("DOUBLE") || is("FLOAT"))
      n.num = int(CastType::Real);
    else if (is("TEXT"))
      n.num = int(CastType::Text);
    else if (is("BLOB"))
      n.num = int(CastType::Blob);
    else if (is("REGCLASS"))
      n.num = int(CastType::RegClass);
    else if (is("OID"))
      n.num = int(CastType::Oid);
    else
      fail(QStringLiteral("CAST AS %1 (the portable types are INTEGER, REAL, TEXT and BLOB)")
               .arg(type));
    ++p_;
    // "DOUBLE PRECISION" is the one type of two words. Its second word is stepped over and does
    // not appear in the node's text.
    if (n.num == int(CastType::Real) && is("DOUBLE") && at().type == TT::Word &&
        text(at()).compare(QLatin1StringView("PRECISION"), Qt::CaseInsensitive) == 0)
      ++p_;
    if (isPunct("(")) fail(QStringLiteral("a type with a size"));
    expectPunct(")");
    return add(n, &e, 1);
  }

  // The two flags are needed to read the children: flag says the first is the operand, flag2 that
  // the last is the ELSE. "CASE x WHEN 1 THEN 2 ELSE 3 END" and "CASE WHEN a THEN 1 WHEN b THEN 2
  // END" both have four children.
  int caseExpr() {
    ++p_;
    Node n(Kind::Case);
    QVarLengthArray<int, 16> k;
    if (!isKw(K_WHEN)) {
      n.flag = true;
      k.append(expr());
    }
    if (!isKw(K_WHEN)) fail(QStringLiteral("CASE without WHEN"));
    while (takeKw(K_WHEN)) {
      k.append(expr());
      expectKw(K_THEN, "THEN");
      k.append(expr());
    }
    if (takeKw(K_ELSE)) {
      n.flag2 = true;
      k.append(expr());
    }
    expectKw(K_END, "END");
    return addList(n, k);
  }
};

}  // namespace

// Fills the tree by appending: neither the nodes nor the parameters are cleared first, so it
// expects a fresh Tree. It throws DbError on a refusal, and a refused statement is counted too.
void parse(const QString& sql, Tree* tree, Origin origin) {
  parses.fetch_add(1, std::memory_order_relaxed);
  tree->source = sql;
  tree->origin = origin;
  tree->nodes.reserve(size_t(sql.size() / 4 + 8));
  tree->kids.reserve(size_t(sql.size() / 4 + 8));
  // The parser is given the tree's copy and not the caller's string, because the nodes view it
  // after this call returns. The source and the origin must therefore be set before, and the
  // source left unchanged while the nodes are in use.
  Parser(tree->source, tree).run();
}

quint64 parseCount() { return parses.load(std::memory_order_relaxed); }

}  // namespace fvdb::portable::syntax
