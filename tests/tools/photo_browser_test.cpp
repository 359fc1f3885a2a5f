// The photo browser against an emulated controller with an SD card on a
// pseudo-terminal: the tree of months, days and times, a fetch in chunks
// with its progress, busy answers, an error state, an unreadable card, a
// zero-length chunk, the saved bytes, an unplugged controller and closing
// in the middle of a fetch.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <cstdlib>
#include <memory>
#include <string>

#include "emulated_tool_fixture.h"
#include "link/connection_manager.h"
#include "link/exchange_result.h"
#include "platform/application.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/list.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/shell.h"
#include "platform/user_messages.h"
#include "platform/wait.h"
#include "resources/service_dialogs.h"
#include "tools/photo_browser.h"

namespace qv::test {
namespace {

using namespace platform;
namespace res = resources;

// A JPEG of w x h pixels, padded with a comment-free tail to about size bytes.
emu::Bytes Jpeg(int w, int h) {
  // The colours follow from the coordinates, so the same w and h give the same picture in each
  // run, and the masks wrap values past a byte: x = 37 gives a red of 259 & 255 = 3.
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb((x * 7) & 255, (y * 3) & 255, (x ^ y) & 255));
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG", 100);
  return emu::Bytes(data.begin(), data.end());
}

QVDRV_DateTime_t At(int year, int month, int day, int hour, int minute, int second) {
  // The casts are needed because list initialisation refuses to narrow an int that is not a
  // constant.
  return {uint16_t(year), uint8_t(month), uint8_t(day), uint8_t(hour), uint8_t(minute), uint8_t(second), 0};
}

TEST(PhotoMonths, NamesAndNumbers) {
  EXPECT_EQ(MonthName(3), "Март");
  EXPECT_EQ(MonthName(12), "Декабрь");
  // A number outside 1 to 12 gives an empty name, and the reverse lookup gives 0 for text that is
  // no month name, digits included.
  EXPECT_EQ(MonthName(0), "");
  EXPECT_EQ(MonthNumber("Январь"), 1);
  EXPECT_EQ(MonthNumber("Сентябрь"), 9);
  EXPECT_EQ(MonthNumber("3"), 0);
}

class Photos : public EmulatedControllerToolTest {
 protected:
  // The order counts: the controller is plugged in and the link authorised before the dialog is
  // created on the manager.
  void SetUp() override {
    EmulatedControllerToolTest::SetUp();
    ASSERT_TRUE(Plug(DefaultKeyController(5, 104)));
    ASSERT_TRUE(ConnectAuthorised());
    dialog_ = std::make_unique<CPictDlg>(manager_.get(), HWND{});
    ASSERT_TRUE(dialog_->Create());
  }
  void TearDown() override {
    // The dialog goes before the base fixture is torn down, because it was handed the manager as a
    // plain pointer.
    dialog_.reset();
    EmulatedControllerToolTest::TearDown();
  }

