// The main dialog against an emulated controller: the program folder and the
// data folder in a temporary folder, COM1 (and COM10) pointed at the
// emulator's pseudo-terminal, every message box recorded and answered.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/log_folder.h"
#include "app/main_dialog.h"
#include "app/tab_host.h"
#include "app/tab_sets.h"
#include "common/app_settings.h"
#include "engine/context.h"
#include "engine/profile_codec.h"
#include "engine/profile_defaults.h"
#include "link/connection_manager.h"
#include "platform/application.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/tab.h"
#include "platform/user_messages.h"
#include "platform/wait.h"
#include "resources/main_resources.h"
#include "support/emulated_com_port.h"
#include "support/temp_folder.h"

namespace qv::test {

// The box of a profile written.
inline constexpr const char* kWriteOk = "Профиль был успешно записан в контроллер.";

// Waits (serving the window thread's messages) until cond holds.
inline bool WaitFor(const std::function<bool()>& cond, int ms = 5000) { return platform::WaitUntil(cond, ms); }

// The two wire parts the emulated controller holds, as it would send them.
inline std::vector<uint8_t> HeldWire(const emu::ControllerEmulator& e) {
  std::vector<uint8_t> bytes = e.HeldPart(1);
  bytes.insert(bytes.end(), e.HeldPart(2).begin(), e.HeldPart(2).end());
  return bytes;
}

// A profile that differs from the defaults in a few wire fields.
inline QVDRV_Profile_t DistinctProfile(uint16_t port, const char* server) {
  QVDRV_Profile_t p{};
  SetDefaultProfile(p);
  p.ServerPort = port;
  std::memset(p.ServerText, 0, sizeof p.ServerText);
  std::strncpy(p.ServerText, server, sizeof p.ServerText - 1);
  return p;
}

// The two wire parts of a profile as a controller of this type receives them.
inline std::vector<uint8_t> WireParts(QVDRV_Profile_t profile, uint8_t effType, uint32_t fw) {
  std::vector<uint8_t> bytes;
  for (int part = 1; part <= 2; ++part) {
    uint8_t buffer[2048] = {};
    const size_t n = PackProfil(buffer, sizeof buffer, profile, part, effType, fw);
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  return bytes;
}

class MainDialogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::EnsureApplication();
    setenv("QV_PROGRAM_DIR", folder_.Path().c_str(), 1);
    setenv("QV_DATA_DIR", (folder_ / "data").c_str(), 1);
    setenv("QV_COM1", (folder_ / "ttyQV1").c_str(), 1);
    unsetenv("QV_COM10");
  }

  void TearDown() override {
    dialog_.reset();  // stops and joins every thread of the dialog
    port_.reset();
    unsetenv("QV_COM1");
    unsetenv("QV_COM10");
  }

  // The controller on COM1, plugged in or not.
  EmulatedComPort& Controller(emu::EmulatorConfig config = DefaultKeyController(), bool plugged = true) {
    port_ = std::make_unique<EmulatedComPort>(folder_ / "ttyQV1", std::move(config));
    port_->With([](emu::ControllerEmulator& e) { e.LoadProfile(DistinctProfile(7001, "10.1.2.3")); });
    if (plugged) {
      EXPECT_TRUE(port_->Plug());
    }
    return *port_;
  }

  // Settings written before the start.
  void WriteSettings(const std::function<void(CAppSettings&)>& change) {
    CAppSettings settings(folder_.Path());
    settings.ReadSettings();
    change(settings);
    settings.WriteSettings();
  }

  // Creates the main dialog (modeless) and waits until the start-up worker
  // has run and the poll has begun.
  CQuorvelRSetupDlg& Start() {
    dialog_ = std::make_unique<CQuorvelRSetupDlg>();
    EXPECT_TRUE(dialog_->Create());
    EXPECT_TRUE(WaitFor([&] { return dialog_->StartupDone(); }, 10000));
    EXPECT_TRUE(WaitFor([&] { return dialog_->PollRunning(); }));
    return *dialog_;
  }

