// The server driver's session: one libpq connection with its prepared statements, the
// pipeline of statements sent ahead, and a statement that binds by position and hands back its
// rows (all at once, or a page at a time through a cursor held on the server).
// For the server driver only (platform/db/server).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "platform/db/Database.h"
#include "platform/db/driver/Driver.h"

struct pg_conn;
struct pg_result;

namespace fvdb::pg {

// The oldest server release the engine works with (server_version_num).
constexpr int kMinServerVersion = 130000;
// How long a connect waits for the server, and the probes of an idle connection (seconds, from
// both ends) that find a connection dropped without a word; the settings may set their own.
constexpr int kConnectTimeoutSeconds = 10;
constexpr int kKeepaliveIdle = 30, kKeepaliveInterval = 10, kKeepaliveCount = 3;
// How long a new session waits for the server to finish a save whose answer was lost before it
// says the outcome cannot be told yet.
constexpr int kOutcomeWaitMs = 5000;

// The outcome of a connection attempt that did not connect, in words a user acts on.
struct ConnectFailure {
  enum Kind { None, Refused, Unreachable, NoDatabase, Authentication, TooOld, Other } kind = None;
  QString message;
};

class Conn {
 public:
  Conn() = default;
  ~Conn();
  Conn(const Conn&) = delete;
  Conn& operator=(const Conn&) = delete;

  // Connects to the server a libpq connection string names. A password in the string is
  // refused; when the server asks for one libpq's own ways did not give, passwordRequest is
  // asked once (password then holds what it gave). Returns the failure (kind None: connected).
  ConnectFailure open(const QString& conninfo, QString& password,
                      const std::function<bool(QString&)>& passwordRequest);
  // Connects again with the options of the last open, after the link was lost: a new session
  // (no prepared statement, cursor or lock of the old one survives). On failure the
  // connection stays open but broken.
  ConnectFailure reopen(QString& password, const std::function<bool(QString&)>& passwordRequest);
  void close();
  // Open from the program's side: between open and close, even while the link is broken.
  bool isOpen() const { return open_; }
  // The link to the server is gone (the server stopped, the network failed, a reconnect
  // failed): nothing can be sent until it is made again.
  bool broken() const;
  pg_conn* handle() const { return c_; }
  // Called before anything is sent over a broken link: makes the link again (reopen and the
  // session's own set-up) or throws the loss. Set by the connection that owns this session.
  void setReviver(std::function<void()> revive) { revive_ = std::move(revive); }
  // Before every exchange with the server: throws unless the link is there (made again first
  // when it was broken and the reviver can).
  void ready();
  // The loss of the link as the engine reports it; `unsaved`: a transaction was open, and
  // nothing of it is kept.
  static DbError lostError(const QString& context, bool unsaved);
  // The loss while changes were being saved, their outcome not told: not yet (no new session),
  // or not at all (`why`: what the new session found).
  static DbError lostWhileSaving();
  static DbError lostWhileSaving(const QString& why);
  bool inTransaction() const;
  int serverVersion() const;
  // Whether the session's link is a Unix socket (a local server), whatever the settings named.
  bool overUnixSocket() const;

  // --- what became of a save whose answer was lost with the link. Every transaction, and
  // every statement that writes outside one, stores a token of its own (random, never used
  // twice) in the program's table of outcomes with what it saves, in the same transaction; a
  // new session, on whichever server now takes writes, looks for it. A token whose save
  // committed is dropped by a later save of the session (or at close); one a session that
  // died left behind goes after a week.
  enum class Outcome { Saved, NotSaved, Unknown };
  struct Told {
    Outcome outcome = Outcome::Unknown;
    qint64 changes = 0;         // the rows the statement changed (a statement's own token)
    std::optional<qint64> rid;  // the row it inserted, for an insert that returns its row id
    QString why;                // Unknown: why not
  };
  // Whether the server holds the table of outcomes (set once the catalogue is made sure of):
  // until then no save records a token.
  void setOutcomesKept(bool kept) { outcomesKept_ = kept; }
  bool outcomesKept() const { return outcomesKept_; }
  QByteArray newToken() const;
  // The statements that record `token` at the start of a transaction, dropping the tokens of
  // saves told already.
  QByteArray recordToken(const QByteArray& token);
  // The save of `token` is done: its answer came (saved; the tokens dropped with it are gone),
  // or it was undone (nothing of it kept).
  void saveAnswered(const QByteArray& token, bool saved);
  // Its answer was lost with the link: the next session asks (tellLostSave).
  void saveLost(const QByteArray& token);
  bool hasLostSave() const { return !lost_.isEmpty(); }
  // Asks the server now connected what became of the save whose answer was lost, waiting a
  // little for a transaction the server is still finishing; keeps what it told for the one
  // that waits for it (told).
  Told tellLostSave();
  // What tellLostSave told of `token` (once; nothing when it has not been told).
  std::optional<Told> told(const QByteArray& token);
  // What became of the save of `token`, on the session now connected: what the reconnect told,
  // else asked now.
  Told outcomeOf(const QByteArray& token);
  // The tokens of saves told already, in the form a statement's parameter takes ("{a,b}"),
  // marked as dropped by the save under way.
  QByteArray tokensToDrop();

