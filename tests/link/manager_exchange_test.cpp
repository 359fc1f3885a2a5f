// The manager against the emulated controller on a pseudo-terminal.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "emulator/pty_emulator.h"
#include "engine/commands.h"
#include "link/connection_manager.h"
#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/user_messages.h"
#include "support/test_fifo.h"
#include "temp_env_support.h"

namespace qv {
namespace {

using namespace platform;
using test::ScopedEnv;
using test::TempFolder;

constexpr int32_t kPtyCom = 7;
constexpr const char* kTypedKey = "Secret1";

emu::EmulatorConfig Controller(const std::string& key, uint8_t devType = 5, uint32_t fw = 104) {
  emu::EmulatorConfig config;
  config.devType = devType;
  config.fw = fw;
  config.id = 1234;
  config.key = key;
  return config;
}

std::string Padded(const char* text) {
  char key[kKeyLength];
  PadUserKey(key, text);
  return std::string(key, kKeyLength);
}

class ManagerExchange : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    testing::internal::CaptureStdout();  // the engine's packet log
    window_.SetHandler(WM_QV_LOG_TEXT, [this](WPARAM w, LPARAM) {
      std::lock_guard<std::mutex> lock(logMutex_);
      logLines_.emplace_back(reinterpret_cast<const char*>(w));
      return LRESULT(0);
    });
  }
  void TearDown() override {
    manager_.reset();
    if (emulator_) emulator_->Stop();
    const std::string printed = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::fputs(printed.c_str(), stderr);  // the failures are in there too
  }

  void Start(const emu::EmulatorConfig& config) {
    emulator_ = std::make_unique<emu::PtyEmulator>(config);
    std::string error;
    ASSERT_TRUE(emulator_->Open(error)) << error;
    emulator_->Start();
    PointComAt(emulator_->Path());
    manager_ = std::make_unique<QVDRVManager>(folder_.path(), window_.GetSafeHwnd());
    manager_->comPort = kPtyCom;
    ASSERT_TRUE(manager_->OpenPort());
    window_.Clear();
  }

  // One variable at a time: a scoped variable restores what it found.
  void PointComAt(const std::string& path) {
    env_.reset();
    env_ = std::make_unique<ScopedEnv>("QV_COM7", path);
  }

  int32_t Query(ExchangeOptions options = {}, int32_t budget = 500) {
    return manager_->Execute(budget, CmdBit(Qry), options);
  }

  // The messages but the log lines (LogLines has those).
  std::vector<std::pair<UINT, WPARAM>> Messages() const {
    std::vector<std::pair<UINT, WPARAM>> list;
    for (const auto& r : window_.Records()) {
      if (r.msg != WM_QV_LOG_TEXT) list.emplace_back(r.msg, r.wParam);
    }
    return list;
  }
  std::vector<std::string> LogLines() {
    std::lock_guard<std::mutex> lock(logMutex_);
    return logLines_;
  }
  bool Logged(const std::string& part) {
    for (const std::string& line : LogLines()) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  TempFolder folder_;
  RecordingWindow window_;
  std::unique_ptr<emu::PtyEmulator> emulator_;
  std::unique_ptr<ScopedEnv> env_;
  std::unique_ptr<QVDRVManager> manager_;
  ScopedMessageBoxAnswers boxes_;
  std::mutex logMutex_;
  std::vector<std::string> logLines_;
};

TEST_F(ManagerExchange, ConstructionGivesTheDefaults) {
  QVDRVManager manager(folder_.path(), HWND{});
  EXPECT_EQ(manager.GetUserKey(), "");
  EXPECT_EQ(manager.currentDeviceId, 0);
  EXPECT_EQ(manager.comPort, 1);
  EXPECT_EQ(manager.baudIndex, 0);
  EXPECT_EQ(manager.GetDeviceModel(), 255);
  EXPECT_EQ(manager.GetCurrentDeviceIndex(), -1);
  EXPECT_EQ(manager.GetContext().DeviceId, 4u);
  EXPECT_EQ(std::string(manager.GetKeyTable().DefaultKey, kKeyLength), "7777777777777777");
  EXPECT_EQ(std::string(manager.GetKeyTable().UserKey, kKeyLength), "7777777777777777");
}

TEST_F(ManagerExchange, UserKeyDropsOnlyTrailingFiller) {
  QVDRVManager manager(folder_.path(), HWND{});
  const struct {
    const char* typed;
    const char* back;
  } cases[] = {
      {"abc", "abc"},
      {"a7b77", "a7b"},
      {"7777777777777777", ""},
      {"0123456789abcdefXYZ", "0123456789abcdef"},
  };
  for (const auto& c : cases) {
    manager.SetUserKey(c.typed);
    EXPECT_EQ(manager.GetUserKey(), c.back) << c.typed;
  }
  // The engine's copy changes only with a typed key at the prompt.
  EXPECT_EQ(std::string(manager.GetKeyTable().UserKey, kKeyLength), "7777777777777777");
}

// A file of the buffer's size loads whole; a larger one is left out, and so
// is a missing one: the buffer keeps what it held.
TEST_F(ManagerExchange, FirmwareImageLoadsUpTo128KAndALargerFileIsLeftOut) {
  QVDRVManager manager(folder_.path(), HWND{});
  const std::string path = folder_.path() + "/big.prg";
  for (const uint8_t fill : {0x5A, 0x33}) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::vector<uint8_t> bytes(kFirmwareImageSize + (fill == 0x33 ? 1 : 0), fill);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    manager.LoadFirmwareImage(path);
    EXPECT_EQ(manager.GetUpdateFilePath(), path);
    EXPECT_EQ(manager.GetFirmwareImage()[kFirmwareImageSize - 1], 0x5A);
  }
  manager.LoadFirmwareImage(folder_.path() + "/missing.prg");
  EXPECT_EQ(manager.GetFirmwareImage()[0], 0x5A);
}

