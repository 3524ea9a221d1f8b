// Fill-in values, capture and the page scripts of the integrated browser; see BrowserForms.h.
#include "services/browser/BrowserForms.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace fvbrowser {

// Builds the list by appending, so with both modes on, the FIRE fields come first and the BSO
// fields follow. Only Fire opens the FIRE block: FireTest by itself adds nothing here and merely
// chooses between the two sets of credentials inside it.
QList<TFieldValue> FillInValues(const TTransmitterValues& t, const TBrowserModes& modes) {
  QList<TFieldValue> out;
  // A blank value still gets its place in the list. The page script's fvSetFieldValue skips blank
  // values, so an empty column in the transmitter row never wipes what the page already holds.
  auto add = [&out](const char* name, const QString& value) {
    out.append(TFieldValue{QString::fromLatin1(name), value.trimmed()});
  };
  if (modes.Fire) {
    const bool test = modes.FireTest;
    add("txtUserid", test ? t.TTUID : t.TUID);
    add("txtPassword", test ? t.TTPSWD : t.TPSWD);
    // The same stored password goes to the current and the old password field, so a login form and
    // a change-password form can both be filled from one list.
    add("txtOLDPassword", test ? t.TTPSWD : t.TPSWD);
    add("txtCompany", t.Name1);
    add("txtAddress", t.Address);
    add("txtCity", t.City);
    add("txtState", t.State);
    add("txtZip", t.Zip);
    // The telephone in its parts, from the text padded with blanks to 15 characters.
    const QString phone = t.ContactTelephone.leftJustified(15, QLatin1Char(' '), true);
    // The parts are cut by position. "800555123456" is padded to 15 characters and gives "800",
    // "555", "1234" and, from the last five characters, "56". With no extension those five are
    // blanks, which trim to an empty value. The padding is what keeps the last five apart from the
    // number itself.
    add("txtPhone", phone.mid(0, 3));
    add("txtPhone2", phone.mid(3, 3));
    add("txtPhone3", phone.mid(6, 4));
    add("txTextension", phone.right(5));
    add("txtContact", t.ContactName);
    add("txtEmail", t.ContactEmail);
    add("txtTCC", t.TCC);
    add("txtEIN", t.TIN);
    add("txtPIN", test ? t.TTPIN : t.TPIN);
    add("txtOLDPIN", test ? t.TTPIN : t.TPIN);
  }
  if (modes.Bso) {
    add("userID", t.PIN);
    add("Password", t.SPSWD);
    // The page helper compares this word in upper case and ticks a check box or radio button on a
    // match; other text would untick it.
    add("Accept", QStringLiteral("CHECKED"));
  }
  return out;
}

QString PickCapturedValue(const QString& current, const QString& typed) {
  const QString value = typed.trimmed();
  // Emptying a field on the page therefore does not erase a value noted earlier. When the two
  // differ only in outer blanks, the current value is returned with its blanks, so it does not
  // look changed.
  if (value.isEmpty() || value == current.trimmed()) return current;
  return value;
}

// Adds to what `c` already holds, because one report covers one page at one moment while the
// values are gathered over the whole window. Forms and names are taken in order and the last
// usable value wins: txtPassword "old1" with txtNewPassword "new2" leaves FirePassword at "new2".
void CaptureValues(TCapturedValues& c, const QList<TFormFields>& forms,
                   const TBrowserModes& modes) {
  for (const TFormFields& form : forms) {
    auto pick = [&form](QString& current, std::initializer_list<const char*> names) {
      for (const char* name : names) {
        // A field the form lacks reads as an empty string from the map, which PickCapturedValue
        // treats as nothing typed.
        current = PickCapturedValue(current, form.value(QString::fromLatin1(name)));
      }
    };
    if (modes.Fire) {
      pick(c.FireUserId, {"txtFullName", "txtUserid"});
      pick(c.FirePassword, {"txtPassword", "txtNewPassword"});
      pick(c.FirePin, {"txtPin", "txtNewPin"});
    }
    if (modes.Bso) pick(c.BsoPassword, {"password", "passwordNew", "passwordNew2"});
  }
}

// The capture script looks up only these names, so a name added to CaptureValues must be added
// here too or it never arrives. The list is built once and the reference stays valid.
const QStringList& CaptureFieldNames() {
  static const QStringList names{
      QStringLiteral("txtFullName"), QStringLiteral("txtUserid"),   QStringLiteral("txtPassword"),
      QStringLiteral("txtNewPassword"), QStringLiteral("txtPin"),   QStringLiteral("txtNewPin"),
      QStringLiteral("password"),    QStringLiteral("passwordNew"), QStringLiteral("passwordNew2")};
  return names;
}

