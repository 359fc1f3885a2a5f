// The GSM diagnostics dialog in tests: reading its controls (texts, colours,
// visibility, enabled state) and, for the end-to-end cases, a manager on an
// emulated controller behind a pseudo-terminal with a recording main window
// and every message box recorded.
#pragma once
#include <gtest/gtest.h>

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "diagnostics/gsm_diagnostics_dialog.h"
#include "link/connection_manager.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/user_messages.h"
#include "platform/wait.h"
#include "platform/window_registry.h"
#include "resources/diagnostics_ids.h"
#include "support/emulated_com_port.h"

namespace qv::test {

namespace diag = resources::diag;

inline bool WaitFor(const std::function<bool()>& cond, int ms = 8000) { return platform::WaitUntil(cond, ms); }

// What a control of a dialog shows.
class ControlReader {
 public:
  explicit ControlReader(platform::HWND dialog = {}) : dialog_(dialog) {}
  void SetDialog(platform::HWND dialog) { dialog_ = dialog; }

  std::string Text(int id) const { return platform::GetDlgItemText(dialog_, id); }
  std::string Title() const { return platform::GetWindowText(dialog_); }
  bool Shown(int id) const { return platform::HasVisibleStyle(platform::GetDlgItem(dialog_, id)); }
  bool Enabled(int id) const { return platform::IsWindowEnabled(platform::GetDlgItem(dialog_, id)); }
  bool Checked(int id) const { return platform::IsDlgButtonChecked(dialog_, id) == platform::BST_CHECKED; }
  // The text colour as COLORREF (GUI thread).
  platform::COLORREF Colour(int id) const {
    QWidget* w = platform::detail::WidgetOf(platform::GetDlgItem(dialog_, id));
    if (!w) return 0xFFFFFFFF;
    const QColor c = w->palette().color(QPalette::WindowText);
    return platform::RGB(unsigned(c.red()), unsigned(c.green()), unsigned(c.blue()));
  }

