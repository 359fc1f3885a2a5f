// Exchanges through the telematic server: a profile written to and read from
// an emulated controller behind the fake server, and the ways a wait ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

#include "engine/profile_defaults.h"
#include "server_manager_support.h"
#include "server_relay_support.h"

namespace qv {
namespace {

using namespace platform;
using fake::Controller;
using fake::Reaction;
using fake::WireMessage;
using test::AnswerBlock;
using test::ServerPathTest;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr uint32_t kReadProfile = 0x30;
constexpr uint32_t kWriteProfile = 0x0C;

// Runs an exchange on a worker thread, as the main dialog does in server
// mode; the test thread keeps serving the manager's messages meanwhile.
class Worker {
 public:
  Worker(QVDRVManager& manager, int32_t budget, uint32_t mask)
      : thread_([this, &manager, budget, mask] {
          // The result is stored before done_ is set, so whoever sees Done() true also reads the
          // final result.
          result_ = manager.Execute(budget, mask, {});
          done_ = true;
        }) {}
  // Waits for Execute to return, so the manager must outlive the worker and the exchange must be
  // able to end.
  ~Worker() { thread_.join(); }
  bool Finish(int ms = 5000) {
    return platform::WaitUntil([this] { return done_.load(); }, ms);
  }
  bool Done() const { return done_; }
  int32_t Result() const { return result_; }

 private:
  std::atomic<bool> done_{false};
  // A value the tests never expect from Execute, so a result read too early stands out.
  std::atomic<int32_t> result_{-99};
  // Declared last: the thread starts during construction and writes to the two members above,
  // which must be initialized by then.
  std::thread thread_;
};

TEST_F(ServerPathTest, ProfileIsWrittenAndReadThroughTheServerAndTheEmulatedController) {
  emu::EmulatorConfig config;
  config.key = "7777777777777777";
  config.id = 12;
  config.devType = 5;
  config.fw = 104;
  // Shared, so the test can look into the emulated controller while the server's handlers use it.
  auto relay = std::make_shared<test::ControllerRelay>(config);
  test::RelayExchanges(server, relay);
  Connect();
  OfferAndSelect(12);

  auto written = std::make_unique<QVDRV_Profile_t>();
  SetDefaultProfile(*written);
  written->ServerPort = 20777;
  std::strcpy(written->ServerText, "relay.example");
  QVDRV_CmdParams_t params{};
  manager->SetCommandParams(params, QVDRV_CmdPointers_t{nullptr, written.get()});
  ASSERT_EQ(manager->Execute(50, kWriteProfile, {}), 1);
  EXPECT_EQ(relay->ControllerProfile().ServerPort, 20777);
  EXPECT_STREQ(relay->ControllerProfile().ServerText, "relay.example");
  const QVDRV_Profile_t sent = relay->LastRequestProfile();
  // Compares the whole profile as it went over the wire, so a field the two checks above do not
  // name is covered too.
  EXPECT_EQ(0, std::memcmp(&sent, written.get(), sizeof sent));

  // Drops the profile pointer, so the read cannot pass by returning what the request itself
  // carried.
  manager->SetCommandParams(params, QVDRV_CmdPointers_t{});
  ASSERT_EQ(manager->Execute(50, kReadProfile, {}), 1);
  auto record = std::make_unique<QVDRV_Device_t>();
  manager->GetDeviceState(record.get());
  const QVDRV_Profile_t held = relay->ControllerProfile();
  EXPECT_EQ(0, std::memcmp(&record->Profile, &held, sizeof held));
  EXPECT_EQ(record->Profile.ServerPort, 20777);
  EXPECT_NE(record->AnsweredMask & kReadProfile, 0u);
  // The model comes from the answer and equals the devType the emulator was given.
  EXPECT_EQ(manager->GetDeviceModel(), 5);
  // The request of the read carries no profile.
  const auto exchanges = Exchanges();
  ASSERT_EQ(exchanges.size(), 2u);
  for (size_t i = kRequestProfileOffset; i < kServerRequestSize; ++i) ASSERT_EQ(exchanges[1].data[i], 0) << i;
  // One state message for each successful exchange, the write and the read.
  EXPECT_EQ(window.Records(WM_QV_CONTROLLER_STATE).size(), 2u);
  // The budget counts in steps of 100 ms, so 50 is logged as 5000; 48 is the mask 0x30 in decimal.
  EXPECT_TRUE(Logged("Send Ok: 5000 48 0 0 0"));
}

TEST_F(ServerPathTest, NoAnswerWithinTheBudget) {
  Connect();
  OfferAndSelect(12);
  // Drops the messages from connecting, so the icon and busy records below belong to this exchange
  // alone.
  window.Clear();
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(manager->Execute(2, 0x80, {}), 0);  // 200 ms
  const auto took = Clock::now() - start;
  EXPECT_GE(took, 200ms);
  // The upper bound is generous to allow for a slow machine, but still shows that the wait follows
  // the budget.
  EXPECT_LT(took, 2000ms);
  EXPECT_TRUE(Logged("Waiting timeout: 3 12 8 3 128"));
  EXPECT_TRUE(Logged("Send Error: 200 128 0 0 0"));
  EXPECT_EQ(manager->GetExchangeState(), kExchangeFailed);
  // One record from the start of the exchange and one from its failure; a success would end
  // differently.
  const auto icons = window.Records(WM_QV_LINK_ICON);
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0].wParam, 0u);
  EXPECT_EQ(icons[1].wParam, 2u);
  const auto busy = window.Records(WM_QV_BUSY);
  ASSERT_EQ(busy.size(), 2u);
  EXPECT_EQ(busy[1].wParam, 1u);
}

