// The map window against the real map page (tiles off): markers by wParam,
// readiness, balloons, the page's functions called by name with their
// arguments as data, a missing page, hiding and fitting.
#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "map_test_support.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window_registry.h"
#include "resources/dialogs.h"

namespace map_test {
namespace {

using platform::WaitUntil;

::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new MapEnvironment);

// One map window for the tests that only add and clear markers: the web
// engine and the page start once.
class MapWindowTest : public ::testing::Test {
 protected:
  // Waiting for the load alone is not enough: a point sent between the load and the ready timer is
  // dropped, so the shared window is handed to the tests only once both have come.
  static void SetUpTestSuite() {
    shared_ = new ProbedMapDlg();
    ASSERT_TRUE(shared_->Create());
    ASSERT_TRUE(shared_->WaitLoaded());
    ASSERT_TRUE(shared_->WaitReady());
  }
  static void TearDownTestSuite() {
    delete shared_;
    shared_ = nullptr;
  }
  // Only the markers are reset between tests. The display info set by SetDisplayInfo stays, so a
  // test that changes it puts it back itself. Eval returns JSON text, hence the string "0"; a
  // time-out gives an empty string and fails here too.
  void SetUp() override {
    ASSERT_NE(shared_, nullptr);
    map().Clear();
    ASSERT_EQ(map().Eval("MarkerCount"), "0");
  }
  static ProbedMapDlg& map() { return *shared_; }

