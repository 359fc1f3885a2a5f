// The server-connection dialog: its template, the layout of each mode, the
// checks of host and ports, and the apply worker against the fake telematic
// server and a stand-in local server.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "link/local_server_launch.h"
#include "link/server_connection_dialog.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "resources/server_dialog_ids.h"
#include "resources/tool_dialogs.h"
#include "server_manager_support.h"

namespace qv {
namespace {

using namespace platform;
using namespace resources;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Sends the click straight to the dialog without looking at the button's enabled state. Tests can
// therefore press a disabled OK or Cancel and reach the dialog's own handling.
void Press(CDialog& d, int id) { SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// A user's click on a radio: it gets checked, then the dialog hears of it.
void Choose(CDialog& d, int radio) {
  // Clears the other radios between the two ids, so the three ids must stay consecutive (1312 to
  // 1314). Checking alone is not a click, hence the Press that follows.
  CheckRadioButton(d.GetSafeHwnd(), kServerModeNoneRadio, kServerModeLocalRadio, radio);
  Press(d, radio);
}

// Reads the control's own visible style, so the answer concerns this control and not whether
// something covers it.
bool Shown(CDialog& d, int id) { return HasVisibleStyle(GetDlgItem(d.GetSafeHwnd(), id)); }
bool Enabled(CDialog& d, int id) { return IsWindowEnabled(GetDlgItem(d.GetSafeHwnd(), id)); }

// Writes the three fields whatever the mode, hidden ones included; the tests of hidden values
// depend on that.
void Fill(CDialog& d, const std::string& host, const std::string& port, const std::string& port2) {
  d.SetDlgItemText(kServerHostEdit, host);
  d.SetDlgItemText(kServerPortEdit, port);
  d.SetDlgItemText(kServerPort2Edit, port2);
}

// The focus only moves inside the active window.
bool Activate(CDialog& d) {
  QWidget* w = d.GetWidget();
  w->activateWindow();
  QApplication::setActiveWindow(w);
  // False after two seconds without activation. A focus check after that would say nothing, so the
  // caller asserts on the result.
  return WaitUntil([w] { return w->isActiveWindow(); }, 2000);
}

// DoModal does not return until the dialog closes, so the script has to be hooked in beforehand
// and runs while the dialog is open. It must close the dialog or leave an apply pending that will,
// otherwise the test hangs.
INT_PTR RunModal(CDialog& dialog, std::function<void(CDialog&)> script) {
  ScopedModalHook hook(std::move(script));
  return dialog.DoModal();
}

TEST(QvdrvDlgTemplate, HoldsTheControlsAndTexts) {
  const DialogTemplate& tpl = ServerConnectionDialog();
  EXPECT_EQ(tpl.id, 220);
  EXPECT_EQ(tpl.caption, "Связь с сервером");
  // Ids are written as numbers, not constants, so renumbering a constant is noticed. The order of
  // the rows is the order of the controls in the template.
  const struct {
    int id;
    ControlKind kind;
    const char* text;
  } expected[] = {
      {1312, ControlKind::Radio, "Не работать с Tervak Telematic Server"},
      {1313, ControlKind::Radio, "Использовать уже работающий Tervak Telematic Server"},
      {1314, ControlKind::Radio, "Запускать Tervak Telematic Server на время сеанса"},
      {1317, ControlKind::Group, "Адрес для подключения к Tervak Telematic Server"},
      {1315, ControlKind::Static, "IP:"},
      {1040, ControlKind::Edit, ""},
      {1316, ControlKind::Static, "порт:"},
      {1041, ControlKind::Edit, ""},
      {1318, ControlKind::Group, "Порт для поключения контроллеров"},
      {1043, ControlKind::Edit, ""},
      {IDCANCEL, ControlKind::Button, "Cancel"},
      {IDOK, ControlKind::Button, "OK"},
  };
  const auto controls = ControlsOf(tpl);
  // Stops the test on a mismatch, because the loop and the fixed indices below rely on equal
  // lengths.
  ASSERT_EQ(controls.size(), std::size(expected));
  for (size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(controls[i]->id, expected[i].id);
    EXPECT_EQ(controls[i]->kind, expected[i].kind);
    EXPECT_EQ(controls[i]->text, expected[i].text);
  }
  // Indices 4 and 6 are the labels 1315 and 1316 in front of their edits; 11 is OK, the button
  // that Enter triggers.
  EXPECT_TRUE(controls[4]->flags & style::AlignRight);
  EXPECT_TRUE(controls[6]->flags & style::AlignRight);
  EXPECT_TRUE(controls[11]->flags & style::DefaultButton);
}

TEST(QvdrvDlgChecks, HostAndPortRules) {
  for (const char* host : {"localhost", "127.0.0.1", "srv-2.example"}) EXPECT_TRUE(IsValidServerHost(host)) << host;
  // The settings are stored as one comma-separated text, such as "0,new.example,19006,20206", so a
  // comma in the host would shift the fields after it. Quoting the comma does not help: quotes are
  // refused as well.
  for (const char* host : {"", "a,b", "\"a,b\"", "a\"b"}) EXPECT_FALSE(IsValidServerHost(host)) << host;
  // Blanks around the number and leading zeros pass, so "00080" is port 80. Both ends of the
  // range, 1 and 65535, are included.
  for (const char* port : {"1", "65535", " 19000 ", "00080"}) EXPECT_TRUE(IsValidServerPort(port)) << port;
  // Signs, inner blanks and trailing letters fail even where a lenient number parser would stop
  // early and accept, as with "12a" or "1 2".
  for (const char* port : {"", "0", "65536", "999999", "abc", "12a", "-1", "+5", "1 2"}) {
    EXPECT_FALSE(IsValidServerPort(port)) << port;
  }
}

// What the dialog shows with one radio selected (none: an unknown mode).
struct LayoutRow {
  // 0 stands for no radio checked.
  int radio;
  bool address;  // host, port, their labels and box
  // Can be false while address is true: local mode shows the host but does not let the user edit
  // it.
  bool hostEnabled;
  bool controllers;  // port2 and its box
  int shrink;        // pixels off the full height
};

// Heights lost add up by group: hiding the controller port takes 60 pixels, and hiding the address
// box as well takes 50 more, which gives 110.
constexpr LayoutRow kNoServerRow{kServerModeNoneRadio, false, false, false, 110};
constexpr LayoutRow kRunningRow{kServerModeRunningRadio, true, true, false, 60};
constexpr LayoutRow kLocalRow{kServerModeLocalRadio, true, false, true, 0};
// An unknown mode hides the same fields as the mode without a server, yet keeps the full height.
constexpr LayoutRow kUnknownRow{0, false, false, false, 0};

void ExpectShown(CDialog& d, const LayoutRow& row) {
  SCOPED_TRACE(row.radio);
  for (int id : {kServerHostEdit, kServerPortEdit, kServerHostLabel, kServerPortLabel, kServerAddressGroup}) {
    EXPECT_EQ(Shown(d, id), row.address) << id;
  }
  // Only the host is checked for being enabled; the port stays editable in local mode, so it has
  // no column of its own.
  EXPECT_EQ(Enabled(d, kServerHostEdit), row.hostEnabled);
  EXPECT_EQ(Shown(d, kServerPort2Edit), row.controllers);
  EXPECT_EQ(Shown(d, kServerPort2Group), row.controllers);
  // The mode radios and both buttons must remain reachable in every layout, or the user could not
  // leave it.
  for (int id : {kServerModeNoneRadio, kServerModeRunningRadio, kServerModeLocalRadio, IDOK, IDCANCEL}) {
    EXPECT_TRUE(Shown(d, id)) << id;
  }
}

// full is the window with all controls shown. A smaller layout may only move the bottom edge up:
// the left and top edges and the width stay put, so the dialog does not jump while the user
// switches modes.
void ExpectSize(CDialog& d, const LayoutRow& row, const RECT& full) {
  SCOPED_TRACE(row.radio);
  const HWND self = d.GetSafeHwnd();
  const RECT window = GetWindowRect(self);
  EXPECT_EQ(window.Height(), full.Height() - row.shrink);
  EXPECT_EQ(window.Width(), full.Width());
  EXPECT_EQ(window.left, full.left);
  EXPECT_EQ(window.top, full.top);
  // The buttons sit side by side in the bottom right corner.
  const RECT client = GetClientRect(self);
  const RECT ok = GetWindowRect(GetDlgItem(self, IDOK));
  const RECT cancel = GetWindowRect(GetDlgItem(self, IDCANCEL));
  // Button positions are compared with the outer window edge, so the height of caption and borders
  // is added to the 20 pixels allowed as margin.
  const int frame = window.Height() - client.Height();
  EXPECT_GT(ok.left, window.left + client.Width() / 2);
  EXPECT_LT(window.bottom - ok.bottom, 20 + frame);
  EXPECT_LT(window.right - ok.right, 20 + frame);
  EXPECT_EQ(cancel.top, ok.top);
  EXPECT_LT(cancel.right, ok.left);
}

TEST(QvdrvDlgLayout, FollowsTheSelectedMode) {
  EnsureApplication();
  const struct {
    int32_t mode;
    LayoutRow opened;
  } cases[] = {{kServerModeNone, kNoServerRow},
               {kServerModeRunning, kRunningRow},
               {kServerModeLocal, kLocalRow},
               {7, kUnknownRow}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // No manager is needed, because each of these dialogs is cancelled and never applies anything.
    CQvdrvDlg dialog(QvSetupInfo(c.mode, 19001, 20202, "far.example"), nullptr, {});
    EXPECT_EQ(RunModal(dialog,
                       [&](CDialog& d) {
                         // The fields are filled from the settings even when the opening mode
                         // hides them; they appear with these values once a radio shows them.
                         EXPECT_EQ(d.GetDlgItemText(kServerHostEdit), "far.example");
                         EXPECT_EQ(d.GetDlgItemText(kServerPortEdit), "19001");
                         EXPECT_EQ(d.GetDlgItemText(kServerPort2Edit), "20202");
                         for (int radio : {kServerModeNoneRadio, kServerModeRunningRadio, kServerModeLocalRadio}) {
                           // For mode 7 the expected radio is 0, which equals none of the three
                           // ids, so all of them must be unchecked.
                           EXPECT_EQ(d.IsDlgButtonChecked(radio) == BST_CHECKED, radio == c.opened.radio) << radio;
                         }
                         ExpectShown(d, c.opened);
                         const RECT opened = GetWindowRect(d.GetSafeHwnd());
                         Choose(d, kServerModeLocalRadio);  // every control shown: the full size
                         const RECT full = GetWindowRect(d.GetSafeHwnd());
                         EXPECT_EQ(full.Height() - opened.Height(), c.opened.shrink);
                         EXPECT_EQ(full.Width(), opened.Width());
                         EXPECT_EQ(full.left, opened.left);
                         EXPECT_EQ(full.top, opened.top);
                         // Starts from the full size and passes through each layout, ending on the
                         // smallest again. A resize that subtracted from the current height
                         // instead of the full one would drift: two visits to the first row would
                         // give different heights.
                         for (const LayoutRow& row : {kNoServerRow, kRunningRow, kLocalRow, kNoServerRow}) {
                           Choose(d, row.radio);
                           ExpectShown(d, row);
                           ExpectSize(d, row, full);
                         }
                         Press(d, IDCANCEL);
                       }),
              IDCANCEL);
    // Cancel returns the opening settings untouched, the unknown mode 7 included.
    EXPECT_EQ(dialog.GetSetupInfo().ToString(), QvSetupInfo(c.mode, 19001, 20202, "far.example").ToString());
  }
}

// A stand-in for the local server that records its argument.
constexpr const char* kStandIn =
    "#!/bin/sh\n"
    "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
    "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args\"\n";

// Adds a startable local server to the base fixture. A small script sits in a temporary folder
// that QV_SERVER_DIR names, and running it leaves a file behind. It serves no connection; the fake
// telematic server on server.Port() does that in both server modes.
class QvdrvDlgServer : public test::ServerPathTest {
 protected:
  void SetUp() override {
    ServerPathTest::SetUp();
    // The script has to exist and be executable before the manager is asked to start it.
    serverDir.Write(kLocalServerName, kStandIn);
    ::chmod(serverDir.File(kLocalServerName).c_str(), 0755);
    // The manager is made last, when the folder, the script and the environment variable are in
    // place.
    MakeManager();
  }

  // The port is taken from the fake server at run time, which is why these settings are built by
  // methods and not held as constants.
  QvSetupInfo Running(const std::string& host = "127.0.0.1", int32_t port2 = 20200) const {
    return QvSetupInfo(kServerModeRunning, server.Port(), port2, host);
  }
  QvSetupInfo Local(int32_t port2 = 20200) const {
    return QvSetupInfo(kServerModeLocal, server.Port(), port2, "127.0.0.1");
  }

  // Connects as the main dialog does at start and waits until the greeting
  // was answered and the status polling runs; a local server's record of
  // its start is taken away.
  void Start(const QvSetupInfo& settings) {
    // Without a server there is nothing to greet, so the counts stay at zero for these cases.
    if (settings.mode == kServerModeNone) return;
    manager->ConnectServer(settings);
    ASSERT_TRUE(WaitFor([&] { return Has(fake::IsStatusRequest); }));
    // Fixes the starting point: the greeting counts in ApplyCase include this one.
    ASSERT_EQ(Hellos(), 1);
    if (settings.mode == kServerModeLocal) {
      ASSERT_TRUE(WaitFor([&] { return LocalServerStarted(); }));
      // From here on the file can only mean that the dialog caused another start.
      std::filesystem::remove(serverDir.File("args"));
    }
  }

  int Hellos() const { return Count(1); }
  int Byes() const { return Count(2); }
  // Counts over everything the fake server has received so far and is never reset, so expectations
  // are totals for the whole test. Type 1 is a greeting, type 2 a goodbye.
  int Count(int32_t msgType) const {
    int n = 0;
    for (const auto& m : server.Received()) n += m.Is(32, "Type_Quary", msgType) ? 1 : 0;
    return n;
  }
  // The script writes args.tmp and then renames it, so once args exists its content is complete.
  bool LocalServerStarted() const { return std::filesystem::exists(serverDir.File("args")); }

  // Must be declared before serverDirEnv, whose initializer uses its path. Destruction runs in
  // reverse, so the variable is restored before the folder goes.
  test::TempFolder serverDir;
  test::ScopedEnv serverDirEnv{"QV_SERVER_DIR", serverDir.path()};
};

// One OK: the settings the dialog opened with, the controls the user set,
// and what the manager did with the server.
struct ApplyCase {
  // Becomes part of the test name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // A function, because the table is built before any fixture exists and the server's port is not
  // known then. It picks or ignores the two settings it is offered.
  std::function<QvSetupInfo(const QvSetupInfo& running, const QvSetupInfo& local)> before;
  int radio;
  std::function<void(CDialog&, int port)> edit;  // null: the fields as opened
  int byes;                                      // goodbyes the server got
  int hellos;                                    // greetings, the one before the dialog included
  bool running;                                  // a server mode in force afterwards
  // Whether the dialog caused a start; one made by Start before the dialog does not count.
  bool localStarted;
};

// Found by the test framework through the namespace of ApplyCase; failures then show the case name
// instead of raw bytes.
void PrintTo(const ApplyCase& c, std::ostream* out) { *out << c.name; }

class QvdrvDlgApply : public QvdrvDlgServer, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(QvdrvDlgApply, SwitchesTheServerAsTheChangeAsks) {
  const ApplyCase& c = GetParam();
  const QvSetupInfo before = c.before(Running(), Local());
  Start(before);
  // Opened with the settings already in force, so what is applied is just the difference between
  // them and the controls.
  CQvdrvDlg dialog(before, manager.get(), window.GetSafeHwnd());
  Clock::time_point pressed;
  const INT_PTR result = RunModal(dialog, [&](CDialog& d) {
    Choose(d, c.radio);
    if (c.edit) c.edit(d, server.Port());
    // Taken inside the script, so the time needed to open the dialog is not measured.
    pressed = Clock::now();
    Press(d, IDOK);
  });
  const auto took = Clock::now() - pressed;
  EXPECT_EQ(result, IDOK);
  // Holds for the cases that change nothing as well: the dialog stays up for at least 50 ms after
  // OK.
  EXPECT_GE(took, 50ms);
  EXPECT_TRUE(boxes.Texts().empty());
  // The result is ignored on purpose of the exact checks below; this only gives greeting and start
  // up to three seconds, as they may come after the dialog has closed.
  WaitFor([&] { return Hellos() >= c.hellos && LocalServerStarted() == c.localStarted; }, 3000);
  platform::Sleep(150);  // no late connection either
  EXPECT_EQ(Byes(), c.byes);
  EXPECT_EQ(Hellos(), c.hellos);
  EXPECT_EQ(manager->IsServerRunning(), c.running);
  EXPECT_EQ(LocalServerStarted(), c.localStarted);
}

// These three fit ApplyCase::before, and each ignores what it does not need.
QvSetupInfo NoServer(const QvSetupInfo&, const QvSetupInfo&) { return QvSetupInfo(); }
QvSetupInfo RunningServer(const QvSetupInfo& running, const QvSetupInfo&) { return running; }
QvSetupInfo LocalServer(const QvSetupInfo&, const QvSetupInfo& local) { return local; }

// In running mode this field is hidden but still set, so the case covers a changed value the user
// cannot see.
void SetPort2(CDialog& d, int) { d.SetDlgItemText(kServerPort2Edit, "20999"); }
// The unused port parameter lets it serve as an ApplyCase::edit.
void HostInCapitals(CDialog& d, int) { d.SetDlgItemText(kServerHostEdit, "LOCALHOST"); }
// Needed when starting without a server, since the default settings do not know the fake server's
// port.
void ServerAt(CDialog& d, int port) { Fill(d, "127.0.0.1", std::to_string(port), "20200"); }

// The numbers after the edit are goodbyes and greetings. RunningToLocal gives 1 and 2: the
// greeting from Start, a goodbye to the old server, then a second greeting. A change of port2
// alone gives 0 and 1 in both server modes, so the connection is kept and the local server is not
// started again.
INSTANTIATE_TEST_SUITE_P(
    QvdrvDlg, QvdrvDlgApply,
    ::testing::Values(
        ApplyCase{"NoServerStaysOff", NoServer, kServerModeNoneRadio, nullptr, 0, 0, false, false},
        ApplyCase{"NoServerToRunning", NoServer, kServerModeRunningRadio, ServerAt, 0, 1, true, false},
        ApplyCase{"NoServerToLocal", NoServer, kServerModeLocalRadio, ServerAt, 0, 1, true, true},
        ApplyCase{"RunningWithOnlyPort2Changed", RunningServer, kServerModeRunningRadio, SetPort2, 0, 1, true, false},
        ApplyCase{"RunningToNoServer", RunningServer, kServerModeNoneRadio, nullptr, 1, 1, false, false},
        ApplyCase{"LocalToNoServer", LocalServer, kServerModeNoneRadio, nullptr, 1, 1, false, false},
        ApplyCase{"LocalWithOnlyPort2Changed", LocalServer, kServerModeLocalRadio, SetPort2, 0, 1, true, false},
        ApplyCase{"RunningToLocal", RunningServer, kServerModeLocalRadio, nullptr, 1, 2, true, true}),
    [](const ::testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.name); });

// Hosts are compared with case, so "localhost" to "LOCALHOST" is a change of server and leads to a
// goodbye and a new greeting, even though names resolve without regard to case.
TEST_F(QvdrvDlgServer, HostDifferingOnlyInCaseReconnects) {
  Start(Running("localhost"));
  CQvdrvDlg dialog(Running("localhost"), manager.get(), window.GetSafeHwnd());
  EXPECT_EQ(RunModal(dialog,
                     [](CDialog& d) {
                       HostInCapitals(d, 0);
                       Press(d, IDOK);
                     }),
            IDOK);
  // Checked without waiting: the goodbye is out before the dialog closes. The new greeting may
  // follow later, so the next line waits for it.
  EXPECT_EQ(Byes(), 1);
  EXPECT_TRUE(WaitFor([&] { return Hellos() == 2; }));
  EXPECT_EQ(dialog.GetSetupInfo().GetHost(), "LOCALHOST");
}

TEST_F(QvdrvDlgServer, OkTakesTheNewSettingsAndCancelKeepsTheOld) {
  CQvdrvDlg ok(QvSetupInfo(), manager.get(), window.GetSafeHwnd());
  EXPECT_EQ(RunModal(ok,
                     [&](CDialog& d) {
                       Choose(d, kServerModeRunningRadio);
                       Fill(d, "127.0.0.1", std::to_string(server.Port()), "20300");
                       Press(d, IDOK);
                     }),
            IDOK);
  EXPECT_EQ(ok.GetSetupInfo().ToString(), Running("127.0.0.1", 20300).ToString());
  ASSERT_TRUE(WaitFor([&] { return Hellos() == 1; }));

  // Opened with the result of the first dialog, so the connection made there is the one Cancel
  // must leave alone.
  CQvdrvDlg cancel(ok.GetSetupInfo(), manager.get(), window.GetSafeHwnd());
  EXPECT_EQ(RunModal(cancel,
                     [](CDialog& d) {
                       Choose(d, kServerModeNoneRadio);
                       Press(d, IDCANCEL);
                     }),
            IDCANCEL);
  EXPECT_EQ(cancel.GetSetupInfo().ToString(), ok.GetSetupInfo().ToString());
  // Leaves time for an unwanted goodbye to arrive before the count is taken.
  platform::Sleep(100);
  EXPECT_EQ(Byes(), 0);
  EXPECT_TRUE(manager->IsServerRunning());
}

// While the change is applied (the server keeps the goodbye waiting) OK,
// Cancel, Escape and the close box do nothing; the radios still react.
TEST_F(QvdrvDlgServer, WhileApplyingOnlyTheRadiosReact) {
  Start(Running());
  // With the goodbye unanswered, the apply worker stays in its wait, which keeps the dialog open
  // long enough for the presses below.
  server.On([](const fake::WireMessage& m) { return m.Is(32, "Type_Quary", 2); },
            [](const fake::WireMessage&) { return fake::Reaction::Silence(); });
  CQvdrvDlg dialog(Running(), manager.get(), window.GetSafeHwnd());
  EXPECT_EQ(RunModal(dialog,
                     [&](CDialog& d) {
                       Choose(d, kServerModeNoneRadio);
                       Press(d, IDOK);
                       // Checked directly after OK: the controls are disabled by the time the
                       // click has been handled, not when the worker gets going.
                       for (int id : {kServerHostEdit, kServerPortEdit, kServerPort2Edit, IDOK, IDCANCEL}) {
                         EXPECT_FALSE(Enabled(d, id)) << id;
                       }
                       // Makes sure the worker really is waiting for the goodbye before anything
                       // else is pressed.
                       ASSERT_TRUE(WaitFor([&] { return Byes() == 1; }));
                       Choose(d, kServerModeRunningRadio);
                       EXPECT_TRUE(Shown(d, kServerHostEdit));
                       // The layout follows the radio, but the host must not become editable
                       // again, as running mode would normally make it.
                       EXPECT_FALSE(Enabled(d, kServerHostEdit));
                       // These bypass the disabled state, so it is the dialog itself that has to
                       // ignore them.
                       Press(d, IDOK);
                       Press(d, IDCANCEL);
                       SendMessage(d.GetSafeHwnd(), WM_CLOSE, 0, 0);
                       platform::Sleep(100);
                       // The script ends with the dialog still open; the pending apply closes it,
                       // and DoModal then returns IDOK.
                       EXPECT_TRUE(IsWindow(d.GetSafeHwnd()));
                     }),
            IDOK);
  // The settings are those read when OK was pressed; the radio chosen during the apply does not
  // count.
  EXPECT_EQ(dialog.GetSetupInfo().mode, kServerModeNone);
  platform::Sleep(150);
  // A second goodbye would mean that the repeated OK had started another apply.
  EXPECT_EQ(Byes(), 1);
  EXPECT_EQ(Hellos(), 1);
  EXPECT_FALSE(manager->IsServerRunning());
}

// A field the selected mode shows must pass: the message, the focus on the
// field, the dialog still open and nothing applied.
TEST_F(QvdrvDlgServer, ShownFieldsThatFailKeepTheDialogOpen) {
  const struct {
    int radio;
    const char* host;
    const char* port;
    const char* port2;
    const char* text;
    int focus;
  } cases[] = {
      {kServerModeRunningRadio, "a,b", "19000", "20200", kServerHostErrorText, kServerHostEdit},
      {kServerModeRunningRadio, "", "19000", "20200", kServerHostErrorText, kServerHostEdit},
      {kServerModeRunningRadio, "a\"b", "19000", "20200", kServerHostErrorText, kServerHostEdit},
      {kServerModeRunningRadio, "localhost", "0", "20200", kServerPortErrorText, kServerPortEdit},
      {kServerModeRunningRadio, "localhost", "65536", "20200", kServerPortErrorText, kServerPortEdit},
      {kServerModeRunningRadio, "localhost", "порт", "20200", kServerPortErrorText, kServerPortEdit},
      {kServerModeLocalRadio, "localhost", "19000", "0", kServerPortErrorText, kServerPort2Edit},
      {kServerModeLocalRadio, "localhost", "", "20200", kServerPortErrorText, kServerPortEdit},
      // The host is shown disabled in local mode: mode 1 is where it is edited.
      {kServerModeLocalRadio, "", "19000", "20200", kServerHostErrorText, kServerModeRunningRadio},
  };
  EXPECT_EQ(std::string(kServerHostErrorText),
            "Адрес сервера не должен быть пустым и не должен содержать запятых и кавычек.");
  EXPECT_EQ(std::string(kServerPortErrorText), "Номер порта должен быть числом от 1 до 65535.");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.host) + " " + c.port + " " + c.port2);
    // A fresh recorder for each case, so the texts below belong to this case alone.
    ScopedMessageBoxAnswers answers;
    CQvdrvDlg dialog(QvSetupInfo(), manager.get(), window.GetSafeHwnd());
    EXPECT_EQ(RunModal(dialog,
                       [&](CDialog& d) {
                         // Has to come first, or the focus check further down could not succeed.
                         ASSERT_TRUE(Activate(d));
                         Choose(d, c.radio);
                         Fill(d, c.host, c.port, c.port2);
                         Press(d, IDOK);
                         // Exactly one message, even if more than one field could be complained
                         // about, and it is already recorded when the click returns.
                         ASSERT_EQ(answers.Texts(), std::vector<std::string>{c.text});
                         EXPECT_EQ(answers.Requests()[0].type, UINT(MB_OK | MB_ICONEXCLAMATION));
                         EXPECT_EQ(GetFocus(), GetDlgItem(d.GetSafeHwnd(), c.focus));
                         // OK stays enabled because the checks run before the apply begins.
                         EXPECT_TRUE(Enabled(d, IDOK));
                         platform::Sleep(100);
                         EXPECT_TRUE(IsWindow(d.GetSafeHwnd()));
                         Press(d, IDCANCEL);  // possible: nothing is being applied
                       }),
              IDCANCEL);
    EXPECT_EQ(dialog.GetSetupInfo().ToString(), QvSetupInfo().ToString());
  }
  // Checked after the loop, so it covers every case: none of them reached the server or started
  // the local one.
  EXPECT_EQ(server.Connections(), 0);
  EXPECT_FALSE(LocalServerStarted());
}