TEST_F(ServerPathTest, AnswersOfTheWrongSizeOrWithALyingHeaderAreNotTaken) {
  struct Case {
    size_t size;
    const char* dataSizeText;  // what the header claims, when it lies
  };
  // One byte short, one byte long, no data at all, and a header with a negative size.
  const Case cases[] = {{8311, nullptr}, {8313, nullptr}, {0, nullptr}, {0, "-5"}};
  size_t current = 0;
  // The handler reads current by reference, so the loop below selects which bad answer is sent.
  // Requests with 0x80 get a good one.
  ServeExchanges(server, [&](const WireMessage& m) {
    if (m.msgType == 0x80) return Reaction::Reply(fake::AnswerTo(m, AnswerBlock(0x80, nullptr, 6, 1)));
    WireMessage answer = fake::AnswerTo(m, std::vector<uint8_t>(cases[current].size, 0x11));
    if (cases[current].dataSizeText) answer.dataSizeText = cases[current].dataSizeText;
    return Reaction::Reply(answer);
  });
  Connect();
  OfferAndSelect(12);
  for (current = 0; current < std::size(cases); ++current) {
    EXPECT_EQ(manager->Execute(3, kReadProfile, {}), 0) << current;
    // Nothing was taken before the first case, so the model is 0. Later it is 6 from the good
    // answer of the previous round; a bad block that got in would give 0x11.
    EXPECT_EQ(manager->GetDeviceModel(), current == 0 ? 0 : 6) << current;
    // The stream stays in step: the next exchange is answered.
    EXPECT_EQ(manager->Execute(30, 0x80, {}), 1) << current;
  }
  auto record = std::make_unique<QVDRV_Device_t>();
  manager->GetDeviceState(record.get());
  // The mask is that of the last good answer, so the failed reads left no trace in the record.
  EXPECT_EQ(record->AnsweredMask, 0x80u);
}

