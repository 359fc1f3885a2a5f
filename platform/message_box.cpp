#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <deque>
#include <mutex>

#include "platform/application.h"
#include "platform/gui_thread.h"
#include "platform/window_registry.h"

namespace platform {
namespace {

std::mutex g_mutex;
MessageBoxAnswerer g_answerer;
std::function<void(UINT)> g_beep;

struct ButtonChoice {
  QMessageBox::StandardButton button;
  int result;
};

std::vector<ButtonChoice> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
      return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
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

int ShowBox(const MessageBoxRequest& r) {
  QWidget* parent = detail::WidgetOf(r.owner);
  if (parent) parent = parent->window();
  if (!parent) parent = QApplication::activeWindow();
  QMessageBox box(parent);
  box.setWindowTitle(QString::fromStdString(r.caption));
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(r.text));
  box.setIcon(IconOf(r.type));
  const std::vector<ButtonChoice> buttons = ButtonsOf(r.type);
  QMessageBox::StandardButtons all;
  for (const ButtonChoice& b : buttons) all |= b.button;
  box.setStandardButtons(all);
  size_t def = (r.type & MB_DEFBUTTON3) ? 2 : (r.type & MB_DEFBUTTON2) ? 1 : 0;
  if (def < buttons.size()) box.setDefaultButton(buttons[def].button);
  box.exec();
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

}  // namespace

int FirstButtonOf(UINT type) { return ButtonsOf(type).front().result; }

int MessageBox(std::string_view text, UINT type, std::string_view caption, HWND owner) {
  MessageBoxRequest request{std::string(text), caption.empty() ? std::string(kApplicationName) : std::string(caption),
                            type, owner};
  return RunOnGuiThread([&] {
    MessageBoxAnswerer answerer;
    {
      std::lock_guard lock(g_mutex);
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