namespace {

// The elements of a form by name (the index-th of that name), and the value rules of the
// field helpers: a radio button or check box is "Checked" or "unChecked".
const char* const kFieldHelpers = R"JS(
function fvElement(form, name, index) {
  var found = [];
  for (var i = 0; i < form.elements.length; ++i) {
    if (form.elements[i].name === name) found.push(form.elements[i]);
  }
  return found.length > index ? found[index] : null;
}
function fvGetFieldValue(form, name) {
  var el = fvElement(form, name, 0);
  if (!el) return null;
  var tag = el.tagName.toUpperCase();
  if (tag === 'INPUT') {
    var type = (el.type || '').toUpperCase();
    if (type === 'RADIO' || type === 'CHECKBOX') return el.checked ? 'Checked' : 'unChecked';
    return el.value;
  }
  if (tag === 'SELECT' || tag === 'TEXTAREA') return el.value;
  return null;
}
function fvSetFieldValue(form, name, value, index) {
  if (String(value).trim() === '') return false;
  var el = fvElement(form, name, index);
  if (!el) return false;
  var tag = el.tagName.toUpperCase();
  if (tag === 'INPUT') {
    var type = (el.type || '').toUpperCase();
    if (type === 'RADIO' || type === 'CHECKBOX') {
      el.checked = String(value).toUpperCase() === 'CHECKED';
    } else {
      el.value = value;
    }
  } else if (tag === 'SELECT' || tag === 'TEXTAREA') {
    el.value = value;
  } else {
    return false;
  }
  el.dispatchEvent(new Event('input', {bubbles: true}));
  el.dispatchEvent(new Event('change', {bubbles: true}));
  return true;
}
)JS";

}  // namespace

// The values travel as an array of [name, value] pairs, which keeps their order. The count is per
// form: a page with two forms that both have txtPIN adds 2 for that one value.
QString FillInScript(const QList<TFieldValue>& values) {
  QJsonArray list;
  for (const TFieldValue& v : values) list.append(QJsonArray{v.Name, v.Value});
  const QString data = QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
  // The function wrapper keeps the helpers out of the page's globals, and its return value becomes
  // the result of the script.
  return QStringLiteral("(function() {\n") + QString::fromLatin1(kFieldHelpers) +
         QStringLiteral("var values = ") + data +
         QStringLiteral(
             ";\n"
             "var count = 0;\n"
             "for (var f = 0; f < document.forms.length; ++f) {\n"
             "  try {\n"
             "    for (var i = 0; i < values.length; ++i) {\n"
             "      if (fvSetFieldValue(document.forms[f], values[i][0], values[i][1], 0)) ++count;\n"
             "    }\n"
             "  } catch (e) {}\n"
             "}\n"
             "return count;\n"
             "})()");
}

// The flag on window makes a second run in the same page do nothing, so listeners are not doubled.
// The channel opens asynchronously: until then report() only remembers whether a submit took
// place, and the first report after opening sends the current fields with that flag. QWebChannel
// and qt.webChannelTransport must exist before this script runs.
QString CaptureScript() {
  const QString names =
      QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(CaptureFieldNames()))
                            .toJson(QJsonDocument::Compact));
  return QStringLiteral("(function() {\n"
                        "if (window.fvCaptureInstalled) return;\n"
                        "window.fvCaptureInstalled = true;\n") +
         QString::fromLatin1(kFieldHelpers) + QStringLiteral("var names = ") + names +
         QStringLiteral(
             ";\n"
             "function snapshot() {\n"
             "  var out = [];\n"
             "  for (var f = 0; f < document.forms.length; ++f) {\n"
             "    var fields = {};\n"
             "    try {\n"
             "      for (var i = 0; i < names.length; ++i) {\n"
             "        var v = fvGetFieldValue(document.forms[f], names[i]);\n"
             "        if (v !== null) fields[names[i]] = v;\n"
             "      }\n"
             "    } catch (e) {}\n"
             "    out.push(fields);\n"
             "  }\n"
             "  return JSON.stringify(out);\n"
             "}\n"
             "var channel = null;\n"
             "var submittedEarly = false;\n"
             "function report(submitted) {\n"
             "  if (!channel) { submittedEarly = submittedEarly || submitted; return; }\n"
             "  channel.objects.fvCapture.report(snapshot(), submitted);\n"
             "}\n"
             "new QWebChannel(qt.webChannelTransport, function(c) {\n"
             "  channel = c;\n"
             "  report(submittedEarly);\n"
             "});\n"
             "document.addEventListener('input', function() { report(false); }, true);\n"
             "document.addEventListener('change', function() { report(false); }, true);\n"
             "document.addEventListener('submit', function() { report(true); }, true);\n"
             "})();\n");
}

}  // namespace fvbrowser
