// The manager's device list following the server's status documents, and
// the choice of a server device with its key prompt.
#include <gtest/gtest.h>

#include "platform/dialog.h"
#include "platform/messages.h"
#include "server_manager_support.h"

namespace qv {
namespace {

using namespace platform;
using fake::Controller;
using fake::StatusObject;
using test::ServerPathTest;

TEST_F(ServerPathTest, DeviceListFollowsTheStatusDocuments) {
  Connect();
  Offer({Controller(12, 1)}, {12});
  EXPECT_TRUE(WaitFor([&] { return !LinkStatus().empty(); }));
  EXPECT_EQ(LinkStatus().back(), std::make_pair(2, 0));  // no server device current: unchanged

  Offer({Controller(12, 1), Controller(40, 2), Controller(40, 3)}, {12, 40});  // duplicate: one entry
  Offer({Controller(40, 1), Controller(12, 4), Controller(55, 1)}, {40, 55});  // state 4 leaves the list
  StatusObject wialon = Controller(60, 1);
  wialon.protocol = "Wialon";
  StatusObject lower = Controller(61, 1);
  lower.protocol = "drovik";
  Offer({Controller(40, 0), Controller(55, 1), wialon, lower}, {55});
  Offer({}, {});
}

TEST_F(ServerPathTest, CurrentDeviceLeavingTheListMakesTheComControllerCurrent) {
  Connect();
  Offer({Controller(12, 1), Controller(13, 1)}, {12, 13});
  EXPECT_EQ(manager->SelectServerDevice(13), 1);
  EXPECT_EQ(manager->GetCurrentDeviceIndex(), 1);
  EXPECT_EQ(manager->currentDeviceId, 13);

  // Let a status cycle that began before the selection report first.
  window.Clear();
  ASSERT_TRUE(WaitFor([&] { return LinkStatus().size() >= 2; }));
  window.Clear();
  Offer({Controller(13, 1)}, {13});  // another device leaves: 13 is still current
  ASSERT_TRUE(WaitFor([&] { return !LinkStatus().empty(); }));
  EXPECT_EQ(manager->GetCurrentDeviceIndex(), 0);
  EXPECT_EQ(LinkStatus().front(), std::make_pair(2, 0));

  window.Clear();
  Offer({Controller(12, 1)}, {12});
  ASSERT_TRUE(WaitFor([&] { return !LinkStatus().empty(); }));
  EXPECT_EQ(LinkStatus().front(), std::make_pair(2, 1));
  EXPECT_FALSE(manager->IsServerDeviceSelected());
  EXPECT_EQ(manager->GetCurrentDeviceIndex(), -1);
  EXPECT_EQ(manager->currentDeviceId, int64_t(manager->GetContext().DeviceId));
}

TEST_F(ServerPathTest, SixtyFourBitIdsEndToEnd) {
  const int64_t big = (int64_t(1) << 40) + 12;  // low 32 bits are those of id 12
  Connect();
  Offer({Controller(big, 1), Controller(12, 1)}, {big, 12});
  EXPECT_EQ(manager->SelectServerDevice(big), 1);
  EXPECT_EQ(manager->GetCurrentDeviceIndex(), 0);
  EXPECT_EQ(manager->currentDeviceId, big);
  EXPECT_EQ(manager->Execute(2, 0x80, {}), 0);  // the server keeps silent
  const auto exchanges = Exchanges();
  ASSERT_EQ(exchanges.size(), 1u);
  EXPECT_EQ(exchanges[0].devId, big);
  EXPECT_NE(exchanges[0].header.find("<devId>1099511627788</devId>"), std::string::npos);
}

TEST_F(ServerPathTest, SelectionByIndex) {
  Connect();
  Offer({Controller(21, 1), Controller(22, 1)}, {21, 22});
  EXPECT_EQ(manager->SelectServerDeviceByIndex(1), 1);
  EXPECT_EQ(manager->currentDeviceId, 22);
  EXPECT_EQ(manager->SelectServerDeviceByIndex(1), 0);   // already current: nothing
  EXPECT_EQ(manager->SelectServerDeviceByIndex(-1), 1);  // the USB controller
  EXPECT_FALSE(manager->IsServerDeviceSelected());
  EXPECT_EQ(manager->currentDeviceId, int64_t(manager->GetContext().DeviceId));
  EXPECT_EQ(manager->SelectServerDeviceByIndex(5), 1);
  EXPECT_EQ(manager->SelectServerDevice(99), 0);  // not listed
  EXPECT_FALSE(manager->IsServerDeviceSelected());
}

TEST_F(ServerPathTest, DeviceWaitingForItsKeyPromptsAndSendsTheTypedKey) {
  Connect();
  Offer({Controller(30, 2)}, {30});
  // Cancelled: 2, nothing sent, the device is current all the same.
  {
    ScopedModalHook hook([](CDialog& d) { PostMessage(d.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(manager->SelectServerDevice(30), 2);
  }
  EXPECT_TRUE(manager->IsServerDeviceSelected());
  EXPECT_EQ(manager->currentDeviceId, 30);

  const std::string typed = "Ключ9";  // Windows-1251 on the wire
  {
    ScopedModalHook hook([&](CDialog& d) {
      d.SetDlgItemText(1073, typed);
      PostMessage(d.GetSafeHwnd(), WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(manager->SelectServerDevice(30), 2);
  }
  ASSERT_TRUE(WaitFor([&] { return Has([](const fake::WireMessage& m) { return m.Is(32, "Type_Quary", 5); }); }));
  std::vector<fake::WireMessage> keys;
  for (const auto& m : server.Received()) {
    if (m.Is(32, "Type_Quary", 5)) keys.push_back(m);
  }
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].devId, 30);
  EXPECT_EQ(keys[0].id, 3);
  EXPECT_EQ(keys[0].data, (std::vector<uint8_t>{0xCA, 0xEB, 0xFE, 0xF7, '9'}));
  for (const std::string& line : LogLines()) EXPECT_EQ(line.find("Ключ"), std::string::npos) << line;

  // The exchange path: not ready gives 0 without a request, then the
  // re-selection prompts again and gives 2.
  EXPECT_EQ(manager->Execute(5, 0x80, {}), 0);
  EXPECT_TRUE(Exchanges().empty());
  ScopedModalHook hook([](CDialog& d) { PostMessage(d.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0); });
  EXPECT_EQ(manager->Execute(5, 0x80, {}), 2);
}

TEST_F(ServerPathTest, DeviceApplyingItsKeyShowsTheNotice) {
  Connect();
  Offer({Controller(31, 3)}, {31});
  EXPECT_EQ(manager->SelectServerDevice(31), 2);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Подождите, идет применение пароля."});
  EXPECT_EQ(manager->currentDeviceId, 31);
}

TEST_F(ServerPathTest, PasswordsOfTheStatusAreNeverLogged) {
  test::ScopedEnv trace("QV_DEBUG_TRACE", "1");
  testing::internal::CaptureStderr();
  Connect();
  StatusObject object = Controller(12, 1);
  object.pass = "s3cret-pass";
  Offer({object}, {12});
  ASSERT_TRUE(WaitFor([&] { return LinkStatus().size() >= 2; }));
  manager->DisconnectServer();
  const std::string traced = testing::internal::GetCapturedStderr();
  EXPECT_EQ(traced.find("s3cret"), std::string::npos) << traced;
  for (const std::string& line : LogLines()) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
  // The status answer is announced with the parsed status.
  EXPECT_FALSE(window.Records(WM_QV_SERVER_EVENT).empty());
}

}  // namespace
}  // namespace qv
