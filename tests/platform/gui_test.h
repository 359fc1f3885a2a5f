// Shared helpers of the platform tests: the application object, a dialog
// whose messages are recorded, and key events for any character.
#pragma once
#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <vector>

#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/wait.h"
#include "platform/window_registry.h"
#include "support/user_input.h"

namespace platform_test {

// The application exists before any fixture is made.
class ApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { platform::EnsureApplication(); }
};
inline ::testing::Environment* const kApplicationEnvironment = ::testing::AddGlobalTestEnvironment(
    new ApplicationEnvironment);

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::EnsureApplication(); }
};

// A dialog that records its WM_COMMAND and WM_NOTIFY traffic.
class RecordingDialog : public platform::CDialog {
 public:
  struct Note {
    int id;
    int code;
  };
  using CDialog::CDialog;

  std::vector<Note> notes;
  int init_calls = 0;

  int Count(int id, int code) const {
    int n = 0;
    for (const Note& note : notes) n += note.id == id && note.code == code;
    return n;
  }

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM w, platform::LPARAM l) override {
    if (msg == platform::WM_COMMAND) notes.push_back({platform::LOWORD(w), static_cast<int16_t>(platform::HIWORD(w))});
    if (msg == platform::WM_NOTIFY) {
      const auto* hdr = reinterpret_cast<const platform::NMHDR*>(l);
      notes.push_back({static_cast<int>(hdr->idFrom), hdr->code});
    }
    return CDialog::WindowProc(msg, w, l);
  }

 protected:
  platform::BOOL OnInitDialog() override {
    ++init_calls;
    return platform::TRUE;
  }
};

inline QWidget* Widget(platform::HWND dialog, int id) {
  return platform::detail::WidgetOf(platform::detail::ControlOf(dialog, id));
}

template <class W>
W* As(platform::HWND dialog, int id) {
  return dynamic_cast<W*>(Widget(dialog, id));
}

// A key press and release carrying one character (QTest::keyClicks refuses
// characters outside Latin-1).
inline void TypeChar(QWidget* w, char32_t ch, int key = 0) {
  const QString text = QString::fromUcs4(&ch, 1);
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

inline void TypeText(QWidget* w, const std::u32string& text) {
  for (char32_t ch : text) TypeChar(w, ch);
}

// A time of day on 1 January 2000.
inline platform::SYSTEMTIME Time(int h, int m, int s, int ms = 0) {
  platform::SYSTEMTIME t{};
  t.wYear = 2000;
  t.wMonth = 1;
  t.wDay = 1;
  t.wHour = static_cast<platform::WORD>(h);
  t.wMinute = static_cast<platform::WORD>(m);
  t.wSecond = static_cast<platform::WORD>(s);
  t.wMilliseconds = static_cast<platform::WORD>(ms);
  return t;
}

inline void ExpectTime(const platform::SYSTEMTIME& t, int h, int m, int s) {
  EXPECT_EQ(t.wHour, h);
  EXPECT_EQ(t.wMinute, m);
  EXPECT_EQ(t.wSecond, s);
}

using user_input::ShowActive;

// A recording dialog made from a template for each test, shown as the test
// needs it.
class TemplateDialogTest : public GuiTest {
 protected:
  enum class Shown { kNo, kYes, kActive };
  explicit TemplateDialogTest(const platform::DialogTemplate& tpl, Shown shown = Shown::kNo)
      : dialog{tpl}, shown_(shown) {}
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(dialog.Create());
    h = dialog.GetSafeHwnd();
    if (shown_ == Shown::kYes) dialog.GetWidget()->show();
    if (shown_ == Shown::kActive) {
      ASSERT_TRUE(ShowActive(dialog.GetWidget()));
    }
  }

  RecordingDialog dialog;
  platform::HWND h{};

 private:
  Shown shown_;
};

}  // namespace platform_test