// A header that claims more data than the buffer holds is consumed by its
// count: what follows on that connection is discarded, answers and status
// alike, until the silence makes the manager connect anew.
TEST_F(ServerPathTest, AHeaderClaimingMoreThanTheBufferSwallowsItsConnection) {
  std::atomic<bool> lying{true};
  ServeExchanges(server, [&](const WireMessage& m) {
    // Only requests other than 0x80 are lied to. The later 0x80 answer is well formed and is lost
    // just because it follows the lie.
    if (m.msgType == 0x80 || !lying) return Reaction::Reply(fake::AnswerTo(m, AnswerBlock(0x80, nullptr, 6, 1)));
    WireMessage answer = fake::AnswerTo(m, {});
    // More than 32 bits can hold, so the count has to be handled without wrapping to a small
    // number.
    answer.dataSizeText = "99999999999";
    return Reaction::Reply(answer);
  });
  Connect();
  OfferAndSelect(12);
  EXPECT_EQ(manager->Execute(3, kReadProfile, {}), 0);
  EXPECT_EQ(manager->Execute(3, 0x80, {}), 0);  // discarded with the rest
  lying = false;
  // The second connection is the manager's own doing; the test merely waits for it.
  ASSERT_TRUE(WaitFor([&] { return server.Connections() >= 2; }, 10000));
  ASSERT_TRUE(WaitFor([&] { return manager->GetServerDeviceIds() == std::vector<int64_t>{12}; }));
  // The controller is selected again before the next exchange, once the new connection has filled
  // the list.
  ASSERT_EQ(manager->SelectServerDevice(12), 1);
  EXPECT_EQ(manager->Execute(30, 0x80, {}), 1);
}

TEST_F(ServerPathTest, AnswerReplacesTheRecordAndClearsThePointArea) {
  auto profile = std::make_unique<QVDRV_Profile_t>();
  std::memset(profile.get(), 0x3C, sizeof *profile);
  ServeExchanges(server, [&](const WireMessage& m) {
    std::vector<uint8_t> block = AnswerBlock(0x30, profile.get(), 7, 100);
    // Only the two low bits are fields, so 0xFF must arrive as 0x03.
    block[8] = 0xFF;  // LinkFlags
    return Reaction::Reply(fake::AnswerTo(m, block));
  });
  Connect();
  OfferAndSelect(12);
  ASSERT_EQ(manager->Execute(30, kReadProfile, {}), 1);
  auto record = std::make_unique<QVDRV_Device_t>();
  manager->GetDeviceState(record.get());
  EXPECT_EQ(record->LinkFlags, 0x03);
  EXPECT_EQ(0, std::memcmp(&record->Profile, profile.get(), sizeof *profile));
  const auto* points = reinterpret_cast<const uint8_t*>(&record->Points);
  // The point area lies beyond the data an answer brings, so it is cleared and not left with old
  // points.
  for (size_t i = 0; i < sizeof record->Points; ++i) ASSERT_EQ(points[i], 0) << i;
  EXPECT_EQ(manager->GetDeviceModel(), 7);
  EXPECT_EQ(manager->GetUpdateProgress(), 100);
}

// An answer block whose answered mask lacks a command of the request (the
// unanswered AckPoints aside) is taken into the record, but is no answer.
TEST_F(ServerPathTest, AnAnswerCountsOnlyWhenItHoldsEveryCommand) {
  // 0x80B0 is 0x8000, 0x80 and 0x30 together. An answer of 0xB0 lacks 0x8000 and 0x8080 lacks
  // 0x30, so both fail. 0x32 succeeds with 0x30, since the bit 0x2 is not waited for, and bits
  // that were not asked for do no harm.
  const struct {
    uint32_t mask;
    uint32_t answered;
    int32_t result;
  } cases[] = {
      {0x80B0, 0x80B0, 1}, {0x80B0, 0xB0, 0}, {0x80B0, 0x8080, 0}, {0x30 | 0x2, 0x30, 1}, {0x30, 0x30 | 0x8000, 1},
  };
  std::atomic<uint32_t> answered{0};
  auto profile = std::make_unique<QVDRV_Profile_t>();
  ServeExchanges(server, [&](const WireMessage& m) {
    // Stamps the answer with its own mask, so the record shows which answer it was filled from
    // even when Execute fails.
    profile->ServerPort = uint16_t(answered.load());
    return Reaction::Reply(fake::AnswerTo(m, AnswerBlock(answered, profile.get(), 7, 0)));
  });
  Connect();
  OfferAndSelect(12);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answered);
    answered = c.answered;
    window.Clear();
    EXPECT_EQ(manager->Execute(30, c.mask, {}), c.result);
    auto record = std::make_unique<QVDRV_Device_t>();
    manager->GetDeviceState(record.get());
    EXPECT_EQ(record->Profile.ServerPort, uint16_t(c.answered));  // what came stays
    EXPECT_EQ(window.Records(WM_QV_CONTROLLER_STATE).size(), c.result == 1 ? 1u : 0u);
    EXPECT_EQ(manager->GetExchangeState(), c.result == 1 ? kExchangeSucceeded : kExchangeFailed);
    if (c.result == 0) {
      char line[80];
      // The request mask can be fixed text, because both failing rows ask for 0x80B0.
      std::snprintf(line, sizeof line, "answer not whole: commands 0x%X of 0x80B0 answered", unsigned(c.answered));
      EXPECT_TRUE(Logged(line));
    }
  }
}