 private:
  platform::HWND dialog_;
};

// A fresh folder, removed with what it holds.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/qv-diag-XXXXXX";
    path_ = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

inline constexpr int kPtyCom = 7;

// A diagnostics dialog of type Dialog on a manager whose COM7 is an
// emulated controller; every message box is recorded.
template <class Dialog>
class EmulatedDiagnosticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::EnsureApplication();
    setenv("QV_COM7", (folder_.Path() + "/ttyQV7").c_str(), 1);
  }
  void TearDown() override {
    dialog_.reset();  // ends its worker first
    manager_.reset();
    port_.reset();
    unsetenv("QV_COM7");
  }

  EmulatedComPort& PlugController(emu::EmulatorConfig config) {
    port_ = std::make_unique<EmulatedComPort>(folder_.Path() + "/ttyQV7", std::move(config));
    EXPECT_TRUE(port_->Plug());
    return *port_;
  }
  QVDRVManager& Manager() {
    manager_ = std::make_unique<QVDRVManager>(folder_.Path(), mainWindow_.GetSafeHwnd());
    manager_->comPort = kPtyCom;
    EXPECT_TRUE(manager_->OpenPort());
    return *manager_;
  }
  // Shows the dialog modeless; its worker starts at once.
  Dialog& Show(std::unique_ptr<Dialog> dialog) {
    dialog_ = std::move(dialog);
    dialog_->NotifyWnd = mainWindow_.GetSafeHwnd();
    EXPECT_TRUE(dialog_->Create());
    read_.SetDialog(dialog_->GetSafeHwnd());
    return *dialog_;
  }
  // A silent controller of config on the line, babbling where told, and
  // the manager on it.
  void SilentLine(emu::EmulatorConfig config, bool babble) {
    config.faults.silence = true;
    PlugController(std::move(config)).SetBabble(babble);
    Manager();
  }
  // Runs dialog modal and presses its OK after ms: the result, and in took
  // the time from the press to the end of the modal loop.
  platform::INT_PTR ClosedAfter(platform::CDialog& dialog, int ms, std::chrono::steady_clock::duration& took) {
    std::chrono::steady_clock::time_point clicked;
    platform::INT_PTR result = 0;
    {
      platform::ScopedModalHook hook([&](platform::CDialog& d) {
        platform::Sleep(ms);
        clicked = std::chrono::steady_clock::now();
        platform::SendMessage(d.GetSafeHwnd(), platform::WM_COMMAND,
                              platform::MAKEWPARAM(platform::IDOK, platform::BN_CLICKED), 0);
      });
      result = dialog.DoModal();
    }
    took = std::chrono::steady_clock::now() - clicked;
    return result;
  }
  // Presses the reports button: whether the viewer of this template came up
  // modal with the worker ended. whileOpen runs before it is closed.
  bool ViewedReports(int viewerId, int button, const std::function<void()>& whileOpen) {
    bool viewed = false;
    platform::ScopedModalHook hook([&](platform::CDialog& viewer) {
      EXPECT_EQ(viewer.Template().id, viewerId);
      EXPECT_FALSE(dialog_->WorkerRunning());
      whileOpen();
      viewed = true;
      viewer.EndDialog(platform::IDOK);
    });
    platform::SendMessage(dialog_->GetSafeHwnd(), platform::WM_COMMAND,
                          platform::MAKEWPARAM(button, platform::BN_CLICKED), 0);
    return viewed;
  }
  // The extended mode switched on: the buttons it brings, hidden before, are
  // shown at once.
  void SwitchExtendedModeOn(std::initializer_list<int> buttons) {
    EXPECT_FALSE(read_.Shown(*buttons.begin()));
    platform::SendMessage(dialog_->GetSafeHwnd(), platform::WM_QV_EXTENDED_MODE, 1, 0);
    for (int id : buttons) EXPECT_TRUE(read_.Shown(id));
  }
  // Whether the title comes to say that the mode is extended.
  bool TitleSaysExtended() {
    return WaitFor([&] { return read_.Title().find(" Расширенный режим.") != std::string::npos; });
  }
  int BoxCount(const std::string& text) const {
    int n = 0;
    for (const std::string& t : boxes_.Texts()) n += t == text;
    return n;
  }

  ScratchFolder folder_;
  platform::ScopedMessageBoxAnswers boxes_;
  platform::RecordingWindow mainWindow_;
  std::unique_ptr<EmulatedComPort> port_;
  std::unique_ptr<QVDRVManager> manager_;
  std::unique_ptr<Dialog> dialog_;
  ControlReader read_;
};

class GsmDialogTest : public EmulatedDiagnosticsTest<CQV3TestDlg> {
 protected:
  // The controller on COM7, a GSM 5 unless told otherwise.
  EmulatedComPort& Controller(emu::EmulatorConfig config = DefaultKeyController()) {
    return PlugController(std::move(config));
  }
  // The dialog, modeless, on the manager; its worker starts at once.
  CQV3TestDlg& Open(bool stopGprs = false, bool extendedMode = false) {
    return Show(std::make_unique<CQV3TestDlg>(manager_.get(), extendedMode, 5, stopGprs));
  }
  // Waits until the dialog shows a whole answered status: its title names
  // the controller and the boot loader version, written last, is there.
  bool WaitForStatus(int ms = 8000) {
    return WaitFor([&] { return ShowsStatus(read_); }, ms);
  }
  static bool ShowsStatus(const ControlReader& read) {
    return read.Title().rfind("Контроллер", 0) == 0 && !read.Text(diag::kBootVersionText).empty();
  }
  // A GSM 5 plugged in, the manager on it and the dialog open: whether the
  // dialog shows a whole status.
  bool OpenAnswered() {
    Controller();
    Manager();
    Open();
    return WaitForStatus();
  }
  int Frames() { return port_->Stats().commandFrames; }
  // Command frames the controller has taken once n more have arrived.
  bool WaitForFrames(int more, int ms = 8000) {
    const int target = Frames() + more;
    return WaitFor([&] { return Frames() >= target; }, ms);
  }
  // The telemetry words the controller has taken, in order.
  std::vector<uint32_t> Words() {
    std::vector<uint32_t> words;
    Emulator([&](emu::ControllerEmulator& e) { words = e.TlmetryWords(); });
    return words;
  }
  void Emulator(const std::function<void(emu::ControllerEmulator&)>& fn) { port_->With(fn); }
};

}  // namespace qv::test
