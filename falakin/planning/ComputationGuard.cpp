#include "falakin/planning/ComputationGuard.h"

#include <QApplication>
#include <QTabWidget>
#include <QWidget>
#include <cstring>
#include <exception>

#include "falakin/frame/ShowMsg.h"
#include "persian/text/FontMapping.h"
#include "platform/bde/DbErrors.h"

namespace {

// Engine fields that stand for a control of another name.
const char* ControlOfField(const std::string& field) {
  if (field == "Moon") return "edtMoon";
  if (field == "Day") return "edtDay";
  return nullptr;
}

struct TFieldName {
  const char* Prefix;  // a field name, or the start of a numbered row's name
  const char* Persian;
};

const TFieldName FieldNames[] = {
    {"edtFixedTime", "فاصله آبیاری"},
    {"edtTimeRoshd", "فاصله آبیاری مرحله رشد"},
    {"edtTime", "روز آبیاری"},
    {"edtTimeTakhliehRotobat", "درصد تخلیه رطوبت"},
    {"edtFixedValueOmgh", "عمق آبیاری"},
    {"edtValueRoshd", "عمق آبیاری مرحله رشد"},
    {"edtValueTakhliehRotobat", "درصد جبران تخلیه"},
    {"edtValue", "عمق آبیاری"},
    {"Moon", "ماه کاشت"},
    {"Day", "روز کاشت"},
    {"ARoshd", "طول مراحل رشد گیاه"},
    {"BRoshd", "طول مراحل رشد گیاه"},
    {"CRoshd", "طول مراحل رشد گیاه"},
    {"DRoshd", "طول مراحل رشد گیاه"},
    {"cmbEghlim", "اقلیم"},
};

// Persian name of a field; the longest matching prefix wins, so
// "edtTimeRoshd2" is a stage interval, not a listed day.
const char* PersianFieldName(const std::string& field) {
  const TFieldName* best = nullptr;
  for (const TFieldName& f : FieldNames) {
    const std::size_t n = std::strlen(f.Prefix);
    if (field.compare(0, n, f.Prefix) == 0 && (!best || n > std::strlen(best->Prefix))) best = &f;
  }
  return best ? best->Persian : nullptr;
}

void FocusField(QWidget* window, const std::string& field) {
  if (!window || field.empty()) return;
  const char* alias = ControlOfField(field);
  const QString name = QString::fromStdString(alias ? std::string(alias) : field);
  QWidget* control = window->findChild<QWidget*>(name);
  if (!control) return;
  // A control on a page not shown cannot take the focus: bring its pages
  // forward first.
  for (QWidget* w = control; w && w != window; w = w->parentWidget())
    if (auto* stack = w->parentWidget())
      if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
        const int index = tabs->indexOf(w);
        if (index >= 0) tabs->setCurrentIndex(index);
      }
  control->setFocus(Qt::OtherFocusReason);
}

// Takes the busy cursor away however the computation ends.
class TBusyCursor {
 public:
  TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

}  // namespace

std::string SalinityLimitMessage() {
  return fromUnicode("شوری آب آبیاری زیاد است، درصد آبشویی را بیشتر کنید", TextCode::BsFarsi);
}

std::string WaterInputMessage(const std::string& field) {
  const char* name = PersianFieldName(field);
  if (!name)
    return fromUnicode("داده‌های ورودی برای محاسبه مناسب نیست", TextCode::BsFarsi);
  return fromUnicode(std::string("مقدار ") + name + " برای محاسبه مناسب نیست", TextCode::BsFarsi);
}

bool RunComputation(QWidget* window, const std::string& errorText, const std::function<void()>& compute) {
  std::string message;
  std::string field;
  {
    TBusyCursor busy;
    try {
      compute();
      return true;
    } catch (const EPersianInput& e) {
      message = e.what();
      field = e.Field;
    } catch (const ESalinityLimit&) {
      // The message asks for more leaching: the edit that takes it.
      message = SalinityLimitMessage();
      field = "edtAbshoe";
    } catch (const EWaterInput& e) {
      message = WaterInputMessage(e.Field);
      field = e.Field;
    } catch (const EFolderBusy&) {
      // Not the input's fault: the same click will do once the other
      // program has saved.
      message = fromUnicode(FolderBusyMessage, TextCode::BsFarsi);
    } catch (const ETableReplaced&) {
      message = fromUnicode(TableReplacedMessage, TextCode::BsFarsi);
    } catch (const std::exception&) {
      message = errorText;
    }
  }
  // The cursor is back before the message box waits for the person.
  ShowPersianMessage(message);
  FocusField(window, field);
  return false;
}