TEST_F(ServerPathTest, ServerErrorIsShownWithItsText) {
  ServeExchanges(server, [](const WireMessage& m) {
    // The text arrives in a single-byte Cyrillic encoding and has to be converted for the message
    // box. With an empty text the message ends after the fixed part, without a colon.
    return Reaction::Reply(fake::ErrorTo(m, m.msgType == 0x80 ? "\xCD\xE5\xF2 offline" : ""));
  });
  Connect();
  OfferAndSelect(12);
  EXPECT_EQ(manager->Execute(30, 0x80, {}), 0);
  EXPECT_EQ(manager->Execute(30, 0x10, {}), 0);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Tervak Telematic Server вернул ошибку: Нет offline",
                                                     "Tervak Telematic Server вернул ошибку."}));
  EXPECT_TRUE(Logged("Waiting error: 3 12 8 3 16"));
}

TEST_F(ServerPathTest, ChoosingAnotherControllerEndsTheWait) {
  Connect();
  Offer({Controller(12, 1), Controller(13, 1)}, {12, 13});
  ASSERT_EQ(manager->SelectServerDevice(12), 1);
  Worker worker(*manager, 100, 0x80);  // up to 10 s; the server keeps silent
  // The request must be out before the selection changes, otherwise the test would not hit the
  // wait.
  ASSERT_TRUE(WaitFor([&] { return !Exchanges().empty(); }));
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(manager->SelectServerDevice(13), 1);
  ASSERT_TRUE(worker.Finish(2000));
  // Far below the 10 s budget, so it was the change of controller that ended the wait and not the
  // timeout.
  EXPECT_LT(Clock::now() - start, 1000ms);
  EXPECT_EQ(worker.Result(), 0);
  EXPECT_TRUE(Logged("Waiting connectionIndex error: 3 12 8 3 128"));
}

TEST_F(ServerPathTest, ListChangesThatKeepTheCurrentControllerKeepTheWait) {
  ServeExchanges(server, [](const WireMessage& m) {
    Reaction r = Reaction::Reply(fake::AnswerTo(m, AnswerBlock(0x80, nullptr, 5, 0)));
    // Leaves time for the new list to arrive while the exchange is still waiting.
    r.delay = 600ms;
    return r;
  });
  Connect();
  Offer({Controller(11, 1), Controller(12, 1)}, {11, 12});
  ASSERT_EQ(manager->SelectServerDevice(12), 1);
  Worker worker(*manager, 50, 0x80);
  ASSERT_TRUE(WaitFor([&] { return !Exchanges().empty(); }));
  // The wait must follow the device and not its position: a comparison of the index, 1 before and
  // 0 now, would end it for no reason.
  Offer({Controller(12, 1)}, {12});  // 12 moves to index 0
  ASSERT_TRUE(worker.Finish());
  EXPECT_EQ(worker.Result(), 1);
}

