// A registry of per-form tables keyed by name whose values are made when first asked for: a
// form module hands over the function that builds its table (a print layout, its file
// tables), and the program's start no longer builds thirty forms' tables nobody has asked for.
// A value is built once; the address handed out stays the value's for the whole run, and a
// registration that replaces a value already built is built at once, in place, so a holder of
// the address sees the new value as it did when every value was built at registration.
//
// What it must never do: call a maker more than once per registration, build a value nobody
// asked for (except such a replacement), or hand out the address of a value that was dropped.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace fvform {

template <class T>
class TBuiltOnFirstAsk {
 public:
  // A value ready made (replaces the name's earlier one in place).
  void Put(const QString& name, T value) {
    Entry& e = entries_[name];
    e.make = nullptr;
    e.value = std::move(value);
  }
  // A value to make when first asked for; when the name's earlier value was already built, the
  // new one is built now, in its place.
  void PutMaker(const QString& name, std::function<T()> make) {
    Entry& e = entries_[name];
    if (e.value) {
      e.make = nullptr;
      e.value = make();
      return;
    }
    e.make = std::move(make);
  }
  // The name's value, built now when it was not yet; null for a name never registered.
  const T* Find(const QString& name) {
    const auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    Entry& e = it->second;
    if (!e.value) {
      if (!e.make) return nullptr;
      e.value = e.make();  // a maker that throws stays, to be asked again
      e.make = nullptr;
    }
    return &*e.value;
  }
  bool Built(const QString& name) const {
    const auto it = entries_.find(name);
    return it != entries_.end() && it->second.value.has_value();
  }

 private:
  struct Entry {
    std::function<T()> make;  // empty once built
    std::optional<T> value;
  };
  std::map<QString, Entry> entries_;  // nodes never move: the addresses handed out stay valid
};

}  // namespace fvform
