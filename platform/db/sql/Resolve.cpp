// The resolution pass over an application's parsed statement (see Resolve.h): each {Table}
// node becomes the physical source, or for a client table read anywhere but as the table
// written to, the subquery of that client's rows; the table written to gets the "_part" term
// (UPDATE, DELETE) or the "_part" column and value (INSERT); then the parameters are numbered
// in the order the statement writes them. It never reads the statement's text again.
#include "platform/db/sql/Resolve.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace fvdb::portable {

namespace {

using namespace syntax;

[[noreturn]] void refuse(const QString& why) { throw DbError(ErrorCode::General, why); }

// The parts of a physical name as the catalogue gives it ("_fvp_T00A", "mem"."Work").
QStringList physicalParts(const QString& physical) {
  QStringList parts;
  QString part;
  bool quoted = false;
  for (qsizetype i = 0; i < physical.size(); ++i) {
    const QChar c = physical[i];
    if (quoted) {
      if (c != u'"') {
        part += c;
      } else if (i + 1 < physical.size() && physical[i + 1] == u'"') {
        part += c;
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == u'"') {
      quoted = true;
    } else if (c == u'.') {
      parts << part;
      part.clear();
    } else {
      part += c;
    }
  }
  parts << part;
  return parts;
}

class Resolution {
 public:
  Resolution(ResolvedStatement& out, const TableResolver& resolve)
      : out_(out), t_(out.tree), resolve_(resolve) {}

  void run() {
    std::vector<int> parent(t_.nodes.size(), -1);
    std::vector<int> tables;
    for (size_t i = 0; i < t_.nodes.size(); ++i) {
      const Node& nd = t_.nodes[i];
      for (int k = 0; k < nd.count; ++k) parent[size_t(t_.kid(nd, k))] = int(i);
      if (nd.kind == Kind::Table) tables.push_back(int(i));
    }
    std::sort(tables.begin(), tables.end(),
              [&](int a, int b) { return t_.at(a).at < t_.at(b).at; });
    // The first table of an UPDATE, DELETE or INSERT is the one it writes to.
    const Kind rootKind = t_.at(t_.root).kind;
    int target = -1;
    if (rootKind == Kind::Insert || rootKind == Kind::Update || rootKind == Kind::Delete) {
      const int source = t_.kid(t_.at(t_.root), 0);
      if (t_.at(source).count > 0 && t_.at(t_.kid(t_.at(source), 0)).kind == Kind::Table)
        target = t_.kid(t_.at(source), 0);
    }
    int partitions = 0;
    for (const int table : tables) {
      const layer::Resolved r = resolve_(t_.at(table).text.toString());
      (r.memory ? out_.memory : out_.stored) = true;
      know(r.logical);
      for (const FieldDef& f : r.def.fields) know(f.name);
      const int source = parent[size_t(table)];
      if (!r.partitioned || table == target) physicalName(table, source, r.physical);
      if (!r.partitioned) continue;
      const QString param = QStringLiteral("__p%1").arg(partitions++);
      out_.internal.insert(param, r.partition);
      if (table != target)
        clientRows(table, source, r, param);
      else if (rootKind == Kind::Insert)
        insertPartition(param);
      else
        writePartition(param);
    }
    aliases(t_.root);
    numberParameters();
  }

 private:
  ResolvedStatement& out_;
  Tree& t_;
  const TableResolver& resolve_;
  std::vector<std::pair<int, int>> params_;  // (where written, node)

  void know(const QString& name) {
    const QString key = name.toLower();
    if (!t_.known.contains(key)) t_.known.insert(key, name);
  }

  int add(Node n, const std::vector<int>& kids) {
    n.first = int(t_.kids.size());
    n.count = int(kids.size());
    t_.kids.insert(t_.kids.end(), kids.begin(), kids.end());
    t_.nodes.push_back(std::move(n));
    return int(t_.nodes.size()) - 1;
  }
  std::vector<int> kidsOf(int i) const {
    const Node& n = t_.at(i);
    std::vector<int> k;
    for (int j = 0; j < n.count; ++j) k.push_back(t_.kid(n, j));
    return k;
  }
  void setKids(int i, const std::vector<int>& kids) {
    Node& n = t_.nodes[size_t(i)];
    n.first = int(t_.kids.size());
    n.count = int(kids.size());
    t_.kids.insert(t_.kids.end(), kids.begin(), kids.end());
  }
  int kidOfKind(int i, Kind kind) const {
    for (const int k : kidsOf(i))
      if (t_.at(k).kind == kind) return k;
    return -1;
  }

  Node quotedName(const QString& text) const {
    Node n(Kind::Name);
    n.flag = true;
    n.own = text;
    return n;
  }
  int name(const QString& text) { return add(quotedName(text), {}); }
  int column(const QString& text) { return add(Node(Kind::Column), {name(text)}); }
  int param(const QString& own, int at) {
    t_.made.append(u':' + own);
    Node n(Kind::Param);
    n.text = t_.made.constLast();
    n.at = at;
    return add(n, {});
  }
  // "_part" = :__pN
  int partTerm(const QString& p, int at) {
    Node eq(Kind::Binary);
    eq.op = OpEq;
    return add(eq, {column(QStringLiteral("_part")), param(p, at)});
  }

  // The {Table} node becomes the physical name (one part, or the scratch's "mem" and the name).
  void physicalName(int table, int source, const QString& physical) {
    const QStringList parts = physicalParts(physical);
    if (parts.size() == 1) {
      t_.nodes[size_t(table)] = quotedName(parts[0]);
      return;
    }
    std::vector<int> names;
    for (const QString& p : parts) names.push_back(name(p));
    setKids(source, names);
  }

  // A client table read: (SELECT "_rid", columns... FROM physical WHERE "_part" = :__pN),
  // named as the logical table unless the statement names it.
  void clientRows(int table, int source, const layer::Resolved& r, const QString& p) {
    const int at = t_.at(table).at;
    std::vector<int> cols;
    auto resultColumn = [&](const QString& c) {
      cols.push_back(add(Node(Kind::ResultColumn), {column(c)}));
    };
    resultColumn(QStringLiteral("_rid"));
    for (const FieldDef& f : r.def.fields) resultColumn(f.name);
    const int columns = add(Node(Kind::Columns), cols);
    std::vector<int> names;
    for (const QString& part : physicalParts(r.physical)) names.push_back(name(part));
    const int from = add(Node(Kind::From), {add(Node(Kind::Source), names)});
    const int where = add(Node(Kind::Where), {partTerm(p, at)});
    const int core = add(Node(Kind::Core), {columns, from, where});
    const int select = add(Node(Kind::Select), {core});
    t_.nodes[size_t(table)] = t_.nodes[size_t(select)];
    if (t_.at(source).a2 < 0) {
      const int alias = name(r.logical);
      t_.nodes[size_t(source)].a2 = alias;
    }
  }

  // INSERT INTO <client table> (a, b) VALUES (..), (..): the partition column first in the
  // column list and its value first in every row. Other forms are refused.
  void insertPartition(const QString& p) {
    const int root = t_.root;
    const int list = kidOfKind(root, Kind::ColumnList);
    if (list < 0) refuse(QStringLiteral("INSERT into a client table needs its column list"));
    const int select = kidOfKind(root, Kind::Select);
    if (select < 0 || kidOfKind(root, Kind::Returning) >= 0 || t_.at(select).count != 1 ||
        t_.at(t_.kid(t_.at(select), 0)).kind != Kind::Values)
      refuse(QStringLiteral("INSERT into a client table takes VALUES rows only"));
    std::vector<int> cols = kidsOf(list);
    cols.insert(cols.begin(), name(QStringLiteral("_part")));
    setKids(list, cols);
    for (const int row : kidsOf(t_.kid(t_.at(select), 0))) {
      std::vector<int> values = kidsOf(row);
      values.insert(values.begin(), param(p, t_.at(row).at));
      setKids(row, values);
    }
  }

  // UPDATE or DELETE of a client table: WHERE "_part" = :__pN [AND (the statement's WHERE)].
  void writePartition(const QString& p) {
    const int root = t_.root;
    const int where = kidOfKind(root, Kind::Where);
    if (where < 0) {
      std::vector<int> kids = kidsOf(root);
      kids.push_back(add(Node(Kind::Where), {partTerm(p, int(t_.source.size()))}));
      setKids(root, kids);
      return;
    }
    Node both(Kind::Binary);
    both.op = OpAnd;
    const int term = partTerm(p, t_.at(where).at);
    setKids(where, {add(both, {term, t_.kid(t_.at(where), 0)})});
  }

  // The aliases the statement writes after AS keep their spelling on the server; and the
  // parameters are gathered on the way.
  void aliases(int i) {
    const Node& n = t_.at(i);
    auto alias = [&](int a) {
      const Node& nm = t_.at(a);
      if (nm.kind == Kind::Name && nm.flag2 && !nm.flag)
        t_.known.insert(nm.str().toString().toLower(), nm.str().toString());
    };
    if (n.kind == Kind::Param) params_.emplace_back(n.at, i);
    if (n.kind == Kind::ResultColumn && n.count > 1) alias(t_.kid(n, 1));
    if (n.kind == Kind::Source && n.a2 >= 0) alias(n.a2);
    for (int k = 0; k < n.count; ++k) aliases(t_.kid(t_.at(i), k));
  }

  // Numbered as they are written, one number a name: the engine's own "__pN" where the
  // partition stands, among the caller's.
  void numberParameters() {
    std::stable_sort(params_.begin(), params_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList names;
    QHash<QString, int> numbers;
    for (const auto& [at, i] : params_) {
      Node& n = t_.nodes[size_t(i)];
      const QString own = n.text.mid(1).toString();
      auto it = numbers.constFind(own);
      if (it == numbers.constEnd()) {
        names << own;
        it = numbers.insert(own, int(names.size()));
      }
      n.num = *it;
    }
    t_.paramNames = names;
    t_.paramCount = int(names.size());
  }
};

}  // namespace

ResolvedStatement resolveStatement(const QString& sql, const TableResolver& resolve) {
  ResolvedStatement out;
  syntax::parse(sql, &out.tree, syntax::Origin::Application);
  Resolution(out, resolve).run();
  return out;
}

}  // namespace fvdb::portable
