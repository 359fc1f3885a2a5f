// The start-up dialog's probe through the telematic server: closing the
// dialog while the probe waits for the server's answer lets that exchange end.
#include <gtest/gtest.h>

#include "link/start_dialog.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "resources/main_resources.h"
#include "server_manager_support.h"

namespace qv {
namespace {

using namespace platform;
using fake::Reaction;
using fake::WireMessage;
using test::ServerPathTest;
using namespace std::chrono_literals;

TEST_F(ServerPathTest, ClosingTheStartDialogDuringAProbeLetsItsExchangeEnd) {
  fake::ServeExchanges(server, [](const WireMessage& m) {
    // Too short to be taken: the probe gets no answer and goes on.
    Reaction r = Reaction::Reply(fake::AnswerTo(m, std::vector<uint8_t>(16, 0)));
    r.delay = 600ms;
    return r;
  });
  Connect();
  OfferAndSelect(12);
  window.Clear();

  CStartDialog dialog(manager.get(), HWND{});
  ScopedModalHook hook([&](CDialog& d) {
    if (d.Template().id != resources::kStartDialog) return;
    // Cancel while the probe's exchange waits for the server.
    ASSERT_TRUE(WaitFor([&] { return !Exchanges().empty(); }));
    SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);

  const auto busy = window.Records(WM_QV_BUSY);
  ASSERT_FALSE(busy.empty());
  EXPECT_EQ(busy.back().wParam, 1u);  // the busy indicator was stopped
  EXPECT_EQ(busy.size() % 2, 0u);
}

}  // namespace
}  // namespace qv