// qv.prg and the file of UpdFilePath are read only when they are regular
// files: a FIFO, a folder or a device is logged and left out at once.
TEST_F(ManagerExchange, AFirmwareImageThatIsNoRegularFileIsLoggedAndLeftOut) {
  test::TestFifo fifo(folder_.path() + "/" + kFirmwareImageName);
  ASSERT_TRUE(fifo.Made());
  const auto start = std::chrono::steady_clock::now();
  QVDRVManager manager(folder_.path(), window_.GetSafeHwnd());
  manager.GetFirmwareImage()[0] = 1;
  ASSERT_EQ(::mkdir((folder_.path() + "/folder.prg").c_str(), 0700), 0);
  for (const std::string& path : {fifo.Path(), folder_.path() + "/folder.prg", std::string("/dev/zero")}) {
    manager.LoadFirmwareImage(path);
    EXPECT_EQ(manager.GetUpdateFilePath(), path);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(manager.GetFirmwareImage()[0], 1);
  EXPECT_TRUE(Logged(fifo.Path() + ": firmware image not read: not a regular file (a FIFO)"));
  EXPECT_TRUE(Logged("folder.prg: firmware image not read: a folder"));
  EXPECT_TRUE(Logged("/dev/zero: firmware image not read: not a regular file (a device)"));
  const size_t lines = LogLines().size();
  manager.LoadFirmwareImage(folder_.path() + "/missing.prg");  // no file is the usual case: no line
  manager.LoadFirmwareImage("");
  EXPECT_EQ(LogLines().size(), lines);
}

// The port's troubles go to the application log (the main window's
// WM_QV_LOG_TEXT), a failure that repeats at every exchange only once; a
// regular file named as the port is never written.
TEST_F(ManagerExchange, PortErrorsGoToTheApplicationLogAndAFileAsThePortStaysAsItWas) {
  Start(Controller("7777777777777777"));
  EXPECT_TRUE(Logged("COM7 (" + emulator_->Path() + "): opened at 57600 baud"));
  const std::string file = folder_.path() + "/profile.qvp";
  const std::string bytes(1024, '\x33');
  {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  PointComAt(file);
  EXPECT_FALSE(manager_->OpenPort());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Query({.showErrors = true}), kExchangePortFailed);
  int failures = 0;
  for (const std::string& line : LogLines())
    failures += line.find("cannot open: not a serial device") != std::string::npos;
  EXPECT_EQ(failures, 1);
  std::FILE* f = std::fopen(file.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::string after(4096, '\0');
  after.resize(std::fread(after.data(), 1, after.size(), f));
  std::fclose(f);
  EXPECT_EQ(after, bytes);
  EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(ManagerExchange, DefaultKeyAuthorisesAndTheExchangeIsRepeatedOnce) {
  Start(Controller("7777777777777777"));
  EXPECT_EQ(Query(), kExchangeAnswered);
  EXPECT_EQ(manager_->GetDeviceModel(), 5);
  EXPECT_EQ(manager_->currentDeviceId, 1234);
  EXPECT_EQ(emulator_->Stats().authAccepted, 1);
  // The outer exchange's busy pair wraps the repeat's own pair.
  const std::vector<std::pair<UINT, WPARAM>> expected = {
      {WM_QV_BUSY, 0},      {WM_QV_LINK_ICON, 0}, {WM_QV_BUSY, 0}, {WM_QV_LINK_ICON, 0}, {WM_QV_CONTROLLER_STATE, 1},
      {WM_QV_LINK_ICON, 1}, {WM_QV_BUSY, 1},      {WM_QV_BUSY, 1},
  };
  EXPECT_EQ(Messages(), expected);
  window_.Clear();
  EXPECT_EQ(Query(), kExchangeAnswered);  // in session: no authorisation
  EXPECT_EQ(emulator_->Stats().authRequests, 1);
  EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(ManagerExchange, NoRetryReturnsMinusOneAfterAuthorising) {
  Start(Controller("7777777777777777"));
  EXPECT_EQ(Query({.noRetry = true}), kExchangeAuthorised);
  EXPECT_EQ(Query({.noRetry = true}), kExchangeAnswered);
}

TEST_F(ManagerExchange, TableKeyOfTheControllerIdFits) {
  Start(Controller("TableKey-0001234"));
  manager_->SetTableKey(1234, "TableKey-0001234");
  EXPECT_EQ(Query(), kExchangeAnswered);
}

TEST_F(ManagerExchange, TypedKeyAtThePromptAuthorisesAndIsReported) {
  Start(Controller(Padded(kTypedKey)));
  std::string reported;
  window_.SetHandler(WM_QV_PASSWORD, [&](WPARAM, LPARAM l) {
    reported = reinterpret_cast<const char*>(l);
    return LRESULT(0);
  });
  int prompts = 0;
  ScopedModalHook hook([&](CDialog& d) {
    ++prompts;
    d.SetDlgItemText(1073, kTypedKey);
    PostMessage(d.GetSafeHwnd(), WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(Query({.showErrors = true, .allowKeyPrompt = true}), kExchangeAnswered);
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(reported, kTypedKey);
  EXPECT_EQ(std::string(manager_->GetKeyTable().UserKey, kKeyLength), Padded(kTypedKey));
  EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(ManagerExchange, UnknownKeyFailsWithMinusTwo) {
  Start(Controller("0000000000000000"));
  // No prompt allowed: no dialog, no box without show errors.
  EXPECT_EQ(Query(), kExchangeAuthFailed);
  EXPECT_TRUE(boxes_.Texts().empty());
  // The prompt cancelled: the authorisation error box.
  ScopedModalHook hook([](CDialog& d) { PostMessage(d.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0); });
  window_.Clear();
  EXPECT_EQ(Query({.showErrors = true, .allowKeyPrompt = true}), kExchangeAuthFailed);
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{kAuthErrorText});
  EXPECT_EQ(window_.Records(WM_QV_CONTROLLER_STATE).size(), 1u);
  EXPECT_EQ(window_.Records(WM_QV_CONTROLLER_STATE).at(0).wParam, 2u);
}

// Return at the prompt gives the empty key, the built-in one that did not fit:
// the prompt comes once more, and a second empty answer ends the try as a
// cancel does. A wrong key typed is asked again for as long as keys are typed.
// A refused prompt is not offered again until the user acts again.
TEST_F(ManagerExchange, AnEmptyAnswerAtThePromptIsAskedOnceMoreThenTheTryEnds) {
  Start(Controller("0000000000000000"));
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> answers;  // text typed, button
    int prompts;
  };
  const Case cases[] = {
      {"empty twice", {{"", IDOK}, {"", IDOK}, {"", IDOK}}, 2},
      {"empty, then cancel", {{"", IDOK}, {"", IDCANCEL}}, 2},
      {"wrong keys, then empty twice", {{"wrong-1", IDOK}, {"wrong-2", IDOK}, {"", IDOK}, {"", IDOK}, {"", IDOK}}, 4},
      {"cancel", {{"", IDCANCEL}, {"", IDOK}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    size_t prompts = 0;
    ScopedModalHook hook([&](CDialog& d) {
      const auto& [text, button] = c.answers.at(std::min(prompts, c.answers.size() - 1));
      ++prompts;
      d.SetDlgItemText(1073, text);
      PostMessage(d.GetSafeHwnd(), WM_COMMAND, WPARAM(button), 0);
    });
    EXPECT_EQ(Query({.showErrors = true, .allowKeyPrompt = true}), kExchangeAuthFailed);
    EXPECT_EQ(prompts, size_t(c.prompts));
    // The try refused, the next exchange asks nothing until the user acts again.
    EXPECT_EQ(Query({.showErrors = true, .allowKeyPrompt = true}), kExchangeAuthFailed);
    EXPECT_EQ(prompts, size_t(c.prompts));
    manager_->OfferKeyPromptAgain();
  }
}

TEST_F(ManagerExchange, SilentControllerGivesZeroWithinTheBudget) {
  emu::EmulatorConfig config = Controller("7777777777777777");
  config.faults.silence = true;
  Start(config);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Query({.showErrors = true}, 200), kExchangeNoAnswer);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_GE(ms.count(), 190);
  EXPECT_LT(ms.count(), 1500);
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{kNoAnswerText});
  EXPECT_EQ(manager_->GetExchangeState(), kExchangeFailed);
}

TEST_F(ManagerExchange, ClosedPortGivesMinusThreeAndIsReopened) {
  Start(Controller("7777777777777777"));
  manager_->Port().Close();
  window_.Clear();
  EXPECT_EQ(Query({.showErrors = true}), kExchangePortFailed);
  EXPECT_TRUE(boxes_.Texts().empty());
  const std::vector<std::pair<UINT, WPARAM>> expected = {
      {WM_QV_BUSY, 0}, {WM_QV_LINK_ICON, 0}, {WM_QV_LINK_STATUS, 0}, {WM_QV_LINK_ICON, 2}, {WM_QV_BUSY, 1},
  };
  EXPECT_EQ(Messages(), expected);
  EXPECT_TRUE(manager_->IsPortOpen());
  EXPECT_EQ(Query(), kExchangeAnswered);
}

TEST_F(ManagerExchange, VanishedDeviceGivesMinusThreeUntilItIsBack) {
  Start(Controller("7777777777777777"));
  PointComAt(folder_.path() + "/gone");
  manager_->Port().Close();
  EXPECT_EQ(Query(), kExchangePortFailed);
  EXPECT_FALSE(manager_->IsPortOpen());
  PointComAt(emulator_->Path());
  EXPECT_TRUE(manager_->OpenPort());
  EXPECT_EQ(Query(), kExchangeAnswered);
}

TEST_F(ManagerExchange, GarbageAndSplitFramesAreStillAnswers) {
  for (const bool garbage : {false, true}) {
    emu::EmulatorConfig config = Controller("7777777777777777");
    config.faults.garbage = garbage;
    config.faults.splitWrites = 3;
    config.faults.twoFrames = !garbage;
    Start(config);
    EXPECT_EQ(Query(), kExchangeAnswered) << garbage;
    EXPECT_EQ(Query(), kExchangeAnswered) << garbage;
    manager_.reset();
    emulator_->Stop();
  }
}

// A profile write is answered only when the controller confirmed both
// parts, also when they come in two frames of one block (the engine parses
// one packet per block); SetProfil1 alone is no answer (the no-answer box
// with show errors, a line for the log).
TEST_F(ManagerExchange, AProfileWriteCountsOnlyWhenEveryPartWasConfirmed) {
  const struct {
    bool firstPartOnly;
    bool twoFrames;
    int32_t result;
  } cases[] = {{false, false, kExchangeAnswered}, {false, true, kExchangeAnswered}, {true, false, kExchangeNoAnswer}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstPartOnly);
    emu::EmulatorConfig config = Controller("7777777777777777");
    config.faults.firstPartOnly = c.firstPartOnly;
    config.faults.twoFrames = c.twoFrames;
    Start(config);
    auto profile = std::make_unique<QVDRV_Profile_t>();
    QVDRV_CmdParams_t params{};
    manager_->GetCommandParams(&params);
    manager_->SetCommandParams(params, QVDRV_CmdPointers_t{nullptr, profile.get()});
    const size_t boxesBefore = boxes_.Texts().size();
    EXPECT_EQ(manager_->Execute(500, kProfileWriteMask, {.showErrors = true}), c.result);
    EXPECT_EQ(manager_->GetExchangeState(), c.result == kExchangeAnswered ? kExchangeSucceeded : kExchangeFailed);
    const std::vector<std::string> texts = boxes_.Texts();
    const std::vector<std::string> newBoxes(texts.begin() + long(boxesBefore), texts.end());
    EXPECT_EQ(newBoxes,
              c.result == kExchangeAnswered ? std::vector<std::string>{} : std::vector<std::string>{kNoAnswerText});
    EXPECT_EQ(Logged("answer not whole: commands 0x4 of 0xC answered"), c.firstPartOnly);
    // A read of both parts, which this controller answers whole.
    EXPECT_EQ(manager_->Execute(500, kProfileReadMask, {}), kExchangeAnswered);
    manager_.reset();
    emulator_->Stop();
  }
}

// The status exchange of an ST controller (hardware information,
// statistics, both profile parts). Answered as one frame or as one frame
// per item, each in pieces with gaps, it is taken once every item came; a
// controller that leaves out the statistics gives no answer, and what it
// did send stays in the device state.
TEST_F(ManagerExchange, AnAnswerCountsWhenEveryCommandWasAnswered) {
  constexpr uint32_t kStatus = 0x80B0;  // GetHwInfo, GetStat, GetProfil1, GetProfil2
  const struct {
    bool split;
    uint32_t muted;
    int32_t result;
  } cases[] = {{false, 0, kExchangeAnswered}, {true, 0, kExchangeAnswered}, {true, CmdBit(GetStat), kExchangeNoAnswer}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.split << " " << c.muted);
    emu::EmulatorConfig config = Controller("7777777777777777", 7, 1);
    config.faults.splitAnswers = c.split;
    config.stat.powerOns = 321;
    config.hw.words = {0x1234, 0x5678, 0x9ABC};
    Start(config);
    ASSERT_EQ(Query(), kExchangeAnswered);  // authorised
    emulator_->With([&](emu::ControllerEmulator& e) {
      e.Mute(c.muted);
      e.ChangeProfile([](QVDRV_Profile_t& held) { held.ServerPort = 7077; });
    });
    const size_t boxesBefore = boxes_.Texts().size();
    EXPECT_EQ(manager_->Execute(200, kStatus, {.showErrors = true}), c.result);
    auto device = std::make_unique<QVDRV_Device_t>();
    manager_->GetDeviceState(device.get());
    EXPECT_EQ(device->Stat.PowerOns, c.muted ? 0 : 321);
    EXPECT_EQ(device->HwInfo.Word1, 0x1234);
    EXPECT_EQ(device->Profile.ServerPort, 7077);
    EXPECT_EQ(boxes_.Texts().size() - boxesBefore, c.result == kExchangeAnswered ? 0u : 1u);
    EXPECT_EQ(manager_->GetExchangeState(), c.result == kExchangeAnswered ? kExchangeSucceeded : kExchangeFailed);
    EXPECT_EQ(Logged("answer not whole: commands 0xB0 of 0x80B0 answered"), c.muted != 0);
    manager_.reset();
    emulator_->Stop();
  }
}

// A command of the request that the frame could not take (here SetProfil1
// without a profile to send) never comes: the answer to the rest is kept,
// the exchange is no answer.
TEST_F(ManagerExchange, ACommandLeftOutOfTheFrameLeavesTheRequestUnanswered) {
  Start(Controller("7777777777777777"));
  ASSERT_EQ(Query(), kExchangeAnswered);  // authorised
  constexpr uint32_t kGprsClose = 0x1, kSetProfil1 = 0x4;
  EXPECT_EQ(manager_->Execute(500, kGprsClose | kSetProfil1, {}), kExchangeNoAnswer);
  EXPECT_TRUE(Logged("answer not whole: commands 0x1 of 0x5 answered"));
  EXPECT_EQ(manager_->GetExchangeState(), kExchangeFailed);
  EXPECT_EQ(manager_->Execute(500, kGprsClose, {}), kExchangeAnswered);
}

TEST_F(ManagerExchange, EveryModelAuthorises) {
  const struct {
    uint8_t type;
    uint32_t fw;
  } models[] = {{0, 12}, {3, 30}, {4, 40}, {5, 104}, {6, 1}, {7, 1}};
  for (const auto& m : models) {
    Start(Controller("7777777777777777", m.type, m.fw));
    EXPECT_EQ(Query(), kExchangeAnswered) << int(m.type);
    EXPECT_EQ(manager_->GetDeviceModel(), m.type);
    manager_.reset();
    emulator_->Stop();
  }
}

TEST_F(ManagerExchange, ModelNamesAndFirmwareText) {
  QVDRVManager manager(folder_.path(), HWND{});
  QVDRV_Context_t& c = manager.GetContext();
  const struct {
    uint8_t type, major, lite, v51, rcv;
    const char* name;
  } cases[] = {
      {0, 12, 0, 0, 0, "Quorvel GSM 2  (ГЛОНАСС+GPS Navior24)"},
      {0, 3, 0, 0, 0, "Quorvel GSM 2  (GPS)"},
      {0, 35, 0, 0, 0, "Quorvel GSM 2 "},
      {3, 1, 0, 0, 2, "Quorvel GSM 3 исполнение \"GPS+ГЛОНАСС\""},
      {4, 1, 1, 0, 1, "Quorvel GSM 4 (Lite) исполнение \"GPS\""},
      {5, 1, 0, 1, 0, "Quorvel GSM 5.1 (Lite)"},
      {5, 1, 0, 0, 0, "Quorvel GSM 5"},
      {6, 1, 0, 0, 0, "Quorvel WiFi 5"},
      {7, 1, 0, 0, 0, "Quorvel ST"},
      {1, 1, 0, 0, 0, ""},
      {2, 1, 0, 0, 0, ""},
      {8, 1, 0, 0, 0, ""},
  };
  for (const auto& k : cases) {
    c.DevType = k.type;
    c.Device.HwInfo.FwMajor = k.major;
    c.Device.HwInfo.Lite = k.lite;
    c.Device.HwInfo.V51 = k.v51;
    c.Device.HwInfo.RcvClass = k.rcv;
    EXPECT_EQ(manager.GetDeviceModelName(), k.name) << int(k.type) << " " << int(k.major);
  }
  c.Device.HwInfo.FwMajor = 3;
  c.Device.HwInfo.FwMinor = 7;
  EXPECT_EQ(manager.GetFirmwareVersionText(), "3.07");
}

TEST_F(ManagerExchange, CommandParamsCarryThePointersBeside) {
  QVDRVManager manager(folder_.path(), HWND{});
  QVDRV_CmdParams_t params{};
  manager.GetCommandParams(&params);
  params.NewId = 77;
  auto profile = std::make_unique<QVDRV_Profile_t>();
  manager.SetCommandParams(params, QVDRV_CmdPointers_t{"12345", profile.get()});
  QVDRV_CmdParams_t back{};
  manager.GetCommandParams(&back);
  EXPECT_EQ(back.NewId, 77u);
  EXPECT_NE(back.ProfilePtr, 0u);
  EXPECT_EQ(manager.GetCommandPointers().Profile, profile.get());
  params.NewId = 78;
  manager.SetCommandParams(params);  // the pointers stay
  EXPECT_EQ(manager.GetCommandPointers().Profile, profile.get());
  EXPECT_STREQ(manager.GetCommandPointers().CallNumber, "12345");
}

}  // namespace
}  // namespace qv