  // Counts what this connection did that may change what it reads: every statement but a
  // plain read, and every rollback (noteWrite for one sent outside exec and the statements).
  quint64 writes() const { return writes_; }
  void noteWrite() { ++writes_; }

  // A command without parameters (BEGIN, DDL), or several at once; gives the first value of
  // the last one's rows, if it has any. Throws the mapped DbError; a ROLLBACK drops what a
  // statement sent ahead was refused for (it is undone with it). A read, a BEGIN or a SET that
  // found the link broken outside a transaction runs once more, on a new session.
  QByteArray exec(const QString& sql, const QString& context = QString());
  // A statement with positional values ($1...), rows as engine values.
  QVector<Row> query(const QString& sql, const QVariantList& values = {},
                     const QString& context = QString());

  struct Prepared {
    QByteArray name;
    int params = 0;
    int fields = -1;  // -1: not described yet
    QStringList fieldNames;
    QVector<unsigned> fieldTypes;
    QVector<unsigned> fieldTables;
    QVector<int> fieldColumns;
  };
  // The prepared statement for a text and the parameter types (0: the server infers it).
  // A statement the server cannot type without them is prepared again with the types.
  Prepared* prepare(const QByteArray& text, const QVector<unsigned>& types, bool* retryTyped);
  void describe(Prepared* p);

  // --- statements sent ahead: a run's inserts inside one transaction go out without waiting
  // for the server's answers. They go in batches of kSendAheadBatch, each closed by a sync;
  // while the program makes the next batch the server works through the last ones, whose
  // answers are read once more than kSendAheadBatches are out, and all of them before
  // anything else is sent or read (settle). A refused one is reported then, by a DbError
  // carrying the tag it was sent with (DbError::sentAheadRow); its transaction can then no
  // longer commit. Everything that talks to the server settles first.
  static constexpr int kSendAheadBatch = 250;
  static constexpr int kSendAheadBatches = 2;
  // `request` > 0: a statement whose rows are wanted (answerOf), sent ahead like the others.
  void sendAhead(Prepared* p, int n, const char* const* values, const int* lengths,
                 const int* formats, qint64 tag, int request = 0);
  int newRequest() { return ++lastRequest_; }
  // The rows a request sent ahead was answered with, read as far as needed; throws the
  // refusal that kept it from running.
  QVector<Row> answerOf(int request);
  void dropAnswers() { answers_.clear(); }  // the requests' answers nobody will take
  // Reads the answers of the statements sent ahead; throws the first refusal (once).
  void settle();
  // The same where nothing may be thrown (a destructor, a rollback): a refusal is dropped
  // when `discard`, else kept for the next settle().
  void settleQuietly(bool discard) noexcept;
  int sentAhead() const { return int(sent_.size()); }

  // The name of a table by its object id (for the origin of result columns).
  QString tableName(unsigned oid);
  QString columnName(unsigned table, int column);

  // The error of a failed result, named as the loss of the link when the link broke under
  // it (`inTransaction`: a transaction was open, so nothing of it is kept).
  DbError failure(pg_result* res, const QString& context, bool inTransaction);
  // Whether the link is gone, with what a failed result shows of it counted.
  bool lostWith(const pg_result* res);

 private:
  ConnectFailure connect(QString& password, const std::function<bool(QString&)>& passwordRequest);
  void dropSession();  // the link and everything that belongs to its session
  pg_conn* c_ = nullptr;
  bool open_ = false;
  bool linkLost_ = false;  // a failure showed the link gone before the library noticed
  bool hasKeepalives_ = false;
  QList<QByteArray> keys_, values_;  // the options of the last open, without a password
  std::function<void()> revive_;
  bool reviving_ = false;
  // Each statement prepared once per connection, kept where it is until every one is dropped
  // (a reconnect, or too many); generation_ counts the drops, so a statement that remembers
  // its Prepared knows when to look again.
  QHash<QByteArray, Prepared*> prepared_;
  quint64 generation_ = 0;
  quint64 session_ = 0;
  void dropPrepared();

 public:
  quint64 generation() const { return generation_; }
  // Counts the sessions: what lives on the server for a session only (a cursor) belongs to
  // the one it was made in.
  quint64 session() const { return session_; }