// Hidden fields are not checked; a hidden value that would fail is replaced
// by the one the dialog opened with.
TEST_F(QvdrvDlgServer, HiddenFieldsThatFailKeepTheOldValues) {
  const QvSetupInfo opened(kServerModeNone, 19005, 20205, "old.example");
  CQvdrvDlg none(opened, manager.get(), window.GetSafeHwnd());
  EXPECT_EQ(RunModal(none,
                     [](CDialog& d) {
                       // All three fields are hidden in this mode and all three values would fail,
                       // so the result must equal the opening settings in full.
                       Fill(d, "a,b", "x", "0");
                       Press(d, IDOK);
                     }),
            IDOK);
  EXPECT_EQ(none.GetSetupInfo().ToString(), opened.ToString());

  CQvdrvDlg kept(opened, manager.get(), window.GetSafeHwnd());
  EXPECT_EQ(RunModal(kept,
                     [](CDialog& d) {
                       Fill(d, "new.example", "19006", "20206");
                       Press(d, IDOK);
                     }),
            IDOK);
  // Hidden values that pass are taken over, so hiding a field does not by itself discard an edit.
  // The text holds mode, host, port and port2.
  EXPECT_EQ(kept.GetSetupInfo().ToString(), "0,new.example,19006,20206");

  CQvdrvDlg running(opened, manager.get(), window.GetSafeHwnd());
  EXPECT_EQ(RunModal(running,
                     [&](CDialog& d) {
                       Choose(d, kServerModeRunningRadio);
                       // The replacement works field by field: host and port are shown and valid,
                       // so they are taken, while the hidden 65536 gives way to the opening 20205.
                       Fill(d, "127.0.0.1", std::to_string(server.Port()), "65536");
                       Press(d, IDOK);
                     }),
            IDOK);
  EXPECT_EQ(running.GetSetupInfo().ToString(), Running("127.0.0.1", 20205).ToString());
  EXPECT_TRUE(WaitFor([&] { return Hellos() == 1; }));
  EXPECT_TRUE(boxes.Texts().empty());
}

}  // namespace
}  // namespace qv