  // Start, then wait until the tab host shows the controller's model and the link is up.
  CQuorvelRSetupDlg& StartOnModel(int kind) {
    CQuorvelRSetupDlg& dlg = Start();
    EXPECT_TRUE(WaitFor([&] { return dlg.TabHost().Kind() == ModelKind{kind}; }));
    EXPECT_TRUE(WaitFor([&] { return dlg.LinkFlag(); }));
    return dlg;
  }
  // A page as the user reaches it: its tab in the shown set clicked; a page
  // the set does not show, made with every other.
  CQvPage& Page(CQuorvelRSetupDlg& dlg, int id) {
    CQVTabCtrl& host = dlg.TabHost();
    const std::vector<TabEntry> tabs = TabSetOf(host.Kind(), host.Variant());
    const auto tab = std::find_if(tabs.begin(), tabs.end(), [&](const TabEntry& t) { return t.dialogId == id; });
    if (tab == tabs.end()) {
      host.MakeEveryPage();
    } else {
      const int index = static_cast<int>(tab - tabs.begin());
      platform::TabSetCurSel(Hwnd(), kTabHostControl, index);
      host.ShowPage(index);
    }
    CQvPage* page = host.PageOf(id);
    EXPECT_NE(page, nullptr) << id;
    return *page;
  }
  platform::HWND PageWindow(CQuorvelRSetupDlg& dlg, int id) { return Page(dlg, id).GetSafeHwnd(); }
  // The profile the emulated controller holds, as the codec reads its parts,
  // and the bytes of one part it last took.
  QVDRV_Profile_t ControllerProfile() {
    QVDRV_Profile_t p{};
    port_->With([&](emu::ControllerEmulator& e) { p = e.DecodedProfile(); });
    return p;
  }
  std::vector<uint8_t> WrittenPart(int part) {
    std::vector<uint8_t> bytes;
    port_->With([&](emu::ControllerEmulator& e) { bytes = e.LastProfilTaken(part); });
    return bytes;
  }

  platform::HWND Hwnd() const { return dialog_->GetSafeHwnd(); }
  std::string Text(int id) const { return platform::GetDlgItemText(Hwnd(), id); }
  bool Enabled(int id) const { return platform::IsWindowEnabled(platform::GetDlgItem(Hwnd(), id)); }
  std::string ComboItem(int index) const { return platform::ComboGetLBText(Hwnd(), resources::kProfileCombo, index); }
  int ComboSelection() const { return platform::ComboGetCurSel(Hwnd(), resources::kProfileCombo); }
  // Chooses a profile as the user does: select, then the selection-change handler.
  void ChooseProfile(int index) {
    platform::ComboSetCurSel(Hwnd(), resources::kProfileCombo, index);
    dialog_->OnCbnSelchangeProfile();
  }
  void MarkModified() { platform::SendMessage(Hwnd(), platform::WM_QV_PROFILE_CHANGED, 0, 0); }

  // Everything the application log holds so far, and a wait until it holds part.
  static std::string LogText() {
    std::string text;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(DefaultLogFolder(), ec)) {
      text += ReadAll(entry.path().string());
    }
    return text;
  }
  static bool Logged(const std::string& part) {
    return WaitFor([&] { return LogText().find(part) != std::string::npos; });
  }

  bool SawBox(const std::string& text) const {
    for (const std::string& t : boxes_.Texts()) {
      if (t == text) return true;
    }
    return false;
  }

  // A field the write check refuses: the error bits, the tab of its page,
  // the page and the field.
  struct RefusedField {
    int mask;
    int tab;
    platform::HWND page;
    int control;
  };
  // A write for each field in turn: the box names its error, its tab is
  // shown and the field focused; then mend.
  void ExpectRefusedWrites(CQuorvelRSetupDlg& dlg, std::initializer_list<RefusedField> fields,
                           const std::function<void()>& mend) {
    for (const RefusedField& f : fields) {
      dlg.OnBnClickedWriteProfile();
      ASSERT_TRUE(SawBox("Профиль заполнен неверно! Ошибка: " + std::to_string(f.mask)));
      EXPECT_EQ(platform::TabGetCurSel(Hwnd(), kTabHostControl), f.tab);
      EXPECT_TRUE(platform::IsWindowVisible(f.page));
      EXPECT_EQ(platform::GetFocus(), platform::GetDlgItem(f.page, f.control));
      mend();
    }
  }

  TempFolder folder_;
  platform::ScopedMessageBoxAnswers boxes_;
  std::unique_ptr<EmulatedComPort> port_;
  std::unique_ptr<CQuorvelRSetupDlg> dialog_;
};

}  // namespace qv::test