  HWND Hwnd() const { return dialog_->GetSafeHwnd(); }
  void Sd(const std::function<void(emu::SdCard&)>& fn) {
    port_->With([&](emu::ControllerEmulator& e) { fn(e.Sd()); });
  }
  // False means that the dialog was still busy after 30 seconds, so callers have to check the
  // result.
  bool Done() {
    return WaitUntil([&] { return !dialog_->Busy(); }, 30000);
  }
  // Year and folder must be in their controls before the button is pressed. The folder is the
  // position in the combo, which the tests match with the first argument of sd.Add. A failed
  // ASSERT here leaves only this helper, not the test that called it.
  void List(int year, int folder = 0) {
    SetDlgItemText(Hwnd(), res::kPhotoYearEdit, std::to_string(year));
    ComboSetCurSel(Hwnd(), res::kPhotoFolderList, folder);
    SendMessage(Hwnd(), WM_COMMAND, MAKEWPARAM(res::kPhotoListButton, BN_CLICKED), 0);
    ASSERT_TRUE(Done());
  }
  // An item's "Март/3/10:00:00" path; empty for no item.
  std::string PathOf(HTREEITEM item) {
    std::string path = TreeGetItemText(Hwnd(), res::kPhotoTree, item);
    if (path.empty()) return path;
    // Builds the path from the leaf upwards by putting each parent in front: "10:00:00", then
    // "3/10:00:00", then "Март/3/10:00:00".
    for (HTREEITEM up = TreeGetParentItem(Hwnd(), res::kPhotoTree, item); up;
         up = TreeGetParentItem(Hwnd(), res::kPhotoTree, up))
      path = TreeGetItemText(Hwnd(), res::kPhotoTree, up) + "/" + path;
    return path;
  }
  // The tree as the paths of its leaves and inner nodes.
  std::vector<std::string> Paths() {
    std::vector<std::string> paths;
    // Handles are tried one by one instead of walking the tree, and those without text are
    // skipped. This relies on handles being small whole numbers below 4000. The paths come out in
    // handle order, and the expected lists depend on that.
    for (HTREEITEM item = 1; item < 4000; ++item)
      if (const std::string path = PathOf(item); !path.empty()) paths.push_back(path);
    return paths;
  }
  HTREEITEM Find(const std::string& wanted) {
    for (HTREEITEM item = 1; item < 4000; ++item)
      if (const std::string path = PathOf(item); !path.empty() && path == wanted) return item;
    // 0 stands for no such node. Fetch checks for it before it clicks.
    return 0;
  }
  void ClickNode(HTREEITEM item) {
    // The click is a hand-made notification sent straight to the dialog, so no mouse position is
    // involved and n.item alone names the node.
    NMTREEVIEW n{};
    n.hdr.hwndFrom = GetDlgItem(Hwnd(), res::kPhotoTree);
    n.hdr.idFrom = res::kPhotoTree;
    n.hdr.code = NM_CLICK;
    n.item = item;
    SendMessage(Hwnd(), WM_NOTIFY, res::kPhotoTree, reinterpret_cast<LPARAM>(&n));
  }
  // Clicks the node and waits until the fetch has ended.
  void Fetch(const std::string& path) {
    const HTREEITEM item = Find(path);
    ASSERT_NE(item, 0) << path;
    ClickNode(item);
    ASSERT_TRUE(Done());
  }
  bool SaveShown() const { return HasVisibleStyle(GetDlgItem(Hwnd(), res::kPhotoSaveButton)); }
  std::unique_ptr<CPictDlg> dialog_;
};

TEST_F(Photos, OnlyMarkedDaysAndSlotsBecomeNodes) {
  const emu::Bytes picture = Jpeg(16, 16);
  // Two pictures of one day, 12 seconds apart, must share their month and day nodes, while the
  // other two must be left out by folder and by year.
  Sd([&](emu::SdCard& sd) {
    sd.Add(0, At(2026, 3, 3, 10, 0, 0), picture);
    sd.Add(0, At(2026, 3, 3, 10, 0, 12), picture);
    sd.Add(1, At(2026, 5, 9, 8, 30, 24), picture);  // another folder
    sd.Add(0, At(2025, 7, 1, 1, 0, 0), picture);    // another year
  });
  List(2026);
  EXPECT_EQ(Paths(), (std::vector<std::string>{"Март", "Март/3", "Март/3/10:00:00", "Март/3/10:00:12"}));
  EXPECT_TRUE(boxes_.Texts().empty());
  List(2026, 1);
  // The second listing replaces the first: no node of March is left.
  EXPECT_EQ(Paths(), (std::vector<std::string>{"Май", "Май/9", "Май/9/08:30:24"}));
}

TEST_F(Photos, MonthAndDayClicksFetchNothing) {
  Sd([&](emu::SdCard& sd) { sd.Add(0, At(2026, 3, 3, 10, 0, 0), Jpeg(8, 8)); });
  List(2026);
  ClickNode(Find("Март"));
  ClickNode(Find("Март/3"));
  ASSERT_TRUE(Done());
  // The card's own request count shows that nothing was asked for, which an absent picture alone
  // would not prove.
  port_->With([](emu::ControllerEmulator& e) { EXPECT_EQ(e.Sd().chunkRequests, 0); });
  EXPECT_FALSE(SaveShown());
}

TEST_F(Photos, APictureInChunksIsShownAndItsBytesSaved) {
  emu::Bytes picture = Jpeg(64, 48);
  // The fixed length makes the number of chunks exact: 10000 bytes at 2500 a chunk are the 4
  // requests checked below.
  picture.resize(10000, 0);  // a JPEG reader stops at its end marker
  Sd([&](emu::SdCard& sd) {
    sd.Add(0, At(2026, 3, 3, 10, 0, 12), picture);
    sd.chunkSize = 2500;
  });
  List(2026);
  SetDlgItemText(Hwnd(), res::kPhotoYearEdit, "1999");  // the listing's year counts
  // Folder 2 holds nothing, so a fetch that read the controls again instead of keeping the
  // listing's values would find no picture.
  ComboSetCurSel(Hwnd(), res::kPhotoFolderList, 2);
  Fetch("Март/3/10:00:12");
  EXPECT_TRUE(boxes_.Texts().empty());
  ASSERT_TRUE(SaveShown());
  EXPECT_EQ(dialog_->Picture().size(), QSize(64, 48));
  port_->With([](emu::ControllerEmulator& e) { EXPECT_EQ(e.Sd().chunkRequests, 4); });

  const std::string path = folder_ / "picture.jpg";
  // The prepared answer must be in place before the click, as it stands in for the user choosing a
  // file name.
  ScopedShellAnswers shell({path});
  SendMessage(Hwnd(), WM_COMMAND, MAKEWPARAM(res::kPhotoSaveButton, BN_CLICKED), 0);
  // Comparing with the padded bytes shows that the file holds what was received, zeros at the end
  // included, and not a picture encoded anew.
  EXPECT_EQ(ReadAll(path), std::string(picture.begin(), picture.end()));
  const auto requests = shell.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].options.filter, "Изображение (*.jpg)|*.jpg|Все файлы|*.*||");
  const std::string proposed = requests[0].options.initial;
  // The proposed name is the picture's time: 2026-03-03 10:00:12 becomes 20260303-100012.jpg.
  EXPECT_EQ(proposed.substr(proposed.rfind('/') + 1), "20260303-100012.jpg");
}

