/*
 * Shows message boxes on the GUI thread, or passes them to an installed answerer, and returns
 * Win32 button results. MessageBox first claims the box's text, caption and type in a list of open
 * boxes; a duplicate returns at once without reaching the GUI thread. ScopedMessageBoxAnswers
 * installs a scripted answerer and puts the previous one back when it is destroyed. The answerer
 * and the beep hook are copied under a lock and called after it is released.
 */
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <deque>
#include <mutex>
#include <tuple>

#include "platform/application.h"
#include "platform/gui_thread.h"
#include "platform/modal_loops.h"
#include "platform/window_placement.h"
#include "platform/window_registry.h"

namespace platform {
namespace {

// Guards the two hooks below. It is not recursive, so no hook may be called while it is held.
std::mutex g_mutex;
MessageBoxAnswerer g_answerer;
std::function<void(UINT)> g_beep;

struct ButtonChoice {
  QMessageBox::StandardButton button;
  int result;
};

// The order matters: the default-button flags index into this list, and FirstButtonOf takes its
// front. An unknown type gets a single OK.
std::vector<ButtonChoice> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
      return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
  }
}

QMessageBox::Icon IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// A box takes its size only as it shows, after Qt has placed it by the
// size it had before and by a guess at the window frames: it is centred on
// its owner again once its size is known.
class CentredBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* e) override {
    QMessageBox::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; skipping them leaves a box where the user moved it.
    if (!e->spontaneous()) detail::CentreOnOwner(this);
  }
};

int ShowBox(const MessageBoxRequest& r) {
  // The owner may be a control inside a dialog, so its top-level window becomes the parent.
  // Without an owner the active window is used, if there is one.
  QWidget* parent = detail::WidgetOf(r.owner);
  if (parent) parent = parent->window();
  if (!parent) parent = QApplication::activeWindow();
  CentredBox box(parent);
  box.setWindowTitle(QString::fromStdString(r.caption));
  // Plain text keeps angle brackets in a message, such as a file name in a template, from being
  // read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(r.text));
  box.setIcon(IconOf(r.type));
  const std::vector<ButtonChoice> buttons = ButtonsOf(r.type);
  QMessageBox::StandardButtons all;
  for (const ButtonChoice& b : buttons) all |= b.button;
  box.setStandardButtons(all);
  // MB_YESNO with MB_DEFBUTTON2 gives index 1, the No button. With MB_DEFBUTTON3 it gives 2, which
  // is past the end, so the choice of default is left to Qt.
  size_t def = (r.type & MB_DEFBUTTON3) ? 2 : (r.type & MB_DEFBUTTON2) ? 1 : 0;
  if (def < buttons.size()) box.setDefaultButton(buttons[def].button);
  {
    const ScopedModalLoop loop(&box);
    box.exec();
  }
  QAbstractButton* clicked = box.clickedButton();
  for (const ButtonChoice& b : buttons) {
    if (clicked == box.button(b.button)) return b.result;
  }
  // Closed without a button: Cancel when there is one, else the only button.
  for (const ButtonChoice& b : buttons) {
    if (b.result == IDCANCEL) return IDCANCEL;
  }
  return buttons.size() == 1 ? buttons[0].result : IDCANCEL;
}

// The boxes being shown or answered now, by text, caption and type.
using BoxKey = std::tuple<std::string, std::string, UINT>;
// Held only while the list is searched or changed, never while a box is up, so other threads can
// test for duplicates meanwhile.
std::mutex g_openMutex;
std::vector<BoxKey> g_open;

// Holds a box's place among the open ones while it is up.
class OpenBox {
 public:
  explicit OpenBox(BoxKey key) : key_(std::move(key)) {}
  // False when the same box is open already.
  bool Claim() {
    std::lock_guard lock(g_openMutex);
    if (std::find(g_open.begin(), g_open.end(), key_) != g_open.end()) return false;
    g_open.push_back(key_);
    claimed_ = true;
    return true;
  }
  ~OpenBox() {
    // A refused claim must leave the list alone, since the matching key belongs to the box that is
    // still open.
    if (!claimed_) return;
    std::lock_guard lock(g_openMutex);
    g_open.erase(std::find(g_open.begin(), g_open.end(), key_));
  }
  OpenBox(const OpenBox&) = delete;
  OpenBox& operator=(const OpenBox&) = delete;