 private:
  QHash<unsigned, QString> tableNames_;
  bool outcomesKept_ = false;
  QList<QByteArray> toDrop_;    // tokens of saves told already, still on the server
  QList<QByteArray> dropping_;  // those the save under way drops
  QByteArray lost_;             // the save whose answer was lost, until a session tells
  QByteArray toldToken_;        // the last one told, and what
  Told told_;
  void dropTokensAtClose() noexcept;
  int nextName_ = 0;
  quint64 writes_ = 0;
  struct Sent {
    qint64 tag;
    int request;
  };
  std::deque<Sent> sent_;           // the statements sent ahead and not answered, in order
  std::deque<int> batches_;         // the sizes of the batches closed by a sync, oldest first
  int unsynced_ = 0;                // statements sent after the last sync
  int lastRequest_ = 0;
  QHash<int, QVector<Row>> answers_;  // the rows of requests answered, until taken
  std::optional<DbError> refused_;  // a refusal read but not yet reported
  void closeBatch() noexcept;
  void readBatch() noexcept;
  void readAnswers() noexcept;

 public:
  QByteArray nextCursorName() { return "fvc" + QByteArray::number(++nextCursor_); }

 private:
  int nextCursor_ = 0;
};

// One prepared statement in use: the values bound by position (1-based, as the engine's
// parameters are numbered), executed at the first step, its rows read in one go (or, paged,
// a page at a time).
class Stmt final : public driver::Cursor {
 public:
  Stmt(Conn* conn, QByteArray text, QStringList names);
  ~Stmt() override;
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;

  int paramCount() const override { return names_.size(); }
  const QStringList& paramNames() const { return names_; }
  QString paramName(int index) const override { return names_.value(index - 1); }
  int paramIndex(const QString& ownName) const override {
    return int(names_.indexOf(ownName)) + 1;
  }
  void bind(int index, const QVariant& value) override;
  void bindInt64(int index, qint64 value) override { bind(index, QVariant(qlonglong(value))); }
  void bindDouble(int index, double value) override { bind(index, QVariant(value)); }
  void bindText(int index, QByteArrayView utf8) override {
    bind(index, QVariant(QString::fromUtf8(utf8)));
  }
  void bindNull(int index) override { bind(index, QVariant()); }
  void clearBindings() override;
  bool step() override;
  void reset() override;
  void run() override;  // executes, rows or not
  qint64 runInsert() override;
  // Sends the statement with its bound values without waiting for the answer (see
  // Conn::sendAhead); its rows, if any, are never read.
  void sendAhead(qint64 tag) override { sendAhead(tag, 0); }
  void sendAhead(qint64 tag, int request);
  qint64 changes() const override { return changes_; }
  // Rows read a page at a time through a cursor on the server, not all at once: for the
  // statements that walk a whole table.
  void setPaged(bool paged) override { paged_ = paged; }

  int columnCount() override;
  QString columnName(int i) override;
  bool columnOrigin(int i, QString* table, QString* column) override;
  bool isNull(int i) const override;
  QVariant value(int i) const override;
  qint64 int64(int i) const override;
  double real(int i) const override;
  QByteArrayView text(int i) const override;
  bool readInteger(int i, qint64* out, bool* isNull) const override;
  bool readUtf8(int i, QByteArrayView* out, bool* isNull) const override;
  bool readInPlace(int i, QVariant& v) const override;
  bool isIntegerColumn(int i) const;  // whole numbers (not a sum's numeric)
  bool isTextColumn(int i) const;

 private:
  struct Bound;
  // The values in `b` as the server takes them, and the statement prepared for their types:
  // the statement itself, or (`recorded`) as one that also records its save's token.
  Conn::Prepared* bound(Bound& b, const QVector<QVariant>& values, bool recorded);
  void execute();
  // --- a write outside a transaction: one statement that also stores its token with the rows
  // it changed (and the row id an insert returns), so that a new session can tell whether it
  // was saved when its answer was lost (Conn::Told)
  bool recordable() const;
  QByteArray recordedText() const;
  // After the link broke under the recorded write of `token`: its outcome from a new session,
  // as the statement's own answer (saved), or the loss said as the outcome was.
  void answerLostWrite(const QByteArray& token);
  void answerSaved(const Conn::Told& told);
  QByteArray pendingToken_;          // a recorded write whose outcome was not told to it
  QVector<QVariant> pendingValues_;  // the values it went with
  Conn::Prepared* recordedPrepared_ = nullptr;
  quint64 recordedIn_ = 0;
  QVector<unsigned> recordedTypes_;
  bool fetchPage();
  void closeCursor();
  Conn* conn_;
  QByteArray text_;
  QStringList names_;
  QVector<QVariant> values_;
  Conn::Prepared* prepared_ = nullptr;  // valid while the connection's generation is preparedIn_
  quint64 preparedIn_ = 0;
  QVector<unsigned> preparedTypes_;     // the parameter types it was prepared for
  std::unique_ptr<Bound> bound_;        // the buffers of the last values sent, reused
  pg_result* res_ = nullptr;
  int row_ = -1;
  int rows_ = 0;
  bool executed_ = false;
  qint64 changes_ = 0;
  bool paged_ = false;
  QByteArray cursor_;  // the open cursor of a paged statement
  bool lastPage_ = false;
  quint64 cursorIn_ = 0;  // the session the cursor was declared in (Conn::session)
};

}  // namespace fvdb::pg