TEST_F(Photos, EightBusyAnswersFailAndSevenGoOn) {
  Sd([&](emu::SdCard& sd) { sd.Add(0, At(2026, 3, 3, 10, 0, 0), Jpeg(8, 8)); });
  List(2026);
  // Set after the listing, so that the count applies to the fetch: seven busy answers are borne
  // and the next request brings data.
  Sd([](emu::SdCard& sd) { sd.busyAnswers = 7; });
  Fetch("Март/3/10:00:00");
  EXPECT_TRUE(boxes_.Texts().empty());
  EXPECT_TRUE(SaveShown());

  Sd([](emu::SdCard& sd) { sd.busyAnswers = 8; });
  Fetch("Март/3/10:00:00");
  // The exact list also proves that the first fetch added no message.
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{kPhotoReadErrorText});
}

TEST_F(Photos, ZeroLengthChunksCountAsBusy) {
  Sd([&](emu::SdCard& sd) {
    sd.Add(0, At(2026, 3, 3, 10, 0, 0), Jpeg(8, 8));
    // Far more than the fetch will put up with, so it has to give up by itself, after the 8
    // requests checked below.
    sd.zeroLengthChunks = 100;
  });
  List(2026);
  Fetch("Март/3/10:00:00");
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{kPhotoReadErrorText});
  port_->With([](emu::ControllerEmulator& e) { EXPECT_EQ(e.Sd().chunkRequests, 8); });
}

TEST_F(Photos, AnErrorStateAndAnUnreadableCardSaySo) {
  Sd([&](emu::SdCard& sd) { sd.Add(0, At(2026, 3, 3, 10, 0, 0), Jpeg(8, 8)); });
  List(2026);
  Sd([](emu::SdCard& sd) { sd.chunkError = true; });
  Fetch("Март/3/10:00:00");
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{kPhotoReadErrorText});
  EXPECT_FALSE(SaveShown());

  Sd([](emu::SdCard& sd) { sd.unreadable = true; });
  List(2026);
  // The message of the failed fetch is still first in the list, so only the last one is compared.
  EXPECT_EQ(boxes_.Texts().back(), kSdUnreadableText);
  EXPECT_TRUE(Paths().empty());
}

TEST_F(Photos, AnUnpluggedControllerEndsTheFetchWithItsMessage) {
  Sd([&](emu::SdCard& sd) { sd.Add(0, At(2026, 3, 3, 10, 0, 0), Jpeg(8, 8)); });
  List(2026);
  port_->Unplug();
  Fetch("Март/3/10:00:00");
  const auto texts = boxes_.Texts();
  // The lost link brings at least one message besides the read error. Their exact number is left
  // open, but the read error must come last.
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts.back(), kPhotoReadErrorText);
  EXPECT_FALSE(SaveShown());
}

TEST_F(Photos, CancelInTheProgressWindowEndsTheFetchSilently) {
  Sd([&](emu::SdCard& sd) {
    sd.Add(0, At(2026, 3, 3, 10, 0, 0), Jpeg(8, 8));
    sd.busyAnswers = 7;
  });
  List(2026);
  // Muted only after the listing, which still needs its answers.
  port_->With([](emu::ControllerEmulator& e) { e.Mute(0x8000000); });
  // The hook has to exist before the click that opens the window. It presses the button only in
  // the dialog with template 178 and leaves others alone.
  ScopedModalHook cancel([](CDialog& d) {
    if (d.Template().id == 178) SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  ClickNode(Find("Март/3/10:00:00"));
  ASSERT_TRUE(Done());
  EXPECT_TRUE(boxes_.Texts().empty());
  EXPECT_FALSE(SaveShown());
}

TEST_F(Photos, ClosingInTheMiddleOfAFetchEndsEverything) {
  Sd([&](emu::SdCard& sd) { sd.Add(0, At(2026, 3, 3, 10, 0, 0), Jpeg(8, 8)); });
  List(2026);
  port_->With([](emu::ControllerEmulator& e) { e.Mute(0x8000000); });  // the fetch waits for its answer
  // The close arrives while the progress window runs its modal loop.
  const HWND self = Hwnd();
  ScopedModalHook close([self](CDialog& d) {
    // Posted, not sent: the hook returns at once and the close is handled later, from within the
    // running modal loop.
    if (d.Template().id == 178) PostMessage(self, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  ClickNode(Find("Март/3/10:00:00"));
  // Both conditions are needed, since the window can be hidden while the fetch is still winding
  // up. The limit of 3 seconds is much shorter than that of Done().
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(Hwnd()) && !dialog_->Busy(); }, 3000));
  EXPECT_TRUE(boxes_.Texts().empty());
  // One request may have gone out before the close, but none may follow it.
  port_->With([](emu::ControllerEmulator& e) { EXPECT_LE(e.Sd().chunkRequests, 1); });
}

}  // namespace
}  // namespace qv::test