 private:
  BoxKey key_;
  bool claimed_ = false;
};

}  // namespace

int FirstButtonOf(UINT type) { return ButtonsOf(type).front().result; }

// MB_YESNOCANCEL gives IDCANCEL, MB_YESNO gives IDNO, and MB_ABORTRETRYIGNORE, which has neither,
// gives IDABORT.
int UnchosenButtonOf(UINT type) {
  const std::vector<ButtonChoice> buttons = ButtonsOf(type);
  for (int result : {IDCANCEL, IDNO}) {
    for (const ButtonChoice& b : buttons) {
      if (b.result == result) return result;
    }
  }
  return buttons.front().result;
}

int MessageBox(std::string_view text, UINT type, std::string_view caption, HWND owner) {
  MessageBoxRequest request{std::string(text), caption.empty() ? std::string(kApplicationName) : std::string(caption),
                            type, owner};
  // The same failure while its box is up (for another thread, or further down
  // this thread's stack) opens no second one and nests no further loop.
  OpenBox open({request.text, request.caption, type});
  // The claim is made on the calling thread and lasts until this function returns, so it covers
  // the wait for the GUI thread as well as the box itself.
  if (!open.Claim()) return UnchosenButtonOf(type);
  return RunOnGuiThread([&] {
    MessageBoxAnswerer answerer;
    {
      std::lock_guard lock(g_mutex);
      // Calling a copy outside the lock lets an answerer open a further box or install another
      // answerer without deadlock.
      answerer = g_answerer;
    }
    return answerer ? answerer(request) : ShowBox(request);
  });
}

void SetMessageBoxAnswerer(MessageBoxAnswerer answerer) {
  std::lock_guard lock(g_mutex);
  g_answerer = std::move(answerer);
}

struct ScopedMessageBoxAnswers::State {
  // Boxes are answered on the GUI thread while another thread may push answers or read the
  // requests.
  mutable std::mutex mutex;
  std::deque<int> answers;
  std::vector<MessageBoxRequest> requests;
  MessageBoxAnswerer previous;
};

ScopedMessageBoxAnswers::ScopedMessageBoxAnswers(std::vector<int> answers) : state_(new State) {
  state_->answers.assign(answers.begin(), answers.end());
  State* s = state_;
  std::lock_guard lock(g_mutex);
  s->previous = g_answerer;
  // The lambda holds a bare pointer to the state, so it must not be called once this object is
  // gone. With the script {IDNO}, the first box gets IDNO and later ones their first button.
  g_answerer = [s](const MessageBoxRequest& r) {
    std::lock_guard l(s->mutex);
    s->requests.push_back(r);
    if (s->answers.empty()) return FirstButtonOf(r.type);
    int a = s->answers.front();
    s->answers.pop_front();
    return a;
  };
}

ScopedMessageBoxAnswers::~ScopedMessageBoxAnswers() {
  {
    std::lock_guard lock(g_mutex);
    // The previous answerer goes back before the state is deleted, so new boxes no longer find the
    // pointer. Nested objects must be destroyed in reverse order, or an outer one's answerer would
    // be reinstated after its state is gone.
    g_answerer = state_->previous;
  }
  delete state_;
}

std::vector<MessageBoxRequest> ScopedMessageBoxAnswers::Requests() const {
  std::lock_guard lock(state_->mutex);
  return state_->requests;
}

std::vector<std::string> ScopedMessageBoxAnswers::Texts() const {
  std::vector<std::string> texts;
  // Requests returns a copy, so the lock is already released while the texts are collected.
  for (const MessageBoxRequest& r : Requests()) texts.push_back(r.text);
  return texts;
}

void ScopedMessageBoxAnswers::Push(int answer) {
  std::lock_guard lock(state_->mutex);
  state_->answers.push_back(answer);
}

void MessageBeep(UINT type) {
  std::function<void(UINT)> hook;
  {
    std::lock_guard lock(g_mutex);
    hook = g_beep;
  }
  if (hook) {
    // A hook replaces the real beep. With neither a hook nor an application object, the call does
    // nothing.
    hook(type);
  } else if (qApp) {
    QApplication::beep();
  }
}

void SetBeepHook(std::function<void(UINT)> hook) {
  std::lock_guard lock(g_mutex);
  g_beep = std::move(hook);
}

}  // namespace platform