TEST_F(ServerPathTest, DeviceRemovedDuringAnExchangeEndsItSafely) {
  ServeExchanges(server, [](const WireMessage& m) {
    Reaction r = Reaction::Reply(fake::AnswerTo(m, AnswerBlock(0x80, nullptr, 5, 0)));
    r.delay = 1500ms;  // arrives after the device has gone
    return r;
  });
  Connect();
  OfferAndSelect(12);
  Worker worker(*manager, 50, 0x80);
  ASSERT_TRUE(WaitFor([&] { return !Exchanges().empty(); }));
  // Empties the list while the answer is still under way, so the worker may be left holding a
  // device that is no longer listed.
  Offer({}, {});
  ASSERT_TRUE(worker.Finish());
  // The late answer must not turn the exchange into a success.
  EXPECT_EQ(worker.Result(), 0);
  EXPECT_EQ(manager->GetCurrentDeviceIndex(), -1);
  EXPECT_FALSE(manager->IsServerDeviceSelected());
}

TEST_F(ServerPathTest, GoodbyeDuringAWaitEmptiesTheList) {
  Connect();
  OfferAndSelect(12);
  Worker worker(*manager, 100, 0x80);
  ASSERT_TRUE(WaitFor([&] { return !Exchanges().empty(); }));
  window.Clear();
  feed->Set(std::nullopt);  // no status answer could empty or refill the list meanwhile
  // Sent without being asked for, as when the server shuts down on its own.
  server.Send(Reaction::Reply(fake::ByeAnswer(3)));
  ASSERT_TRUE(worker.Finish());
  EXPECT_EQ(worker.Result(), 0);
  // Whichever wait takes the goodbye (this one or the status thread's) ends
  // the exchange: the list is empty.
  EXPECT_TRUE(WaitFor([&] { return manager->GetServerDeviceIds().empty(); }));
  EXPECT_TRUE(WaitFor([&] {
    const auto lines = LogLines();
    // Compares only the beginning of the line, as the rest depends on which wait took the goodbye.
    return std::any_of(lines.begin(), lines.end(),
                       [](const std::string& l) { return l.rfind("Waiting Bye: 3 ", 0) == 0; });
  }));
  const auto status = LinkStatus();
  ASSERT_FALSE(status.empty());
  EXPECT_EQ(status.front(), std::make_pair(2, 0));
}

TEST_F(ServerPathTest, FreezeNeedsNoRequest) {
  Connect();
  OfferAndSelect(12);
  // The bit 0x400000 settles the whole call: it succeeds at once, and 0x80, which on its own needs
  // an answer, is not sent either.
  EXPECT_EQ(manager->Execute(5, 0x400000 | 0x80, {}), 1);
  EXPECT_TRUE(Exchanges().empty());
}

TEST_F(ServerPathTest, FirmwareImageGoesToTheCurrentServerController) {
  Connect();
  // Nothing is selected on the server yet, so this succeeds without sending an image.
  EXPECT_EQ(manager->SendFirmwareImage(), 1);  // COM controller: its own commands move the image
  OfferAndSelect(12);
  uint8_t* image = manager->GetFirmwareImage();
  // The buffer belongs to the manager and is filled in place; SendFirmwareImage sends what it
  // finds there.
  for (size_t i = 0; i < kFirmwareImageSize; ++i) image[i] = uint8_t(i * 7);
  EXPECT_EQ(manager->SendFirmwareImage(), 0);  // no answer within the control wait
  server.On([](const WireMessage& m) { return m.Is(32, "Type_Quary", 6); },
            [](const WireMessage& m) { return Reaction::Reply(fake::AnswerTo(m)); });
  EXPECT_EQ(manager->SendFirmwareImage(), 1);
  std::vector<WireMessage> images;
  for (const auto& m : server.Received()) {
    if (m.Is(32, "Type_Quary", 6)) images.push_back(m);
  }
  // The attempt that got no answer and the one that did; the call before the selection added none.
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[1].devId, 12);
  ASSERT_EQ(images[1].data.size(), kFirmwareImageSize);
  // The second image matches the buffer byte for byte, so the failed attempt did not disturb it.
  EXPECT_EQ(0, std::memcmp(images[1].data.data(), image, kFirmwareImageSize));
}

}  // namespace
}  // namespace qv