 private:
  static ProbedMapDlg* shared_;
};
ProbedMapDlg* MapWindowTest::shared_ = nullptr;

// Uses the same folder that MapEnvironment sets as the program folder, and QUrl for the spelling,
// so the result can be compared directly with the icon addresses the page reports.
std::string FileUrl(const std::string& name) {
  return QUrl::fromLocalFile(QString::fromStdString(std::string(QV_MAP_PAGE_DIR) + "/" + name))
      .toString()
      .toStdString();
}

TEST_F(MapWindowTest, TheFlaggedPointGetsTruckAndCircleOthersACircleTwoClearsThreeDoesNothing) {
  // Twelve decimals make the exact comparisons below fail if a coordinate is rounded on its way to
  // the page.
  const QVDRV_Point_t flagged = MakePoint(55.123456789012, 37.987654321098, 9, 40, 7);
  const QVDRV_Point_t plain = MakePoint(-33.5, -70.25, 10, 0, 19);
  EXPECT_EQ(map().SendPoint(1, flagged), 0);
  EXPECT_EQ(map().SendPoint(0, plain), 0);
  EXPECT_EQ(map().SendPoint(3, plain), 0);

  const QJsonArray markers = map().Markers();
  // wParam 1 draws two markers, 0 draws one and 3 draws none, so three messages leave 2 + 1 + 0 =
  // 3. The flagged point's truck comes before its circle.
  ASSERT_EQ(markers.size(), 3);
  const QJsonObject truck = markers[0].toObject();
  const QJsonObject circle = markers[1].toObject();
  const QJsonObject other = markers[2].toObject();
  EXPECT_EQ(truck["icon"].toString().toStdString(), FileUrl("panel_truck_32.png"));
  EXPECT_EQ(truck["width"].toInt(), 32);
  EXPECT_EQ(truck["height"].toInt(), 32);
  EXPECT_EQ(truck["flag"].toInt(), 1);
  EXPECT_EQ(circle["icon"].toString().toStdString(), FileUrl("circle.ico"));
  EXPECT_EQ(circle["width"].toInt(), 6);
  EXPECT_EQ(circle["height"].toInt(), 6);
  EXPECT_EQ(circle["flag"].toInt(), 0);
  EXPECT_EQ(other["flag"].toInt(), 0);
  // Both markers of one point are at its place, exactly, with its balloon.
  for (const QJsonObject& m : {truck, circle}) {
    EXPECT_EQ(m["lat"].toDouble(), flagged.Latitude);
    EXPECT_EQ(m["lon"].toDouble(), flagged.Longitude);
    EXPECT_EQ(m["balloon"].toString().toStdString(), map().MakeBalloonHtml(flagged));
  }
  EXPECT_EQ(other["lat"].toDouble(), -33.5);
  EXPECT_EQ(other["lon"].toDouble(), -70.25);
  EXPECT_TRUE(QString::fromStdString(FileUrl("x")).startsWith("file://"));

  EXPECT_EQ(map().Clear(), 0);
  EXPECT_EQ(map().Eval("MarkerCount"), "0");
}

// A page's points in one call draw what one message per point draws: the
// same markers in the same order, with the same balloons.
TEST_F(MapWindowTest, PointsInOneCallGiveTheMarkersAndBalloonsOfOneMessageEach) {
  // An id of five digits goes past the balloon's four-digit padding, and a bias of -330 minutes
  // adds 5:30, so the point at 23:00 on 4 March reads 04:30 on 5 March.
  map().SetDisplayInfo(65535, -330);
  QVDRV_Point_t noDate = MakePoint(10.5, 20.5, 0, 7, 9);
  noDate.Time = {};
  // The points cover the ends of what has to survive the batch's encoding: a tiny exponent, a
  // longitude just short of -180, speed 255, a negative event code and a time that is all zeros.
  const std::vector<QVDRV_Point_t> points = {MakePoint(55.123456789012, 37.987654321098, 1, 10, 3),
                                             MakePoint(-33.5, -70.25, 23, 255, 31),
                                             MakePoint(0, 0, 0, 0, 30),
                                             MakePoint(1e-300, -179.99999999999997, 12, 1, -1),
                                             noDate,
                                             MakePoint(55.3, 37.3, 3, 30, 5)};
  for (const bool lastFlagged : {true, false}) {
    SCOPED_TRACE(lastFlagged);
    map().Clear();
    // ShowPoints can flag only the last point of its page, so the single messages use wParam 1 for
    // the last index alone and 0 for the rest.
    for (size_t i = 0; i < points.size(); ++i)
      map().SendPoint(lastFlagged && i + 1 == points.size() ? 1 : 0, points[i]);
    const QJsonArray oneByOne = map().Markers();
    map().Clear();
    map().ShowPoints(points.data(), points.size(), lastFlagged);
    // Points are counted, not markers, and the six sent one by one before the last Clear are not
    // included.
    EXPECT_EQ(map().PointsTaken(), 6);
    EXPECT_EQ(map().FlaggedTaken(), lastFlagged ? 1 : 0);
    const QJsonArray batched = map().Markers();
    ASSERT_EQ(batched.size(), lastFlagged ? 7 : 6);
    EXPECT_EQ(batched, oneByOne);
    for (qsizetype k = 0; k < batched.size(); ++k) {
      const QJsonObject marker = batched[k].toObject();
      // With the flag, seven markers stand for six points: k = 5 is the truck and k = 6 the
      // circle, and the min maps both to point 5.
      const QVDRV_Point_t& point = points[std::min<size_t>(k, points.size() - 1)];
      EXPECT_EQ(marker["lat"].toDouble(), point.Latitude) << k;
      EXPECT_EQ(marker["lon"].toDouble(), point.Longitude) << k;
      EXPECT_EQ(marker["balloon"].toString().toStdString(), map().MakeBalloonHtml(point)) << k;
      // Only the truck carries the flag. It is the last marker but one: with seven markers, k + 2
      // == 7 holds for k = 5.
      EXPECT_EQ(marker["flag"].toInt(), lastFlagged && k + 2 == batched.size() ? 1 : 0) << k;
    }
  }
  // An empty page may come with a null pointer; it adds nothing to the count, even with the flag
  // set.
  map().ShowPoints(nullptr, 0, true);
  EXPECT_EQ(map().PointsTaken(), 6);
  map().SetDisplayInfo(0, 0);
}

TEST_F(MapWindowTest, BalloonShowsIdTimeMinusBiasSpeedAndEvent) {
  // The bias is in minutes and is subtracted: 09:00 - (-180 min) = 12:00. The id 42 is padded to
  // 0042.
  map().SetDisplayInfo(42, -180);
  const QVDRV_Point_t point = MakePoint(55.0, 37.0, 9, 255, 7);
  // The expected time is built in the system locale's short format, as its spelling differs
  // between machines, and in UTC so that the machine's own zone does not shift it. The assertion
  // then makes sure that this format really shows the hour and minutes.
  const QString twelve = QLocale::system().toString(QDateTime(QDate(2026, 3, 4), QTime(12, 0, 0), Qt::UTC),
                                                    QLocale::ShortFormat);
  ASSERT_TRUE(twelve.contains("12:00"));
  const std::string expected =
      "<div class=\"tooltip\"><nobr><table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"2\">"
      "<tr><td bgcolor=\"#EBEBF5\"><div align=\"center\" class=\"HeaderText\">0042</div></td></tr>"
      "<tr><td bgcolor=\"#FFFFFF\"><table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"2\">"
      "<tr><td valign=\"top\"><div align=\"right\" class=\"InfoText\">Время: </div></td>"
      "<td><div align=\"left\" class=\"ParamText\">" +
      twelve.toStdString() +
      "</div></td></tr>"
      "<tr><td valign=\"top\"><div align=\"right\" class=\"InfoText\">Скорость: </div></td>"
      "<td><div align=\"left\" class=\"ParamText\">255 км/ч</div></td></tr>"
      "<tr><td valign=\"top\"><div align=\"right\" class=\"InfoText\">Отчет: </div></td>"
      "<td><div align=\"left\" class=\"ParamText\">IGNITION</div></td></tr>"
      "</table></td></tr></table></nobr></div>";
  EXPECT_EQ(map().MakeBalloonHtml(point), expected);

  // The page gets it byte for byte, quotes and Cyrillic included.
  map().SendPoint(0, point);
  const QJsonArray markers = map().Markers();
  ASSERT_EQ(markers.size(), 1);
  EXPECT_EQ(markers[0].toObject()["balloon"].toString().toStdString(), expected);

  // Event names at the table's edges; a positive bias goes back in time.
  map().SetDisplayInfo(7, 60);
  // Here 09:00 less 60 minutes gives 08:00, id 7 is padded to 0007, and 31 is an event code with a
  // name.
  const std::string late = map().MakeBalloonHtml(MakePoint(0, 0, 9, 0, 31));
  EXPECT_NE(late.find(">0007<"), std::string::npos);
  EXPECT_NE(late.find("08:00"), std::string::npos);
  EXPECT_NE(late.find(">REQ<"), std::string::npos);
  // Codes without a name leave the event cell empty, so its opening tag is followed at once by the
  // closing one. The time and speed cells always hold text here, so the match can only be the
  // event's.
  for (int32_t code : {30, 32, -1}) {
    EXPECT_NE(map().MakeBalloonHtml(MakePoint(0, 0, 9, 0, code)).find("ParamText\"></div>"), std::string::npos) << code;
  }
  map().SetDisplayInfo(0, 0);
}

TEST_F(MapWindowTest, CloseButtonsHideTheWindowAndKeepItsMarkers) {
  const platform::HWND h = map().GetSafeHwnd();
  platform::ShowWindow(h, platform::SW_SHOW);
  map().SendPoint(0, MakePoint(1, 2, 3, 4, 5));
  for (int id : {platform::IDOK, platform::IDCANCEL}) {
    // The previous turn hid the window, so it is shown again; otherwise the second button's check
    // would pass without the button doing anything.
    platform::ShowWindow(h, platform::SW_SHOW);
    ASSERT_TRUE(platform::IsWindowVisible(h));
    platform::SendMessage(h, platform::WM_COMMAND, platform::MAKEWPARAM(id, platform::BN_CLICKED), 0);
    EXPECT_FALSE(platform::IsWindowVisible(h)) << id;
    EXPECT_TRUE(platform::IsWindow(h));
  }
  // The count is read from the page, which shows that hiding kept both the window and its loaded
  // document.
  EXPECT_EQ(map().Eval("MarkerCount"), "1");
}

TEST_F(MapWindowTest, TheViewFitsTheWindowWhenItIsResized) {
  const platform::HWND h = map().GetSafeHwnd();
  platform::ShowWindow(h, platform::SW_SHOW);
  const platform::HWND view = map().GetDlgItem(resources::kMapView);
  // Two sizes are needed: a view laid out once and never moved could match one of them by chance.
  for (QSize size : {QSize(700, 500), QSize(900, 650)}) {
    map().GetWidget()->resize(size);
    const platform::RECT client = platform::GetClientRect(h);
    const platform::RECT place = platform::GetChildRect(view);
    // The view's left and top offsets serve as margins on the opposite sides too. With an offset
    // of 10 and a client width of 700, the view would be 680 wide.
    EXPECT_EQ(place.Width(), client.Width() - 2 * place.left) << size.width();
    EXPECT_EQ(place.Height(), client.Height() - 2 * place.top) << size.height();
    // Rules out a view that satisfies the margin sums while being tiny: at a window width of 700
    // it must be wider than 350.
    EXPECT_GT(place.Width(), size.width() / 2);
  }
  // The window is shared, so it is left hidden for the tests that follow.
  platform::ShowWindow(h, platform::SW_HIDE);
}

TEST(MapWindowOwner, AModelessMapOfAModalViewerTakesInputAndOutlivesTheViewersWindow) {
  std::unique_ptr<ProbedMapDlg> map;
  QWidget* modal = nullptr;
  // Starts as true so that the check below fails unless the hook has really compared the windows.
  bool blocked = true;
  platform::CDialog viewer(resources::DialogTemplateOf(193));
  // The hook runs inside DoModal, while the viewer is the active modal window. That is the only
  // time the map's owner and Qt's modal widget can be compared; EndDialog then lets DoModal
  // return.
  platform::ScopedModalHook hook([&](platform::CDialog& dialog) {
    map = std::make_unique<ProbedMapDlg>(dialog.GetSafeHwnd());
    ASSERT_TRUE(map->Create());
    EXPECT_FALSE(platform::IsWindowVisible(map->GetSafeHwnd()));  // created hidden
    platform::ShowWindow(map->GetSafeHwnd(), platform::SW_SHOW);
    modal = QApplication::activeModalWidget();
    // Qt lets a window take input while a modal one runs when it is that
    // window's own.
    blocked = map->GetWidget()->window()->parentWidget() != modal;
    dialog.EndDialog(platform::IDOK);
  });
  viewer.DoModal();
  ASSERT_NE(map, nullptr);
  // The viewer's window is gone by now, so this pointer is only compared with null and must not be
  // dereferenced.
  EXPECT_NE(modal, nullptr);
  EXPECT_FALSE(blocked);
  // The viewer's window went first, and the map's with it: what comes now is
  // dropped, and the map object still goes cleanly.
  const QVDRV_Point_t point = MakePoint(1, 2, 3, 4, 5);
  map->SendPoint(1, point);
  map->Clear();
  map.reset();
}

// A folder of its own as the program folder while it lives.
class ScopedProgramFolder {
 public:
  // The process id keeps parallel test runs apart and the counter keeps folders within one run
  // apart. Declare this object before the map window: the variable is then set when the map is
  // created, and the map is destroyed before its folder is removed.
  ScopedProgramFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("qv-map-" + std::to_string(::getpid()) + "-" + std::to_string(++count_));
    std::filesystem::create_directories(path_);
    setenv(platform::kProgramDirVariable, path_.c_str(), 1);
  }
  ~ScopedProgramFolder() {
    // Puts back the value MapEnvironment set, not whatever was there before, so these objects are
    // not meant to be nested.
    setenv(platform::kProgramDirVariable, QV_MAP_PAGE_DIR, 1);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // The temporary stream closes at the end of the statement, so the file is complete before a map
  // window loads it.
  void Write(const std::string& name, const std::string& text) const { std::ofstream(path_ / name) << text; }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
  static inline int count_ = 0;
};

TEST(MapWindowPage, APointRightAfterLoadingIsDroppedOneAfterReadyIsShownAndCheckMapRunsOnce) {
  const QVDRV_Point_t early = MakePoint(10, 20, 1, 2, 3);
  ProbedMapDlg map;
  // ProbedMapDlg sends this point from its WindowProc while it handles the document-complete
  // notice, which is before the ready timer can fire. The point must outlive the map's use of it,
  // as only its address is kept.
  map.pointOnLoad = &early;
  ASSERT_TRUE(map.Create());
  ASSERT_TRUE(map.WaitLoaded());
  EXPECT_TRUE(map.loadOk);
  EXPECT_FALSE(map.readyTimerSeen);
  EXPECT_EQ(map.Eval("MarkerCount"), "0");
  ASSERT_TRUE(map.WaitReady());
  map.SendPoint(0, MakePoint(11, 21, 1, 2, 3));
  const QJsonArray markers = map.Markers();
  ASSERT_EQ(markers.size(), 1);
  // Latitude 11 belongs to the later point; 10 would mean that the early one had been held back
  // and drawn after all.
  EXPECT_EQ(markers[0].toObject()["lat"].toDouble(), 11.0);
  EXPECT_EQ(map.State()["checks"].toInt(), 1);
  EXPECT_EQ(map.State()["tileUrl"].toString(), "");  // tiles off in tests
}

TEST(MapWindowPage, FunctionsThePageLacksAreSkippedAndArgumentsArriveAsData) {
  ScopedProgramFolder folder;
  // A page with only the marker function: it records its arguments.
  folder.Write("kdv.html",
               "<html><body><script>var calls=[];"
               "function AddType0Marker(){calls.push(Array.prototype.slice.call(arguments));return calls.length;}"
               "function Calls(){return calls;}function Boom(){throw new Error('boom');}</script></body></html>");
  ProbedMapDlg map;
  ASSERT_TRUE(map.Create());
  ASSERT_TRUE(map.WaitLoaded());  // "CheckMap" is missing: skipped
  ASSERT_TRUE(map.WaitReady());
  map.Clear();  // "ClearAll" is missing: skipped
  // A function the page lacks answers "null", which differs from the empty string Eval gives on a
  // time-out.
  EXPECT_EQ(map.Eval("NoSuchFunction"), "null");

  // A balloon that would break out of a script pasted together stays text.
  QVDRV_Point_t point = MakePoint(1.5, -2.25, 9, 0, 0);
  map.SendPoint(1, point);
  const QJsonArray calls = QJsonDocument::fromJson(QByteArray::fromStdString(map.Eval("Calls"))).array();
  ASSERT_EQ(calls.size(), 2);
  const QJsonArray first = calls[0].toArray();
  // The argument order checked here is latitude, longitude, icon address and width at 0 to 3, and
  // the flag at 6; the balloon at 5 is checked further down.
  ASSERT_EQ(first.size(), 7);
  EXPECT_EQ(first[0].toDouble(), 1.5);
  EXPECT_EQ(first[1].toDouble(), -2.25);
  // The icon address follows the folder in use, although only kdv.html was written there.
  EXPECT_EQ(
      first[2].toString().toStdString(),
      QUrl::fromLocalFile(QString::fromStdString(folder.Path() + "/panel_truck_32.png")).toString().toStdString());
  EXPECT_EQ(first[3].toInt(), 32);
  EXPECT_EQ(first[6].toInt(), 1);
  EXPECT_EQ(calls[1].toArray()[6].toInt(), 0);

  // Without the page's batch function a page of points goes one by one.
  const std::vector<QVDRV_Point_t> page = {MakePoint(3, 4, 5, 6, 7), point};
  map.ShowPoints(page.data(), page.size(), true);
  const QJsonArray paged = QJsonDocument::fromJson(QByteArray::fromStdString(map.Eval("Calls"))).array();
  // Two calls were recorded before. The plain point adds one and the flagged last point adds two,
  // truck then circle, which makes five. The last equals calls[1] because it is the same point's
  // circle.
  ASSERT_EQ(paged.size(), 5);
  EXPECT_EQ(paged[2].toArray()[0].toDouble(), 3.0);
  EXPECT_EQ(paged[2].toArray()[5].toString().toStdString(), map.MakeBalloonHtml(page[0]));
  EXPECT_EQ(paged[3].toArray()[3].toInt(), 32);
  EXPECT_EQ(paged[4].toArray(), calls[1].toArray());

  bool done = false;
  std::string echoed;
  // Holds what would end a quoted string or a script block, a backslash and a two-byte UTF-8
  // letter. Had it run as code, calls would be null and the read-back below would fail.
  const std::string nasty = "'); calls = null; ('\"</script>\\ \xD0\x96";
  map.Browser()->CallScript("Boom");  // a call that fails does not stop the next ones
  map.Browser()->CallScript("AddType0Marker", {nasty, 0.1});
  // Only this last call has a callback, and its answer already includes the call before it. Boom
  // records nothing, so the five earlier entries plus one make six, with the new one at index 5.
  // done and echoed are captured by reference, so the test has to wait for the answer.
  map.Browser()->CallScript("Calls", {}, [&](const std::string& json) {
    echoed = json;
    done = true;
  });
  ASSERT_TRUE(WaitUntil([&] { return done; }, kScriptWaitMs));
  const QJsonArray after = QJsonDocument::fromJson(QByteArray::fromStdString(echoed)).array();
  ASSERT_EQ(after.size(), 6);
  EXPECT_EQ(after[5].toArray()[0].toString().toStdString(), nasty);
  EXPECT_EQ(after[5].toArray()[1].toDouble(), 0.1);
}

TEST(MapWindowPage, WithoutKdvHtmlTheWindowStillWorksAndSendsNothingThatFails) {
  ScopedProgramFolder folder;  // empty
  ProbedMapDlg map;
  ASSERT_TRUE(map.Create());
  // A failed load is reported by the same notice as a good one, only with ok false, so this wait
  // still ends.
  ASSERT_TRUE(map.WaitLoaded());
  EXPECT_FALSE(map.loadOk);
  // The ready timer also comes after a failed load, so the calls below go through the window's
  // normal path to a page without functions.
  ASSERT_TRUE(map.WaitReady());
  EXPECT_EQ(map.SendPoint(1, MakePoint(1, 2, 3, 4, 5)), 0);
  EXPECT_EQ(map.Clear(), 0);
  EXPECT_EQ(map.Eval("MarkerCount"), "null");
  EXPECT_NE(map.Browser()->LocationUrl().find("kdv.html"), std::string::npos);
}

}  // namespace
}  // namespace map_test
